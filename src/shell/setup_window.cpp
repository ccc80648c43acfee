#include "shell/setup_window.hpp"

#include <windows.h>

#include <cstdio>
#include <optional>

#include "shell/accessibility.hpp"
#include "shell/fonts_in_building.hpp"
#include "shell/frame_loop.hpp"
#include "shell/gl_surface.hpp"
#include "shell/presenter.hpp"
#include "shell/renderer_handover.hpp"
#include "shell/toolkit_session.hpp"
#include "shell/window_geometry.hpp"
#include "shell/window_state.hpp"
#include "ui/item_log.hpp"
#include "ui/palette.hpp"
#include "ui/theme.hpp"
#include "win/high_contrast.hpp"
#include "win/opengl_library.hpp"
#include "win/text_conversion.hpp"

namespace brisvane {
namespace {

// A GUI program's standard error reaches nobody but testers: the message is
// also shown in a box of its own, owned by no window (none is shown).
int fail(const WindowOptions& options, const StartFailure& failure)
{
    std::fprintf(stderr, "Error: %s\n", failure.description.c_str());
    MessageBoxW(nullptr, win::to_utf16(failure.description).c_str(), options.title,
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return 1;
}

} // namespace

int run_setup_window(const WindowOptions& options, const CreateApp& create)
{
    // The window opens at its monitor's DPI, which is the system's unless the
    // pointer is on another monitor or the DPI changed since the sign-in.
    FontsInBuilding fonts_in_building(static_cast<float>(GetDpiForSystem()) / default_dpi);
    WindowState state;
    StartResult<SetupWindow> created_window = create_setup_window(options, state);
    if (const auto* failure = std::get_if<StartFailure>(&created_window))
        return fail(options, *failure);
    SetupWindow& window = std::get<SetupWindow>(created_window);

    // This thread places the window, takes the fonts, makes the toolkit's
    // context and the app with its logo, and draws the first frame with the
    // CPU renderer, which needs no driver. Only once that frame is on the
    // screen do the OpenGL driver and the theme previews start loading, each
    // on a thread of its own, so that neither competes with the first frame;
    // OpenGL takes over, and the previews are taken, between later frames.
    const win::OpenGlLibrary* gl = win::opengl_library();
    std::optional<GlSurfaceInMaking> surface_in_making;
    if (gl)
        surface_in_making.emplace(*gl, window.get(), GlSurfaceWays{.start_at_once = false});
    place_setup_window(window, options, state);
    Accessibility accessibility(window.get(), state); // goes before the window
    BuiltFonts fonts = fonts_in_building.take(state.scale);
    ToolkitSession toolkit(window.get(), std::move(fonts.atlas));
    // What each frame drew, for screen readers.
    ItemLog drawn_items;
    attach_item_log(&drawn_items);

    UiContext ui;
    ui.native_window = window.get();
    ui.palette = choose_palette(options.high_contrast_colours());
    use_fonts(ui, state.scale, fonts.fonts);
    std::optional<RendererHandover> renderers; // goes after the app's textures, before the toolkit
    StartResult<SetupApp> created_app = create(ui);

    GlSurfaceInMaking* making = surface_in_making ? &*surface_in_making : nullptr;
    StartResult<std::unique_ptr<Renderer>> first = first_renderer(making, window.get(), gl);
    if (const auto* failure = std::get_if<StartFailure>(&first))
        return fail(options, *failure);
    renderers.emplace(window.get(), std::move(std::get<std::unique_ptr<Renderer>>(first)), making, gl);
    if (const auto* failure = std::get_if<StartFailure>(&created_app))
        return fail(options, *failure);
    SetupApp& app = std::get<SetupApp>(created_app);
    renderers->upload({&app.logo_texture}); // the previews follow once decoded
    state.renderer = &renderers->renderer();

    // The first frame is drawn while the window is hidden and shown with it,
    // so nobody ever sees the window empty or half drawn.
    Presenter presenter(renderers->renderer());
    presenter.hold_frames();
    draw_frame(state, app, ui, presenter);
    ShowWindow(window.get(), SW_SHOWNORMAL);
    presenter.show_held_frame();
    // A wait of no time: Wine puts what GDI painted onto the X window when
    // the thread waits for messages, and the first frame should not wait for
    // the loop's first turn. Windows returns at once.
    MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (surface_in_making)
        surface_in_making->start();
    std::optional<StartFailure> failed = run_frame_loop(state, app, ui, presenter, &*renderers);
    state.renderer = nullptr;
    created_app = StartFailure{}; // textures go while their renderer still exists
    if (failed) {
        ShowWindow(window.get(), SW_HIDE); // as when the start fails: the message alone
        return fail(options, *failed);
    }
    return ui.exit_code;
}

} // namespace brisvane
