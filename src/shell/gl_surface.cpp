#include "shell/gl_surface.hpp"

#include "shell/last_error.hpp"

namespace brisvane {

GlSurfaceResult create_gl_surface(const win::OpenGlLibrary& gl, HWND window)
{
    GlSurface surface;
    surface.dc = GetDC(window);
    if (!win::set_pixel_format(surface.dc))
        return {std::nullopt, last_error_description("No suitable OpenGL pixel format")};
    surface.context = std::make_unique<win::GlContext>(gl, surface.dc);
    if (!*surface.context)
        return {std::nullopt, last_error_description("The OpenGL context could not be created")};
    return {std::move(surface), {}};
}

} // namespace brisvane
