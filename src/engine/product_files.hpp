#pragma once
#include <string>
#include <string_view>

namespace brisvane {

// The product's executable, directly inside the installation folder. The
// package installs it, taskkill ends it, the Run entry starts it.
inline constexpr std::wstring_view PRODUCT_EXECUTABLE = L"brisvane.exe";

// "<install folder>\brisvane.exe" as typed, joined so that a trailing
// backslash gives no doubled separator.
std::wstring typed_product_executable(std::string_view install_folder);

// Where the package goes: "<temp>\Brisvane-Setup-<build>\Brisvane.msi". No
// process id or random part: every run of one build reuses the same folder.
inline constexpr std::wstring_view WORK_FOLDER_PREFIX = L"Brisvane-Setup-";
inline constexpr std::wstring_view PACKAGE_FILE_NAME = L"Brisvane.msi";

// "<temp>\Brisvane-Setup-<build>" for the given temporary folder.
std::wstring work_folder_in(std::wstring_view temp_folder);

// Under HKEY_CURRENT_USER; the installed product reads both.
inline constexpr std::wstring_view SETTINGS_KEY = L"Software\\Orlamede\\Brisvane";
inline constexpr std::wstring_view RUN_KEY = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr std::wstring_view RUN_VALUE_NAME = L"Brisvane";

// The package's identities that never change between versions (its Upgrade
// and Component tables hold the same GUIDs): every version of the product
// carries the upgrade code, and the component whose key file is brisvane.exe
// keeps its id, so the Windows Installer can say where the product is.
inline constexpr std::wstring_view UPGRADE_CODE = L"{49108EA9-E412-4E65-96DB-81555F0DE572}";
inline constexpr std::wstring_view PRODUCT_COMPONENT_ID = L"{7E17C591-DF44-4967-B56D-0B8DBC583C1E}";

// The version of the package this setup carries: "1.0.<build>".
std::wstring package_version();

// The verbose log of the Windows Installer run, beside the package.
inline constexpr std::wstring_view INSTALLER_LOG_NAME = L"Brisvane-install.log";

// One installation at a time, across sessions: held by the worker for its whole run.
inline constexpr std::wstring_view INSTALL_LOCK_NAME = L"Global\\Orlamede.Brisvane.Setup.Install";

} // namespace brisvane
