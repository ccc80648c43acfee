// Stand-in for the Brisvane product while its own build is not wired in: it
// lets the package install, start and clean up something real.
#include <windows.h>

#include <cwchar>

namespace {

constexpr wchar_t kSettingsKey[] = L"Software\\Orlamede\\Brisvane";
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kRunValue[] = L"Brisvane";
constexpr wchar_t kMessage[] = L"This is a placeholder build of Brisvane.";

// The product's own "--uninstall-cleanup": drop what the setup wrote for
// this user. Missing keys are not an error. The package no longer calls it
// (its files are gone by the time a removal is known to have succeeded);
// it runs package/cleanup's program instead.
int uninstall_cleanup()
{
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
    RegDeleteKeyW(HKEY_CURRENT_USER, kSettingsKey);

    HKEY run = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &run) == ERROR_SUCCESS) {
        RegDeleteValueW(run, kRunValue);
        RegCloseKey(run);
    }
    return 0;
}

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, kMessage, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wparam, lparam);
    }
}

int show_window(HINSTANCE instance, int show)
{
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = window_proc;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    window_class.lpszClassName = L"BrisvanePlaceholder";
    if (!RegisterClassW(&window_class))
        return 1;

    HWND window = CreateWindowExW(0, window_class.lpszClassName, L"Brisvane",
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
        CW_USEDEFAULT, CW_USEDEFAULT, 420, 140, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    ShowWindow(window, show);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    for (int i = 1; i < __argc; ++i) {
        if (std::wcscmp(__wargv[i], L"--uninstall-cleanup") == 0)
            return uninstall_cleanup();
    }
    // "--show" (the Start-menu shortcut), and a plain start from the setup's
    // last page or the Run entry: a tray utility would sit in the tray; the
    // placeholder just says what it is.
    return show_window(instance, show);
}
