#pragma once
#include <windows.h>

#include "win/unique_icon.hpp"

namespace brisvane {

// The setup's own icon group in the executable's resources.
inline constexpr WORD setup_icon_group = 1;

// The title bar's (small) and the taskbar's and Alt+Tab's (big) icon.
struct WindowIcons {
    win::UniqueIcon big;
    win::UniqueIcon small;
};

// The icon group of `module` at the big and small icon sizes of `dpi`: the
// group's image of that size, or the nearest one scaled. An icon that cannot
// be loaded stays null, and the window keeps the system's default for it.
WindowIcons load_window_icons(HMODULE module, UINT dpi);

// Puts `icons` on the window (WM_SETICON) in place of `current`, which then
// holds the new ones; the replaced icons are destroyed only after that.
void replace_window_icons(HWND window, WindowIcons& current, WindowIcons icons);

} // namespace brisvane
