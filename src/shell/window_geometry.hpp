#pragma once
#include <windows.h>

#include <imgui.h>

namespace brisvane {

inline constexpr float default_dpi = 96.0f;
inline constexpr DWORD setup_window_style = WS_OVERLAPPEDWINDOW;

// The window's DPI as a scale: pixels per logical point.
float window_scale(HWND window);

// The outer size of a setup window whose client area is `inner_points` logical
// points at `scale` pixels per point, with the frame and title bar of that DPI.
SIZE outer_size_for(ImVec2 inner_points, float scale);

// Where a window of `outer` size starts so that it is centred on `work_area`.
// On an axis where it does not fit, it starts at the work area's edge there
// (left or top), so its title bar and left edge stay reachable.
POINT centred_origin(const RECT& work_area, SIZE outer);

// The work area (the monitor without the taskbar) of the monitor that holds
// the mouse pointer: where a window the user just started is expected.
RECT work_area_at_pointer();

// The work area of the monitor that holds most of `window`.
RECT work_area_of(HWND window);

// `outer` cut down to the size of `work_area` where it is larger: on a small
// screen (say 768 pixels at 125 %) the whole window, its bar too, stays on
// it, and the page scrolls instead.
SIZE fit_within(const RECT& work_area, SIZE outer);

} // namespace brisvane
