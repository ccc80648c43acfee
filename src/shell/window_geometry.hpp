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

} // namespace brisvane
