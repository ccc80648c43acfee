#pragma once
#include <windows.h>

#include <oleacc.h>

namespace brisvane::win {

// IID_IAccessible. mingw-w64's liboleacc.a exports it as a function (an
// import stub), not as the GUID, and the setup does not link oleacc at all.
inline constexpr GUID accessible_interface_id = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// oleacc.dll and the one oleaut32.dll function its answers need, loaded from
// the system folder when a screen reader first asks, not through the import
// table: most runs of the setup never pay for loading them.
struct AccessibilityLibrary {
    LRESULT(WINAPI* lresult_from_object)(REFIID, WPARAM, LPUNKNOWN) = nullptr;
    HRESULT(WINAPI* create_std_accessible_object)(HWND, LONG, REFIID, void**) = nullptr;
    BSTR(WINAPI* sys_alloc_string_len)(const OLECHAR*, UINT) = nullptr;
};

// Loads both libraries once per process; null when one of them or an entry point is missing.
const AccessibilityLibrary* accessibility_library();

} // namespace brisvane::win
