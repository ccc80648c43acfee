#include "shell/window_geometry.hpp"

namespace brisvane {

float window_scale(HWND window) { return static_cast<float>(GetDpiForWindow(window)) / default_dpi; }

SIZE outer_size_for(ImVec2 inner_points, float scale)
{
    RECT rect{0, 0, static_cast<LONG>(inner_points.x * scale + 0.5f), static_cast<LONG>(inner_points.y * scale + 0.5f)};
    AdjustWindowRectExForDpi(&rect, setup_window_style, FALSE, 0, static_cast<UINT>(scale * default_dpi));
    return {rect.right - rect.left, rect.bottom - rect.top};
}

} // namespace brisvane
