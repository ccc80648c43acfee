#pragma once
#include "core/start_failure.hpp"
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "win/opengl_context.hpp"

namespace brisvane {

// The window's OpenGL drawing surface: its own device context (the class has
// CS_OWNDC, so the DC lives as long as the window) with a double-buffered
// pixel format, and a context made current on it.
struct GlSurface {
    HDC dc = nullptr;
    std::unique_ptr<win::GlContext> context;
};

// Needs the window's class to have CS_OWNDC; the surface must go before the window.
StartResult<GlSurface> create_gl_surface(const win::OpenGlLibrary& gl, HWND window);

} // namespace brisvane
