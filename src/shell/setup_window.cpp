#include "shell/setup_window.hpp"

#include <windows.h>

#include <cstdio>
#include <optional>

#include "shell/accessibility.hpp"
#include "ui/item_log.hpp"
#include "shell/frame_loop.hpp"
#include "shell/gl_surface.hpp"
#include "shell/presenter.hpp"
#include "shell/toolkit_session.hpp"
#include "ui/palette.hpp"
#include "ui/theme.hpp"
#include "win/high_contrast.hpp"
#include "shell/window_state.hpp"
#include "win/opengl_library.hpp"
#include "win/thread_priority.hpp"

namespace brisvane {
namespace {

int fail(const std::string& description)
{
    std::fprintf(stderr, "Error: %s\n", description.c_str());
    return 1;
}

int fail(const StartFailure& failure)
{
    return fail(failure.description);
}

} // namespace

int run_setup_window(const WindowOptions& options, const CreateApp& create)
{
    const win::OpenGlLibrary* gl = win::opengl_library();
    if (!gl)
        return fail("OpenGL is not available: opengl32.dll could not be loaded from the system folder");

    WindowState state;
    StartResult<SetupWindow> created_window = create_setup_window(options, state);
    if (const auto* failure = std::get_if<StartFailure>(&created_window))
        return fail(*failure);
    SetupWindow& window = std::get<SetupWindow>(created_window);

    // The OpenGL driver loads on a thread of its own while this thread
    // places the window and makes the fonts, the toolkit's context and the
    // app with its pictures, which wait as pixels until the renderer can
    // upload them. Meanwhile this thread yields the CPU to the driver and to
    // the display server it talks to: on two cores, at equal priority, the
    // driver took about 25 ms longer to load.
    GlSurfaceInMaking surface_in_making(*gl, window.get());
    std::optional<win::LoweredThreadPriority> yielding(std::in_place);
    place_setup_window(window, options, state);
    Accessibility accessibility(window.get(), state); // goes before the window
    StartResult<GlSurface> created_surface = StartFailure{}; // goes after the toolkit and the app
    BuiltFonts fonts = build_ui_fonts(state.scale);
    ToolkitSession toolkit(window.get(), std::move(fonts.atlas));
    // What each frame drew, for screen readers.
    ItemLog drawn_items;
    attach_item_log(&drawn_items);

    UiContext ui;
    ui.native_window = window.get();
    ui.palette = choose_palette(options.high_contrast_colours());
    use_fonts(ui, state.scale, fonts.fonts);
    StartResult<SetupApp> created_app = create(ui);

    // Failures are told in the order of the steps: the surface, the
    // renderer, then the app.
    yielding.reset();
    created_surface = surface_in_making.take();
    if (const auto* failure = std::get_if<StartFailure>(&created_surface))
        return fail(*failure);
    const GlSurface& surface = std::get<GlSurface>(created_surface);
    if (!toolkit.start_renderer())
        return fail("The OpenGL renderer could not be initialised");
    if (const auto* failure = std::get_if<StartFailure>(&created_app))
        return fail(*failure);
    SetupApp& app = std::get<SetupApp>(created_app);
    for (TextureHandle* texture : {&app.logo_texture, &app.light_preview, &app.dark_preview})
        texture->upload();

    // The first frame is drawn while the window is hidden and shown with it,
    // so nobody ever sees the window empty or half drawn.
    Presenter presenter(surface.dc, gl->flush);
    presenter.hold_frames();
    draw_frame(state, app, ui, presenter);
    ShowWindow(window.get(), SW_SHOWNORMAL);
    presenter.show_held_frame();
    run_frame_loop(state, app, ui, presenter);
    created_app = StartFailure{}; // textures go while the GL context still exists
    return ui.exit_code;
}

} // namespace brisvane
