// The Win32 backend of Dear ImGui calls three Desktop Window Manager functions
// for an optional see-through window that the setup never asks for. They are
// defined here and resolve dwmapi.dll from the system folder on first call, so
// the executable does not import dwmapi.dll (a DLL Windows would otherwise look
// for beside the executable first).
#include <windows.h>
#include <dwmapi.h>

namespace {

template <class Function>
Function dwm_function(const char* name)
{
    static const HMODULE module = LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

} // namespace

extern "C" {

HRESULT WINAPI DwmIsCompositionEnabled(BOOL* enabled)
{
    using Function = HRESULT(WINAPI*)(BOOL*);
    const auto function = dwm_function<Function>("DwmIsCompositionEnabled");
    return function ? function(enabled) : E_NOTIMPL;
}

HRESULT WINAPI DwmEnableBlurBehindWindow(HWND window, const DWM_BLURBEHIND* blur)
{
    using Function = HRESULT(WINAPI*)(HWND, const DWM_BLURBEHIND*);
    const auto function = dwm_function<Function>("DwmEnableBlurBehindWindow");
    return function ? function(window, blur) : E_NOTIMPL;
}

HRESULT WINAPI DwmGetColorizationColor(DWORD* colour, BOOL* opaque_blend)
{
    using Function = HRESULT(WINAPI*)(DWORD*, BOOL*);
    const auto function = dwm_function<Function>("DwmGetColorizationColor");
    return function ? function(colour, opaque_blend) : E_NOTIMPL;
}

} // extern "C"
