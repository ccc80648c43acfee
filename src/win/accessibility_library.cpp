/*
 * Fills a table of function pointers from two system libraries on the first call and hands out
 * that one table from then on. A failed load is kept too and is not tried again.
 */
#include "win/accessibility_library.hpp"

#include "win/dll_export.hpp"

namespace brisvane::win {
namespace {

AccessibilityLibrary load_accessibility_library()
{
    // Both stay loaded for the process: clients may hold our objects until it ends.
    const HMODULE oleacc = LoadLibraryExW(L"oleacc.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    const HMODULE oleaut = LoadLibraryExW(L"oleaut32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    AccessibilityLibrary library;
    const bool complete = resolve_export(oleacc, "LresultFromObject", library.lresult_from_object) &&
                          resolve_export(oleacc, "CreateStdAccessibleObject", library.create_std_accessible_object) &&
                          resolve_export(oleaut, "SysAllocStringLen", library.sys_alloc_string_len);
    // All or nothing: a partly filled table is swapped for an empty one, so the accessor can judge
    // the whole by a single pointer.
    return complete ? library : AccessibilityLibrary{};
}

} // namespace

const AccessibilityLibrary* accessibility_library()
{
    static const AccessibilityLibrary library = load_accessibility_library();
    return library.lresult_from_object ? &library : nullptr;
}

} // namespace brisvane::win
