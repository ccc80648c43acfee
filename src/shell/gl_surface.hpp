#pragma once
#include "core/start_failure.hpp"
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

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

// How the window's thread takes over the context the driver's thread made:
// make_context_current. Some drivers refuse a context made on another
// thread; a test refuses through this too.
using TakeOver = bool (*)(const win::GlContext& context);
bool make_context_current(const win::GlContext& context);

// The surface made on a thread of its own: loading the OpenGL driver takes
// most of the start, and the window's thread has fonts and pictures to make
// meanwhile. Without a thread, the surface is made in take().
class GlSurfaceInMaking {
public:
    GlSurfaceInMaking(const win::OpenGlLibrary& gl, HWND window, TakeOver take_over = make_context_current);
    ~GlSurfaceInMaking();
    GlSurfaceInMaking(const GlSurfaceInMaking&) = delete;
    GlSurfaceInMaking& operator=(const GlSurfaceInMaking&) = delete;

    // Waits for the surface and makes its context current on the calling
    // thread; where that is refused, a context of the calling thread's own
    // takes its place on the same surface.
    StartResult<GlSurface> take();

private:
    const win::OpenGlLibrary& gl_;
    HWND window_;
    TakeOver take_over_;
    std::optional<StartResult<GlSurface>> made_;
    std::thread thread_;
};

} // namespace brisvane
