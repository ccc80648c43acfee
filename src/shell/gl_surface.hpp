#pragma once
#include "core/start_failure.hpp"
#include <windows.h>

#include <atomic>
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

// How the window's thread takes over the context the driver's thread made,
// on the window's device context: make_context_current. Some drivers refuse
// a context made on another thread; a test refuses through this too.
using TakeOver = bool (*)(win::GlContext& context, HDC dc);
bool make_context_current(win::GlContext& context, HDC dc);

// The driver loaded and a context made on a thread of its own, on a hidden
// stand-in window with the window's pixel format: loading the OpenGL driver
// takes most of the start, and the window's thread has the first frame to
// draw meanwhile. The window itself gets its pixel format only in take(),
// on its own thread between two frames; until then nothing but GDI draws on
// it, and what the CPU renderer put there stays on screen. Once done (made
// or failed), the thread posts WM_NULL to the window, which wakes a message
// loop waiting for input. Without a thread, the surface is made in take().
class GlSurfaceInMaking {
public:
    GlSurfaceInMaking(const win::OpenGlLibrary& gl, HWND window, TakeOver take_over = make_context_current);
    ~GlSurfaceInMaking();
    GlSurfaceInMaking(const GlSurfaceInMaking&) = delete;
    GlSurfaceInMaking& operator=(const GlSurfaceInMaking&) = delete;

    // The driver's thread is done: take() will not wait.
    bool ready() const { return ready_.load(std::memory_order_acquire) || !thread_.joinable(); }

    // Waits for the context, gives the window the stand-in's pixel format
    // and makes the context current on it, on the calling thread; where that
    // is refused, a context of the calling thread's own takes its place.
    StartResult<GlSurface> take();

    // What the driver's thread makes.
    struct MadeContext {
        std::unique_ptr<win::GlContext> context;
        win::PixelFormat format;
    };

private:
    const win::OpenGlLibrary& gl_;
    HWND window_;
    TakeOver take_over_;
    std::optional<StartResult<MadeContext>> made_;
    std::atomic<bool> ready_{false};
    std::thread thread_;
};

} // namespace brisvane
