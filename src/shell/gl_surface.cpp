#include "shell/gl_surface.hpp"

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

} // namespace brisvane
