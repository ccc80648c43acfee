#include "shell/window_icons.hpp"

#include <utility>

namespace brisvane {
namespace {

win::UniqueIcon load_icon(HMODULE module, int width_metric, int height_metric, UINT dpi)
{
    const int width = GetSystemMetricsForDpi(width_metric, dpi);
    const int height = GetSystemMetricsForDpi(height_metric, dpi);
    return win::UniqueIcon(static_cast<HICON>(
        LoadImageW(module, MAKEINTRESOURCEW(setup_icon_group), IMAGE_ICON, width, height, LR_DEFAULTCOLOR)));
}

} // namespace

WindowIcons load_window_icons(HMODULE module, UINT dpi)
{
    return {load_icon(module, SM_CXICON, SM_CYICON, dpi), load_icon(module, SM_CXSMICON, SM_CYSMICON, dpi)};
}

void replace_window_icons(HWND window, WindowIcons& current, WindowIcons icons)
{
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icons.big.get()));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icons.small.get()));
    std::swap(current, icons); // the old ones go with `icons`, no longer in use
}

} // namespace brisvane
