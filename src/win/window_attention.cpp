#include "win/window_attention.hpp"

namespace brisvane::win {

void call_attention_to(HWND window)
{
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    if (SetForegroundWindow(window))
        return;
    FLASHWINFO flash{};
    flash.cbSize = sizeof flash;
    flash.hwnd = window;
    flash.dwFlags = FLASHW_ALL | FLASHW_TIMERNOFG; // until the window comes to the foreground
    FlashWindowEx(&flash);
}

} // namespace brisvane::win
