// Does to the setup's window what the end-to-end tests cannot do through X
// without a window manager, from another process as the system would:
//   window_tool <title> client          prints the client area, WIDTHxHEIGHT
//   window_tool <title> size <w> <h>    asks for that outer size (SetWindowPos)
//   window_tool <title> drag-corner     starts the system's sizing loop at the
//                                       bottom-right corner (WM_SYSCOMMAND
//                                       SC_SIZE), which the pointer then drives
// Exit code 0, or 2 when no window has the title, 1 for other failures.
#include <cstdio>
#include <cwchar>
#include <string>

#include <windows.h>

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3)
        return 1;
    const HWND window = FindWindowW(nullptr, argv[1]);
    if (!window)
        return 2;
    const std::wstring action = argv[2];
    if (action == L"client") {
        RECT client{};
        if (!GetClientRect(window, &client))
            return 1;
        std::printf("%ldx%ld\n", client.right, client.bottom);
        return 0;
    }
    if (action == L"size" && argc == 5) {
        const int width = _wtoi(argv[3]), height = _wtoi(argv[4]);
        return SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) ? 0 : 1;
    }
    if (action == L"drag-corner")
        return PostMessageW(window, WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOMRIGHT, 0) ? 0 : 1;
    return 1;
}
