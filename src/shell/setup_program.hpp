#pragma once
#include "shell/window_creation.hpp"

namespace brisvane {

// The setup's window: its title and its size in points.
WindowOptions setup_window_options();

// The whole setup program: the pictures decoding beside the window being made,
// placed and given its fonts; then the proposed folder and the pictures;
// then the first frame, after which the OpenGL driver loads.
// Gives the process exit code, as run_setup_window.
int run_setup_program(const WindowOptions& options);

} // namespace brisvane
