#include <gtest/gtest.h>

#include <cstring>

#include <windows.h>

#include "engine/product_files.hpp"
#include "engine/run_install.hpp"
#include "engine_test_support.hpp"
#include "payload/payload.hpp"
#include "win/child_process.hpp"
#include "win/registry_key.hpp"
#include "win/system_folders.hpp"
#include "win/text_conversion.hpp"

namespace brisvane {
namespace {

using test::dword_value;
using test::read_value;
using test::string_value;

// Removes the product again: Wine's msiexec needs INSTALLFOLDER once more to
// find a product installed into a folder of the user's choosing (Windows
// remembers it). Then the registry entries the setup made.
void uninstall(const std::wstring& package_path, const std::wstring& folder)
{
    const std::wstring msiexec = std::get<std::wstring>(win::system_directory()) + L"\\msiexec.exe";
    (void)win::run_and_wait(msiexec,
                            L"\"msiexec.exe\" /x \"" + package_path + L"\" /qn INSTALLFOLDER=\"" + folder + L"\"");
    RegDeleteTreeW(HKEY_CURRENT_USER, std::wstring(SETTINGS_KEY).c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Orlamede"); // only when nothing else is in it
    HKEY run = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, std::wstring(RUN_KEY).c_str(), 0, KEY_SET_VALUE, &run) == ERROR_SUCCESS) {
        const win::RegistryKey owned(run);
        RegDeleteValueW(owned.get(), std::wstring(RUN_VALUE_NAME).c_str());
    }
}

// The whole installation as the window starts it: the embedded package, the
// real temporary folder, Wine's own taskkill.exe and msiexec.exe, and the
// product's real keys in this test prefix's HKEY_CURRENT_USER.
TEST(RealPackage, InstallsIntoACustomFolderWithBlanks)
{
    if (payload::package_msi().empty())
        GTEST_SKIP() << "this build embeds no package";

    const std::string folder = "C:\\Brisvane Tests\\Custom Folder";
    const std::wstring wide_folder = win::to_utf16(folder);
    const std::wstring package_path =
        std::get<std::wstring>(win::temp_folder()) + L"Brisvane-Setup-" BRISVANE_BUILD_NUMBER_TEXT L"\\Brisvane.msi";
    uninstall(package_path, wide_folder); // from an interrupted earlier run, if any
    // A crafted, read-only file where the package goes: it is replaced, and
    // Wine's own msiexec still reads the package while the setup holds it.
    CreateDirectoryW((std::get<std::wstring>(win::temp_folder()) + L"Brisvane-Setup-" BRISVANE_BUILD_NUMBER_TEXT).c_str(), nullptr);
    DeleteFileW(package_path.c_str());
    test::write_file(package_path, "not an installer package");
    SetFileAttributesW(package_path.c_str(), FILE_ATTRIBUTE_READONLY);

    InstallRequest request;
    request.install_folder = folder;
    request.lifetime = {0, 2, 0, 30};
    request.auto_clear_enabled = true;
    request.start_with_windows = true;
    request.theme = ThemePreference::Light;

    EXPECT_EQ(run_install(request), InstallOutcome::succeeded());

    // The package stays in the work folder, byte for byte.
    const std::string left = test::read_file(package_path);
    const std::span<const std::byte> embedded = payload::package_msi();
    ASSERT_EQ(left.size(), embedded.size());
    EXPECT_EQ(std::memcmp(left.data(), embedded.data(), embedded.size()), 0);
    EXPECT_TRUE(test::file_exists(wide_folder + L"\\brisvane.exe"));
    const std::wstring settings(SETTINGS_KEY);
    EXPECT_EQ(read_value(settings, L"Days"), dword_value(0));
    EXPECT_EQ(read_value(settings, L"Hours"), dword_value(2));
    EXPECT_EQ(read_value(settings, L"Minutes"), dword_value(0));
    EXPECT_EQ(read_value(settings, L"Seconds"), dword_value(30));
    EXPECT_EQ(read_value(settings, L"AutoClearEnabled"), dword_value(1));
    EXPECT_EQ(read_value(settings, L"Theme"), string_value(L"light"));
    EXPECT_EQ(read_value(std::wstring(RUN_KEY), L"Brisvane"),
              string_value(L"\"C:\\Brisvane Tests\\Custom Folder\\brisvane.exe\""));

    uninstall(package_path, wide_folder);
    EXPECT_FALSE(test::file_exists(wide_folder + L"\\brisvane.exe"));
    RemoveDirectoryW(wide_folder.c_str());
    RemoveDirectoryW(L"C:\\Brisvane Tests");
}

} // namespace
} // namespace brisvane
