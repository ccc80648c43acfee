#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "win/os_error.hpp"

namespace brisvane::win {

// What the Windows Installer knows of an installed product.
struct InstalledProduct {
    std::wstring product_code;
    std::wstring version; // "major.minor.build" as the package declared it
};

// The installed products that carry `upgrade_code`, as the Windows Installer
// lists them from its own registration (no files are read). msi.dll is loaded
// from the system folder on first use, never through the import table.
OsResult<std::vector<InstalledProduct>> products_with_upgrade_code(std::wstring_view upgrade_code);

// Where the Windows Installer installed the key file of `component_id` for
// `product_code`: the full path of the file, or ERROR_FILE_NOT_FOUND when the
// component is not installed locally.
OsResult<std::wstring> installed_component_path(std::wstring_view product_code, std::wstring_view component_id);

} // namespace brisvane::win
