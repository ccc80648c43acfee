#pragma once
#include <windows.h>

namespace brisvane::win {

// Brings a window that has something to say back before the user: restored
// if minimised, and in front. Windows lets a background process take the
// foreground only in some cases; otherwise its taskbar button flashes until
// the user comes to it.
void call_attention_to(HWND window);

} // namespace brisvane::win
