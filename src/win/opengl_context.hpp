#pragma once
#include <windows.h>

#include "win/opengl_library.hpp"

namespace brisvane::win {

// Gives a window's device context a double-buffered 32-bit RGBA format that
// OpenGL can draw into.
bool set_pixel_format(HDC dc);

// The pixel format set on a device context, to be set on another window's:
// a context made on one serves every window of the same format.
struct PixelFormat {
    int index = 0;
    PIXELFORMATDESCRIPTOR description{};
};
PixelFormat pixel_format_of(HDC dc);
bool set_pixel_format(HDC dc, const PixelFormat& format);

// An OpenGL context made current on a device context; let go of and deleted
// in the destructor. It is current on one thread at a time: the thread that
// made it lets go of it before another takes it.
class GlContext {
public:
    GlContext(const OpenGlLibrary& gl, HDC dc);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    explicit operator bool() const { return context_ != nullptr; }

    // Makes the context current on the calling thread, or lets go of it.
    bool make_current() const { return gl_.make_current(dc_, context_) != FALSE; }
    // Makes it current on another device context of the same pixel format,
    // which it draws into from then on.
    bool make_current_on(HDC dc);
    void let_go() const { gl_.make_current(nullptr, nullptr); }

private:
    const OpenGlLibrary& gl_;
    HDC dc_;
    HGLRC context_;
};

} // namespace brisvane::win
