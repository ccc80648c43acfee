// What Windows knows about the GUI thread of a window, asked from another
// process as Magnifier and screen readers ask (GetGUIThreadInfo):
//
//   gui_thread_info <title>
//
// prints two lines:
//
//   menu<TAB>system | popup | bar | none     the thread's menu mode
//   caret<TAB>LEFT,TOP,RIGHT,BOTTOM | none   the system caret in the window's
//                                            client pixels, when the window has it
//
// Exit code 0, or 2 when no window has the title, 1 when Windows does not tell.
#include <cstdio>

#include <windows.h>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2)
        return 1;
    const HWND window = FindWindowW(nullptr, argv[1]);
    if (!window)
        return 2;
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info))
        return 1;
    const char* menu = (info.flags & GUI_SYSTEMMENUMODE)  ? "system"
                       : (info.flags & GUI_POPUPMENUMODE) ? "popup"
                       : (info.flags & GUI_INMENUMODE)    ? "bar"
                                                          : "none";
    std::printf("menu\t%s\n", menu);
    if (info.hwndCaret == window)
        std::printf("caret\t%ld,%ld,%ld,%ld\n", info.rcCaret.left, info.rcCaret.top, info.rcCaret.right,
                    info.rcCaret.bottom);
    else
        std::printf("caret\tnone\n");
    return 0;
}
