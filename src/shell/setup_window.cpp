#include "shell/setup_window.hpp"

#include <windows.h>

#include <cstdio>

#include "shell/frame_loop.hpp"
#include "shell/gl_surface.hpp"
#include "shell/presenter.hpp"
#include "shell/toolkit_session.hpp"
#include "shell/window_state.hpp"
#include "win/opengl_library.hpp"

namespace brisvane {
namespace {

int fail(const std::string& description)
{
    std::fprintf(stderr, "Error: %s\n", description.c_str());
    return 1;
}

} // namespace

int run_setup_window(const WindowOptions& options, const CreateApp& create)
{
    const win::OpenGlLibrary* gl = win::opengl_library();
    if (!gl)
        return fail("OpenGL is not available: opengl32.dll could not be loaded from the system folder");

    WindowState state;
    SetupWindowResult window = create_setup_window(options, state);
    if (!window.window)
        return fail(window.error);

    GlSurfaceResult surface = create_gl_surface(*gl, window.window->get());
    if (!surface.surface)
        return fail(surface.error);

    ToolkitSession toolkit(window.window->get());
    if (!toolkit)
        return fail("The OpenGL renderer could not be initialised");

    UiContext ui;
    use_scale(ui, state.scale);
    CreatedApp created = create(ui);
    if (!created.app)
        return fail(created.fatal_error);

    ShowWindow(window.window->get(), SW_SHOWNORMAL);
    UpdateWindow(window.window->get());

    Presenter presenter(surface.surface->dc);
    run_frame_loop(state, *created.app, ui, presenter);
    created.app.reset(); // textures go while the GL context still exists
    return 0;
}

} // namespace brisvane
