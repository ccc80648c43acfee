/*
 * Asks the Windows Installer about installed products through functions looked up in msi.dll at
 * run time. Both public functions first fetch the shared InstallerLibrary and pass on its load
 * error if there is one. One then enumerates products by upgrade code, the other reads a
 * component's path into a buffer that grows as needed.
 */
#include "win/windows_installer.hpp"

#include "win/dll_export.hpp"

#include <windows.h>

#include <msi.h>

#include "win/growing_buffer.hpp"

namespace brisvane::win {
namespace {

// decltype takes the pointer types from the declarations in msi.h without calling the functions,
// so the signatures match the header and no import is created.
struct InstallerLibrary {
    decltype(&MsiEnumRelatedProductsW) enum_related_products = nullptr;
    decltype(&MsiGetProductInfoW) get_product_info = nullptr;
    decltype(&MsiGetComponentPathW) get_component_path = nullptr;
};

OsResult<InstallerLibrary> load_installer_library()
{
    const HMODULE module = LoadLibraryExW(L"msi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module)
        return OsError{GetLastError()};
    InstallerLibrary library;
    // All three exports must be found; a table with a null entry is never handed out.
    if (!resolve_export(module, "MsiEnumRelatedProductsW", library.enum_related_products) ||
        !resolve_export(module, "MsiGetProductInfoW", library.get_product_info) ||
        !resolve_export(module, "MsiGetComponentPathW", library.get_component_path))
        return OsError{ERROR_PROC_NOT_FOUND};
    return library;
}

// Loaded once and kept for the life of the process, as the system keeps it.
const OsResult<InstallerLibrary>& installer_library()
{
    // Initialised once, even when several threads arrive together. A failure is kept as well, so
    // later calls get the same error without another attempt.
    static const OsResult<InstallerLibrary> library = load_installer_library();
    return library;
}

} // namespace

OsResult<std::vector<InstalledProduct>> products_with_upgrade_code(std::wstring_view upgrade_code)
{
    const auto& loaded = installer_library();
    if (const auto* error = std::get_if<OsError>(&loaded))
        return *error;
    const InstallerLibrary& msi = std::get<InstallerLibrary>(loaded);
    // The API needs a terminating NUL, which a string_view does not promise.
    const std::wstring code(upgrade_code);

    std::vector<InstalledProduct> products;
    // The enumeration has to start at 0 and rise by one per call. If no product matches, the first
    // call already reports ERROR_NO_MORE_ITEMS and the result is an empty list, not an error.
    for (DWORD index = 0;; ++index) {
        // A product code is a GUID in braces: 38 characters and the NUL.
        wchar_t product_code[39] = {};
        const UINT status = msi.enum_related_products(code.c_str(), 0, index, product_code);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status != ERROR_SUCCESS)
            return OsError{status};
        InstalledProduct product{product_code, {}};
        wchar_t version[64] = {};
        DWORD length = 64;
        // A product whose version cannot be read stays in the list with an empty version.
        if (msi.get_product_info(product_code, INSTALLPROPERTY_VERSIONSTRING, version, &length) == ERROR_SUCCESS)
            product.version = version;
        products.push_back(std::move(product));
    }
    return products;
}

OsResult<std::wstring> installed_component_path(std::wstring_view product_code, std::wstring_view component_id)
{
    const auto& loaded = installer_library();
    if (const auto* error = std::get_if<OsError>(&loaded))
        return *error;
    const InstallerLibrary& msi = std::get<InstallerLibrary>(loaded);
    const std::wstring product(product_code);
    const std::wstring component(component_id);

    return read_growing_text([&](wchar_t* buffer, DWORD size) -> DWORD {
        // Goes in as the buffer's capacity and comes back as the path's length.
        DWORD length = size;
        switch (msi.get_component_path(product.c_str(), component.c_str(), buffer, &length)) {
        case INSTALLSTATE_LOCAL:
            return length;
        // Adding 1 gives the buffer size that would do: a path of 300 characters returns 301.
        case INSTALLSTATE_MOREDATA: // the length without the NUL
            return length + 1;
        default: // not installed here, or only as a source or advertised
            SetLastError(ERROR_FILE_NOT_FOUND);
            return 0;
        }
    });
}

} // namespace brisvane::win
