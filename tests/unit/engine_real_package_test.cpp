#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <windows.h>

#include "core/folder_check.hpp"
#include "engine/installed_product.hpp"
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
    const std::wstring work_folder = std::get<std::wstring>(win::temp_folder()) + L"Brisvane-Setup-" BRISVANE_BUILD_NUMBER_TEXT;
    const std::wstring package_path = work_folder + L"\\Brisvane.msi";
    uninstall(package_path, wide_folder); // from an interrupted earlier run, if any
    // A crafted, read-only file where the package goes: it is replaced, and
    // Wine's own msiexec still reads the package while the setup holds it.
    CreateDirectoryW(work_folder.c_str(), nullptr);
    DeleteFileW(package_path.c_str());
    test::write_file(package_path, "not an installer package");
    SetFileAttributesW(package_path.c_str(), FILE_ATTRIBUTE_READONLY);

    InstallRequest request;
    request.install_folder = folder;
    request.lifetime = {0, 2, 0, 30};
    request.auto_clear_enabled = true;
    request.start_with_windows = true;
    request.theme = ThemePreference::Light;

    // The Windows Installer, asked where it put the product, names the folder.
    EXPECT_EQ(run_install(request), InstallOutcome::succeeded("C:\\Brisvane Tests\\Custom Folder\\brisvane.exe"));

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
    // The Windows Installer's own verbose log of the run: a first
    // installation, not a reinstall.
    const std::string first_log = test::read_file(work_folder + L"\\Brisvane-install.log");
    EXPECT_FALSE(first_log.empty());
    EXPECT_EQ(first_log.find("Property(S): REINSTALL ="), std::string::npos);

    {
        SCOPED_TRACE("the same version again, with brisvane.exe deleted");
        // A repair. On Windows a plain /i of the installed version is a
        // maintenance run that changes nothing, so the setup asks for the
        // reinstall; Wine's msiexec reinstalls the files either way, so here
        // the file comes back regardless, and the log shows what was asked.
        const std::wstring executable = wide_folder + L"\\brisvane.exe";
        ASSERT_TRUE(DeleteFileW(executable.c_str()));
        EXPECT_EQ(run_install(request), InstallOutcome::succeeded(win::to_utf8(executable)));
        EXPECT_TRUE(test::file_exists(executable));
        const std::string log = test::read_file(work_folder + L"\\Brisvane-install.log");
        EXPECT_NE(log.find("Property(S): REINSTALL = ALL"), std::string::npos);
        EXPECT_NE(log.find("Property(S): REINSTALLMODE = emus"), std::string::npos);
    }

    {
        SCOPED_TRACE("the same version again, into another folder");
        // The Run entry and the Installed page follow the product where the
        // Windows Installer has it, not the typed text. Windows keeps an
        // installed product in its folder; Wine 8's msiexec moves it into the
        // new one. Either way the setup reports what the installer says.
        InstallRequest again = request;
        again.install_folder = "C:\\Brisvane Tests\\Elsewhere";
        again.theme = ThemePreference::Dark;
        const InstallOutcome outcome = run_install(again);
        const std::optional<std::wstring> where = installed_product_executable(UPGRADE_CODE);
        ASSERT_TRUE(where);
        EXPECT_TRUE(*where == L"C:\\Brisvane Tests\\Custom Folder\\brisvane.exe" ||
                    *where == L"C:\\Brisvane Tests\\Elsewhere\\brisvane.exe")
            << win::to_utf8(*where);
        EXPECT_EQ(outcome, InstallOutcome::succeeded(win::to_utf8(*where)));
        EXPECT_EQ(read_value(std::wstring(RUN_KEY), L"Brisvane"), string_value(L"\"" + *where + L"\""));
        EXPECT_EQ(read_value(settings, L"Theme"), string_value(L"dark"));
        EXPECT_TRUE(test::file_exists(*where));
        // What the Location page starts with in the next setup.
        EXPECT_EQ(installed_product_folder(UPGRADE_CODE), folder_of_file(win::to_utf8(*where)));
        uninstall(package_path, win::to_utf16(folder_of_file(win::to_utf8(*where))));
        EXPECT_FALSE(test::file_exists(*where));
    }

    uninstall(package_path, wide_folder);
    EXPECT_EQ(installed_product_folder(UPGRADE_CODE), std::nullopt);
    std::error_code ignored;
    std::filesystem::remove_all(L"C:\\Brisvane Tests", ignored);
}

// A newer version of the product (the same package built as 1.0.33) stays
// as it is: the setup refuses before it writes, starts or removes anything,
// and names both versions.
TEST(RealPackage, ANewerInstalledVersionIsLeftAlone)
{
    const wchar_t* newer_variable = _wgetenv(L"BRISVANE_PACKAGE_NEWER");
    const std::wstring newer_package = newer_variable ? newer_variable : L"";
    if (payload::package_msi().empty() || newer_package.empty())
        GTEST_SKIP() << "no package, or no newer package to install first";

    const std::wstring folder = L"C:\\Brisvane Tests\\Newer";
    const std::wstring msiexec = std::get<std::wstring>(win::system_directory()) + L"\\msiexec.exe";
    ASSERT_EQ(win::run_and_wait(msiexec, L"\"msiexec.exe\" /i \"" + newer_package + L"\" /qn INSTALLFOLDER=\"" + folder +
                                             L"\""),
              (win::OsResult<std::uint32_t>(0u)));
    const std::wstring work_folder = std::get<std::wstring>(win::temp_folder()) + L"Brisvane-Setup-" BRISVANE_BUILD_NUMBER_TEXT;
    std::error_code ignored;
    std::filesystem::remove_all(work_folder, ignored);

    InstallRequest request;
    request.install_folder = "C:\\Brisvane Tests\\Older";
    const InstallOutcome outcome = run_install(request);
    EXPECT_EQ(outcome, InstallOutcome::failed("Brisvane 1.0.33 is already installed, which is newer than 1.0." +
                                              std::string(BUILD_NUMBER) +
                                              " in this setup. Setup has changed nothing; the newer version stays."));
    EXPECT_NE(outcome.message.find("newer"), std::string::npos);
    EXPECT_FALSE(test::folder_exists(work_folder));
    EXPECT_FALSE(test::key_exists(std::wstring(SETTINGS_KEY)));
    EXPECT_EQ(installed_product_folder(UPGRADE_CODE), win::to_utf8(folder));
    EXPECT_TRUE(test::file_exists(folder + L"\\brisvane.exe"));

    uninstall(newer_package, folder);
    EXPECT_EQ(installed_product_folder(UPGRADE_CODE), std::nullopt);
    RemoveDirectoryW(folder.c_str());
    RemoveDirectoryW(L"C:\\Brisvane Tests");
}

// Folders that are not full paths, or that Windows would change on the way
// (a trailing dot, ".."), or too long for the Windows Installer, never reach
// the system: no work folder, no settings, no product anywhere.
TEST(RealPackage, RefusedFoldersLeaveNoTrace)
{
    const std::wstring work_folder = std::get<std::wstring>(win::temp_folder()) + L"Brisvane-Setup-" BRISVANE_BUILD_NUMBER_TEXT;
    std::error_code ignored;
    std::filesystem::remove_all(work_folder, ignored);
    const std::string too_long = "C:\\Brisvane Tests\\" + std::string(240, 'x');
    for (const std::string folder : {"", "Apps\\Brisvane", "C:", "C:Brisvane", "C:\\Apps\\Bris*vane", "C:\\Apps\\NUL",
                                     "C:\\Apps\\Bris\tvane", "C:\\Brisvane Tests\\Brisvane.",
                                     "C:\\Brisvane Tests\\..\\Brisvane", "C:/Brisvane Tests/Brisvane", too_long.c_str()}) {
        InstallRequest request;
        request.install_folder = folder;
        EXPECT_TRUE(run_install(request).is_failed()) << folder;
        EXPECT_FALSE(test::folder_exists(work_folder)) << folder;
        EXPECT_FALSE(test::key_exists(std::wstring(SETTINGS_KEY))) << folder;
        EXPECT_FALSE(read_value(std::wstring(RUN_KEY), L"Brisvane")) << folder;
        EXPECT_EQ(installed_product_folder(UPGRADE_CODE), std::nullopt) << folder;
    }
}

} // namespace
} // namespace brisvane
