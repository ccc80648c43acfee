#pragma once
#include "shell/window_creation.hpp"

namespace brisvane {

// The setup's window: its title and its size in points.
WindowOptions setup_window_options();

// The whole setup program: the window, then the proposed folder and the
// pictures while its OpenGL context is being made, then the first frame.
// Gives the process exit code, as run_setup_window.
int run_setup_program(const WindowOptions& options);

} // namespace brisvane
