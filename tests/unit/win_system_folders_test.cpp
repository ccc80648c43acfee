#include <gtest/gtest.h>

#include <windows.h>

#include "engine_test_support.hpp"
#include "win/system_folders.hpp"

namespace brisvane::win {
namespace {

TEST(SystemFolders, TempFolderIsAnExistingFolderEndingInABackslash)
{
    const OsResult<std::wstring> temp = temp_folder();
    ASSERT_TRUE(std::holds_alternative<std::wstring>(temp));
    const std::wstring& path = std::get<std::wstring>(temp);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), L'\\');
    EXPECT_TRUE(test::folder_exists(path));
}

// Wine 8's kernel32 has no GetTempPath2W; there the answer is GetTempPathW's.
TEST(SystemFolders, TempFolderFollowsGetTempPathWWithoutGetTempPath2W)
{
    if (GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetTempPath2W") != nullptr)
        GTEST_SKIP() << "this system has GetTempPath2W";
    wchar_t expected[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, expected);
    EXPECT_EQ(std::get<std::wstring>(temp_folder()), std::wstring(expected, length));
}

TEST(SystemFolders, SystemDirectoryHoldsTheWindowsTools)
{
    const OsResult<std::wstring> system = system_directory();
    ASSERT_TRUE(std::holds_alternative<std::wstring>(system));
    const std::wstring& path = std::get<std::wstring>(system);
    EXPECT_TRUE(test::file_exists(path + L"\\msiexec.exe"));
    EXPECT_TRUE(test::file_exists(path + L"\\taskkill.exe"));
}

// The known folder under Wine as on Windows: C:\windows\Fonts, where the
// test prefix holds WenQuanYi Micro Hei (tools/wine-prefix-init).
TEST(SystemFolders, FontsFolderIsTheWindowsFoldersFonts)
{
    const OsResult<std::wstring> fonts = fonts_folder();
    ASSERT_TRUE(std::holds_alternative<std::wstring>(fonts));
    EXPECT_EQ(_wcsicmp(std::get<std::wstring>(fonts).c_str(),
                       (std::get<std::wstring>(windows_directory()) + L"\\Fonts").c_str()),
              0);
    EXPECT_TRUE(test::file_exists(std::get<std::wstring>(fonts) + L"\\wqy-microhei.ttc"));
}

} // namespace
} // namespace brisvane::win
