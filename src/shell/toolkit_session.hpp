#pragma once
#include <windows.h>

#include "ui/ui_context.hpp"

namespace brisvane {

// Dear ImGui's context with its Win32 and OpenGL backends for one window,
// shut down in reverse order. Needs the window's GL context current.
class ToolkitSession {
public:
    explicit ToolkitSession(HWND window);
    ~ToolkitSession();
    ToolkitSession(const ToolkitSession&) = delete;
    ToolkitSession& operator=(const ToolkitSession&) = delete;
    explicit operator bool() const { return opengl_; }

private:
    bool win32_ = false;
    bool opengl_ = false;
};

// Fonts (with the letters taken from system fonts so far) rasterised and
// style sized for `scale` pixels per point.
void use_scale(UiContext& ui, float scale);

// The same after a DPI change, with the font texture made again.
void change_scale(UiContext& ui, float scale);

// Puts the atlas as it is now into the renderer's font texture, in place of
// the old one. Between frames, with the window's GL context current.
void remake_font_texture();

} // namespace brisvane
