#pragma once
#include <windows.h>

#include <imgui.h>

#include <optional>

#include "core/system_colours.hpp"
#include "shell/window_icons.hpp"

namespace brisvane {

class Accessibility;

// What the window procedure keeps between messages and hands to the frame loop.
struct WindowState {
    ImVec2 min_inner_size{0, 0}; // logical points
    float scale = 1.0f;          // pixels per point: the window's DPI / 96
    bool scale_changed = false;  // fonts and style still have the old scale
    bool colours_changed = false; // the system colours or high contrast, switched while open
    bool needs_present = true;   // the window's pixels were lost or never drawn
    bool close_requested = false; // the close control or Alt+F4, for the frame to decide
    HMODULE icon_module = nullptr; // holds the icon group; none: the system's icons stay
    WindowIcons icons;             // on the window now, for its DPI
    std::optional<SystemColours> (*high_contrast_colours)() = nullptr; // asked again when the colours change
    Accessibility* accessibility = nullptr; // answers screen readers; none: Windows' default client object
};

} // namespace brisvane
