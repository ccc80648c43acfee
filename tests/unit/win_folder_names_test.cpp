#include <gtest/gtest.h>

#include "win/folder_names.hpp"

namespace brisvane {
namespace {

// Windows' own comparison: case ignored in every script, as the file system
// matches names, and one trailing backslash ignored.
TEST(FolderNames, SameFolderAsWindowsComparesThem)
{
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"C:\\Program Files\\Orlamede\\Brisvane", "c:\\program files\\orlamede\\brisvane\\", true},
        {"C:\\Programme\\\xc3\x9c" "bung", "c:\\programme\\\xc3\xbc" "bung", true},          // Ü and ü
        {"D:\\\xd0\x9f\xd1\x80\xd0\xbe\xd0\xb3", "d:\\\xd0\xbf\xd1\x80\xd0\xbe\xd0\xb3\\", true}, // Cyrillic П and п
        {"C:\\", "c:\\", true},
        {"\\\\server\\share\\Apps", "\\\\SERVER\\Share\\apps\\", true},
        {"C:\\", "C:", false},               // a drive's root keeps its backslash
        {"C:\\Apps\\\\", "C:\\Apps", false}, // only one trailing separator is ignored
        {"C:\\Apps\\Brisvane", "C:\\Apps\\Brisvane2", false},
        {"D:\\Apps", "C:\\Apps", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(win::same_folder(c.a, c.b), c.same) << c.a << " | " << c.b;
        EXPECT_EQ(win::same_folder(c.b, c.a), c.same) << c.b << " | " << c.a;
    }
}

} // namespace
} // namespace brisvane
