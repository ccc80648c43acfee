/*
 * Checks the exact text of two command lines: the one that runs msiexec on the unpacked package,
 * and the startup entry for the installed program. Both are compared as whole strings, so a change
 * in quoting, spacing or argument order fails here. The startup cases chain two functions, from
 * the typed folder to the executable's path and on to the quoted command.
 */
#include <gtest/gtest.h>

#include "engine/command_lines.hpp"
#include "engine/product_files.hpp"
#include "engine/register_startup.hpp"

namespace brisvane {
namespace {

// The build number macro is a string literal that the compiler joins to its neighbours, so input
// and expected line follow the build together. The fourth argument is left out here, and the line
// then ends after INSTALLFOLDER without any reinstall property.
TEST(CommandLines, MsiexecGetsEveryValueBetweenQuotesUnchanged)
{
    const std::wstring log = L"C:\\T\\Brisvane-install.log";
    const struct {
        const wchar_t* package;
        const wchar_t* folder;
        const wchar_t* line;
    } cases[] = {
        {L"C:\\users\\me\\Temp\\Brisvane-Setup-" BRISVANE_BUILD_NUMBER_TEXT L"\\Brisvane.msi",
         L"C:\\Program Files\\Orlamede\\Brisvane",
         L"\"msiexec.exe\" /i \"C:\\users\\me\\Temp\\Brisvane-Setup-" BRISVANE_BUILD_NUMBER_TEXT
         L"\\Brisvane.msi\" /qn /norestart /l*v \"C:\\T\\Brisvane-install.log\" "
         L"INSTALLFOLDER=\"C:\\Program Files\\Orlamede\\Brisvane\""},
        // A trailing backslash stays right before the closing quote.
        {L"C:\\T\\Brisvane.msi", L"D:\\Apps\\",
         L"\"msiexec.exe\" /i \"C:\\T\\Brisvane.msi\" /qn /norestart /l*v \"C:\\T\\Brisvane-install.log\" "
         L"INSTALLFOLDER=\"D:\\Apps\\\""},
        // Nothing is trimmed.
        {L"C:\\T\\Brisvane.msi", L"D:\\x ",
         L"\"msiexec.exe\" /i \"C:\\T\\Brisvane.msi\" /qn /norestart /l*v \"C:\\T\\Brisvane-install.log\" "
         L"INSTALLFOLDER=\"D:\\x \""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(msiexec_command_line(c.package, log, c.folder), c.line);
}

// With the same version installed, the Windows Installer's reinstall is asked
// for after everything else, which stays as it is.
TEST(CommandLines, MsiexecRepairsWhenTheSameVersionIsInstalled)
{
    // The e in emus makes the installer write files of an equal version again, which a repair of
    // the same version depends on.
    EXPECT_EQ(msiexec_command_line(L"C:\\T\\Brisvane.msi", L"C:\\T\\Brisvane-install.log",
                                   L"C:\\Program Files\\Orlamede\\Brisvane", true),
              L"\"msiexec.exe\" /i \"C:\\T\\Brisvane.msi\" /qn /norestart /l*v \"C:\\T\\Brisvane-install.log\" "
              L"INSTALLFOLDER=\"C:\\Program Files\\Orlamede\\Brisvane\" REINSTALL=ALL REINSTALLMODE=emus");
}

TEST(CommandLines, StartupEntryIsTheQuotedExecutablePath)
{
    // Folders are UTF-8 and commands UTF-16: the bytes c3 bc must arrive as the single character
    // 00fc. The r after \xbc ends the hex escape; a letter from a to f there would be read as part
    // of it.
    const struct {
        const char* folder;
        const wchar_t* command;
    } cases[] = {
        {"C:\\Program Files\\Orlamede\\Brisvane", L"\"C:\\Program Files\\Orlamede\\Brisvane\\brisvane.exe\""},
        {"C:\\Program Files\\Orlamede\\Brisvane\\", L"\"C:\\Program Files\\Orlamede\\Brisvane\\brisvane.exe\""},
        {"D:\\Tools/", L"\"D:\\Tools/brisvane.exe\""},
        {"E:\\", L"\"E:\\brisvane.exe\""},
        {"C:\\Programme\\B\xc3\xbcro", L"\"C:\\Programme\\B\u00fcro\\brisvane.exe\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(startup_command(typed_product_executable(c.folder)), c.command) << c.folder;
}

} // namespace
} // namespace brisvane
