#pragma once
#include <windows.h>

#include <functional>

#include <imgui.h>

#include <optional>
#include <vector>

#include "core/system_colours.hpp"
#include "shell/window_icons.hpp"

namespace brisvane {

class Accessibility;
class Renderer;

// What the window procedure keeps between messages and hands to the frame loop.
struct WindowState {
    ImVec2 min_inner_size{0, 0}; // logical points
    float scale = 1.0f;          // pixels per point: the window's DPI / 96
    bool scale_changed = false;  // fonts and style still have the old scale
    bool colours_changed = false; // the system colours or high contrast, switched while open
    bool needs_present = true;   // the window's pixels were lost or never drawn
    bool close_requested = false; // the close control or Alt+F4, for the frame to decide
    std::vector<char> access_keys; // Alt and these letters since the last frame, oldest first
    HMODULE icon_module = nullptr; // holds the icon group; none: the system's icons stay
    WindowIcons icons;             // on the window now, for its DPI
    std::optional<SystemColours> (*high_contrast_colours)() = nullptr; // asked again when the colours change
    Accessibility* accessibility = nullptr; // answers screen readers; none: Windows' default client object
    Renderer* renderer = nullptr; // puts an exposed window's last frame back, where it can
    // Windows runs its own message loop while the user drags the border or
    // the title bar, and the frame loop waits until the drag ends; meanwhile
    // the procedure draws through this (set by the frame loop).
    std::function<void()> draw_frame;
    bool in_size_move = false; // between WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE
    // Windows asks whether the session may end, then ends it; answered
    // through these while the frame loop runs (SessionEndGuard).
    std::function<bool()> session_may_end; // false while an installation runs
    std::function<void()> session_ends;    // Windows ends it anyway
    bool drawing = false;      // a frame is being drawn: messages it causes draw none of their own
};

} // namespace brisvane
