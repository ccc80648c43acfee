#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "win/windows_installer.hpp"

namespace brisvane {

// Where the Windows Installer put brisvane.exe for the installed product of
// this upgrade code: the full path, or nothing when no version is installed.
std::optional<std::wstring> installed_product_executable(std::wstring_view upgrade_code);

// The folder holding it, UTF-8, for the Location page to start with.
std::optional<std::string> installed_product_folder(std::wstring_view upgrade_code);

// Whether exactly `version` of the product is installed.
bool version_installed(std::wstring_view upgrade_code, std::wstring_view version);

// An installed version of the product that is newer than `version`, if any.
std::optional<win::InstalledProduct> newer_installed_product(std::wstring_view upgrade_code,
                                                             std::wstring_view version);

} // namespace brisvane
