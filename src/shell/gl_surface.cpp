#include "shell/gl_surface.hpp"

#include <system_error>
#include <utility>

#include "shell/last_error.hpp"

namespace brisvane {

StartResult<GlSurface> create_gl_surface(const win::OpenGlLibrary& gl, HWND window)
{
    GlSurface surface;
    surface.dc = GetDC(window);
    if (!win::set_pixel_format(surface.dc))
        return StartFailure{last_error_description("No suitable OpenGL pixel format")};
    surface.context = std::make_unique<win::GlContext>(gl, surface.dc);
    if (!*surface.context)
        return StartFailure{last_error_description("The OpenGL context could not be created")};
    return surface;
}

bool make_context_current(const win::GlContext& context) { return context.make_current(); }

GlSurfaceInMaking::GlSurfaceInMaking(const win::OpenGlLibrary& gl, HWND window, TakeOver take_over)
    : gl_(gl), window_(window), take_over_(take_over)
{
    try {
        thread_ = std::thread([this] {
            made_ = create_gl_surface(gl_, window_);
            if (const auto* surface = std::get_if<GlSurface>(&*made_))
                surface->context->let_go();
        });
    } catch (const std::system_error&) {
    }
}

GlSurfaceInMaking::~GlSurfaceInMaking()
{
    if (thread_.joinable())
        thread_.join();
}

StartResult<GlSurface> GlSurfaceInMaking::take()
{
    if (thread_.joinable())
        thread_.join();
    if (!made_)
        return create_gl_surface(gl_, window_);
    StartResult<GlSurface> made = std::move(*made_);
    made_.reset();
    auto* surface = std::get_if<GlSurface>(&made);
    if (!surface || take_over_(*surface->context))
        return made;
    // The pixel format stays set on the window's DC: only the context is made again, here.
    surface->context.reset();
    surface->context = std::make_unique<win::GlContext>(gl_, surface->dc);
    if (!*surface->context)
        return StartFailure{last_error_description("The OpenGL context could not be made current")};
    return made;
}

} // namespace brisvane
