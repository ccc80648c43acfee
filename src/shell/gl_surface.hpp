#pragma once
#include "core/start_failure.hpp"
#include <windows.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "win/opengl_context.hpp"
#include "win/unique_handle.hpp"

namespace brisvane {

// The window's OpenGL drawing surface: its own device context (the class has
// CS_OWNDC, so the DC lives as long as the window) with a double-buffered
// pixel format, and a context made current on it.
struct GlSurface {
    HDC dc = nullptr;
    std::unique_ptr<win::GlContext> context;
};

// How the window's thread takes over the context the driver's thread made,
// on the window's device context: make_context_current. Some drivers refuse
// a context made on another thread; a test refuses through this too.
using TakeOver = bool (*)(win::GlContext& context, HDC dc);
bool make_context_current(win::GlContext& context, HDC dc);

// What the driver's thread makes: a context, let go of, and the pixel
// format it was made for.
struct MadeGlContext {
    std::unique_ptr<win::GlContext> context;
    win::PixelFormat format;
};

// Loads the driver and makes a context on a hidden stand-in window of its
// own with a double-buffered pixel format, on the calling thread. Fails when
// the driver offers less than OpenGL 3.0: the setup's window is then never
// given a pixel format, since GDI drawing into a window with a
// double-buffered OpenGL format is not supported (some drivers show it
// black or stale).
StartResult<MadeGlContext> make_stand_in_context(const win::OpenGlLibrary& gl);
using MakeContext = StartResult<MadeGlContext> (*)(const win::OpenGlLibrary& gl);

// The driver loaded and a context made on a thread of its own
// (make_stand_in_context): loading the OpenGL driver takes most of the
// start, and the window's thread has the first frame to draw meanwhile. The
// window itself gets its pixel format only in take(), on its own thread
// between two frames; until then nothing but GDI draws on it, and what the
// CPU renderer put there stays on screen. Once done (made or failed), the
// thread posts WM_NULL to the window, which wakes a message loop waiting
// for input. Without a thread (not started, or it could not start), the
// context is made in take().
struct GlSurfaceWays {
    TakeOver take_over = make_context_current;
    MakeContext make = make_stand_in_context;
    // How long leaving waits for a driver still loading before it lets the
    // thread be (it ends with the process).
    DWORD patience_ms = 3000;
    // The thread starts with the object; else with start().
    bool start_at_once = true;
};

class GlSurfaceInMaking {
public:
    GlSurfaceInMaking(const win::OpenGlLibrary& gl, HWND window, GlSurfaceWays ways = {});
    // Where the driver is still loading, the window is hidden first and the
    // thread raised to normal priority, so that leaving neither shows a
    // window that no longer answers nor waits behind the window's own
    // thread; after patience_ms the thread is left to end with the process.
    ~GlSurfaceInMaking();
    GlSurfaceInMaking(const GlSurfaceInMaking&) = delete;
    GlSurfaceInMaking& operator=(const GlSurfaceInMaking&) = delete;

    // Starts the driver's thread, where it did not start with the object.
    void start();

    // The driver's thread was started and is done: take() will not wait.
    bool ready() const
    {
        return started_ && (shared_->ready.load(std::memory_order_acquire) || !thread_.joinable());
    }

    // Waits for the context, gives the window the stand-in's pixel format
    // and makes the context current on it, on the calling thread; where that
    // is refused, a context of the calling thread's own takes its place.
    StartResult<GlSurface> take();

private:
    // What the driver's thread and this object share: the thread may
    // outlive the object.
    struct Shared {
        std::optional<StartResult<MadeGlContext>> made;
        std::atomic<bool> ready{false};
        win::UniqueHandle done; // a manual-reset event, set with ready
    };

    const win::OpenGlLibrary& gl_; // outlives the thread: the process keeps it
    HWND window_;
    GlSurfaceWays ways_;
    std::shared_ptr<Shared> shared_;
    bool started_ = false;
    std::thread thread_;
};

} // namespace brisvane
