#pragma once
#include <windows.h>

#include "win/opengl_library.hpp"

namespace brisvane::win {

// Gives a window's device context a double-buffered 32-bit RGBA format that
// OpenGL can draw into.
bool set_pixel_format(HDC dc);

// An OpenGL context made current on a device context; let go of and deleted
// in the destructor.
class GlContext {
public:
    GlContext(const OpenGlLibrary& gl, HDC dc);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    explicit operator bool() const { return context_ != nullptr; }

private:
    const OpenGlLibrary& gl_;
    HDC dc_;
    HGLRC context_;
};

} // namespace brisvane::win
