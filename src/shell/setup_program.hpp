#pragma once
#include "shell/window_creation.hpp"

namespace brisvane {

// The setup's window: its title and its size in points.
WindowOptions setup_window_options();

// The whole setup program: the pictures are decoded on a thread of their own
// while the window and its OpenGL context are made, then the app starts with
// the proposed folder. Gives the process exit code, as run_setup_window.
int run_setup_program(const WindowOptions& options);

} // namespace brisvane
