#pragma once
#include <string>
#include <string_view>

namespace brisvane {

// The product's executable, directly inside the installation folder. The
// package installs it, taskkill ends it, the Run entry starts it.
inline constexpr std::wstring_view PRODUCT_EXECUTABLE = L"brisvane.exe";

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

} // namespace brisvane
