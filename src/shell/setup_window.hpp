#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/setup_app.hpp"
#include "shell/window_creation.hpp"
#include "ui/ui_context.hpp"

namespace brisvane {

// The creation step: runs once, on the GUI thread, with the fonts built and
// while the GL context is still being made, before the first frame. The
// textures it registers are uploaded once the context is current. Gives the
// app or a fatal message.
using CreateApp = std::function<StartResult<SetupApp>(UiContext&)>;

// Opens the window, runs `create`, then draws frames with update_frame until
// the window closes. Returns the process exit code: 0 after a normal close,
// UNSEEN_FAILURE_EXIT_CODE when the session ended on a failed installation
// (shell/closing.hpp), 1 (with "Error: " and the description on standard
// error) when the window, its GL context or the app cannot be created.
int run_setup_window(const WindowOptions& options, const CreateApp& create);

} // namespace brisvane
