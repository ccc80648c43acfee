#pragma once
#include <windows.h>

#include <optional>

#include "shell/window_state.hpp"

namespace brisvane {

// The timer that draws frames while the user drags the window's border or title bar.
inline constexpr UINT_PTR size_move_timer = 1;

// The setup's own answer to a message of its window: the result, or nothing
// when the default processing applies. Minimum size, DPI changes, exposure,
// screen readers' requests for the client object, the close control and the
// end of the window are handled here; the frame loop reads what they leave in
// `state`. While the border or the title bar is dragged, frames are drawn
// from here through state.draw_frame.
std::optional<LRESULT> handle_window_message(WindowState& state, HWND window, UINT message, WPARAM wparam,
                                             LPARAM lparam);

// The procedure of the setup window's class: Dear ImGui's input handler first,
// then handle_window_message with the state attached to the window, then
// DefWindowProcW.
LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Makes `state` the one window_procedure hands to handle_window_message for
// `window`; it must outlive the window.
void attach_window_state(HWND window, WindowState& state);

} // namespace brisvane
