#include "shell/window_geometry.hpp"

#include <algorithm>

namespace brisvane {

float window_scale(HWND window) { return static_cast<float>(GetDpiForWindow(window)) / default_dpi; }

SIZE outer_size_for(ImVec2 inner_points, float scale)
{
    RECT rect{0, 0, static_cast<LONG>(inner_points.x * scale + 0.5f), static_cast<LONG>(inner_points.y * scale + 0.5f)};
    AdjustWindowRectExForDpi(&rect, setup_window_style, FALSE, 0, static_cast<UINT>(scale * default_dpi));
    return {rect.right - rect.left, rect.bottom - rect.top};
}

POINT centred_origin(const RECT& work_area, SIZE outer)
{
    const auto start = [](LONG low, LONG high, LONG size) { return size > high - low ? low : low + (high - low - size) / 2; };
    return {start(work_area.left, work_area.right, outer.cx), start(work_area.top, work_area.bottom, outer.cy)};
}

namespace {

RECT work_area_of_monitor(HMONITOR handle)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoW(handle, &monitor))
        return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return monitor.rcWork;
}

} // namespace

RECT work_area_at_pointer()
{
    POINT pointer{0, 0};
    GetCursorPos(&pointer); // on failure (no desktop access) the primary monitor at 0,0
    return work_area_of_monitor(MonitorFromPoint(pointer, MONITOR_DEFAULTTOPRIMARY));
}

RECT work_area_of(HWND window) { return work_area_of_monitor(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY)); }

SIZE fit_within(const RECT& work_area, SIZE outer)
{
    return {std::min(outer.cx, work_area.right - work_area.left), std::min(outer.cy, work_area.bottom - work_area.top)};
}

} // namespace brisvane
