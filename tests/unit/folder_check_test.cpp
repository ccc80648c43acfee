#include <gtest/gtest.h>

#include "core/folder_check.hpp"
#include "core/product_version.hpp"

namespace brisvane {
namespace {

TEST(FolderCheck, AcceptsFullPathsAndRefusesEverythingElse)
{
    using enum FolderProblem;
    const struct {
        const char* folder;
        FolderProblem problem;
        const char* detail;
    } cases[] = {
        {"C:\\Program Files\\Orlamede\\Brisvane", None, ""},
        {"C:\\Program Files\\Orlamede\\Brisvane\\", None, ""}, // a trailing backslash is fine
        {"d:\\", None, ""},
        {"D:\\Tools/Brisvane", None, ""},
        {"\\\\server\\share", None, ""},
        {"\\\\server\\share\\Apps\\Brisvane", None, ""},
        {"C:\\Programme\\B\xc3\xbcro \xe6\x97\xa5\xe6\x9c\xac", None, ""}, // letters beyond ASCII
        {"C:\\Apps\\CONSOLE", None, ""},  // only the exact device names are reserved
        {"C:\\Apps\\COM0", None, ""},
        {"C:\\Apps\\NULL.d", None, ""},
        {"", Empty, ""},
        {"Apps\\Brisvane", NotFullPath, ""},
        {"\\Apps\\Brisvane", NotFullPath, ""}, // root of whatever drive is current
        {"C:", NotFullPath, ""},
        {"C:Brisvane", NotFullPath, ""},
        {"C:/Brisvane", NotFullPath, ""},
        {" C:\\Brisvane", NotFullPath, ""},
        {"\\\\server", NotFullPath, ""},
        {"\\\\server\\", NotFullPath, ""},
        {"\\\\\\share", NotFullPath, ""},
        {"\\\\.\\C:\\Apps", NotFullPath, ""},
        {"C:\\Apps\"", DoubleQuote, "\""},
        {"C:\\Ap<ps", ForbiddenCharacter, "<"},
        {"C:\\Ap>ps", ForbiddenCharacter, ">"},
        {"C:\\Ap|ps", ForbiddenCharacter, "|"},
        {"C:\\Ap?ps", ForbiddenCharacter, "?"},
        {"\\\\?\\C:\\Apps", NotFullPath, ""},
        {"C:\\Ap*", ForbiddenCharacter, "*"},
        {"C:\\Apps:stream", ForbiddenCharacter, ":"},
        {"C:\\Apps\tBrisvane", ForbiddenCharacter, ""},
        {"C:\\Apps\nBrisvane", ForbiddenCharacter, ""},
        {"C:\\CON", ReservedName, "CON"},
        {"C:\\Apps\\nul\\Brisvane", ReservedName, "nul"},
        {"C:\\Apps\\Aux.txt", ReservedName, "Aux.txt"},
        {"C:\\Apps\\PRN \\", ReservedName, "PRN "},
        {"C:\\Apps\\COM1", ReservedName, "COM1"},
        {"\\\\server\\share\\LPT9", ReservedName, "LPT9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(check_install_folder(c.folder), (FolderCheck{c.problem, c.detail})) << c.folder;
}

TEST(FolderCheck, SameFolderIgnoresCaseAndATrailingSeparator)
{
    EXPECT_TRUE(same_folder("C:\\Program Files\\Orlamede\\Brisvane", "c:\\program files\\orlamede\\brisvane\\"));
    EXPECT_TRUE(same_folder("C:\\", "c:\\"));
    EXPECT_FALSE(same_folder("C:\\Apps\\Brisvane", "C:\\Apps\\Brisvane2"));
    EXPECT_FALSE(same_folder("D:\\Apps", "C:\\Apps"));

    EXPECT_EQ(folder_of_file("C:\\Apps\\brisvane.exe"), "C:\\Apps");
    EXPECT_EQ(folder_of_file("C:\\brisvane.exe"), "C:\\");
    EXPECT_EQ(folder_of_file("brisvane.exe"), "");
}

TEST(ProductVersion, ComparesFieldByFieldAsNumbers)
{
    const struct {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"1.0.33", "1.0.32", 1}, {"1.0.32", "1.0.32", 0}, {"1.0.31", "1.0.32", -1}, {"1.0.100", "1.0.99", 1},
        {"2.0", "1.9.99", 1},    {"1.0", "1.0.0", 0},     {"1.0.32.1", "1.0.32", 1}, {"", "0.0.0", 0},
    };
    for (const auto& c : cases) {
        const int result = compare_versions(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
    }
}

} // namespace
} // namespace brisvane
