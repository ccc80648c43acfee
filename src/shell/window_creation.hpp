#pragma once
#include "core/start_failure.hpp"
#include <optional>
#include <string>

#include <imgui.h>

#include "shell/window_state.hpp"
#include "win/high_contrast.hpp"
#include "win/unique_window.hpp"

namespace brisvane {

struct WindowOptions {
    const wchar_t* title = L"";
    ImVec2 inner_size{0, 0};     // logical points
    ImVec2 min_inner_size{0, 0}; // logical points
    // Whether Windows asks for high contrast, and in which colours. Programs
    // beside the setup (the screenshot tool) can name colours of their own.
    std::optional<SystemColours> (*high_contrast_colours)() = win::high_contrast_colours;
};

// The setup window with its class; the window goes first, then the class.
struct SetupWindow {
    win::UniqueWindowClass window_class;
    win::UniqueWindow window;
    RECT work_area{}; // of the monitor it opens on

    HWND get() const { return window.get(); }
};

// Registers the window class and creates the window, still hidden, on the
// monitor that holds the mouse pointer. `state` gets the window's scale and
// the minimum size, and is attached to the window: it must outlive it.
StartResult<SetupWindow> create_setup_window(const WindowOptions& options, WindowState& state);

// Gives the hidden window the executable's icon at the sizes of its DPI (kept
// in `state`) and its client area of `options.inner_size` points at that DPI
// (cut down to the work area where that is smaller), centred on the work area.
void place_setup_window(const SetupWindow& window, const WindowOptions& options, WindowState& state);

} // namespace brisvane
