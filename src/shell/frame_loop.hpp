#pragma once
#include <optional>

#include "app/setup_app.hpp"
#include "shell/presenter.hpp"
#include "shell/renderer_handover.hpp"
#include "shell/window_state.hpp"
#include "ui/ui_context.hpp"

namespace brisvane {

// Draws one frame of the setup: a new scale first when the DPI changed, then
// update_frame and presenting. Gives whether the frame asked to close.
bool draw_frame(WindowState& state, SetupApp& app, UiContext& ui, Presenter& presenter);

// The event loop: waits for input or the time the last frame asked to be
// redrawn by (never busy), handles the waiting messages, draws a frame, until
// the window is destroyed or a frame asks to close. Between frames, OpenGL
// takes over from the CPU renderer once `renderers` says it can, and the
// theme previews are taken once decoded (take_decoded_previews). Gives the
// failure of a preview that could not be decoded, which ends the setup.
std::optional<StartFailure> run_frame_loop(WindowState& state, SetupApp& app, UiContext& ui, Presenter& presenter,
                    RendererHandover* renderers = nullptr);

} // namespace brisvane
