#pragma once
#include <windows.h>

#include <memory>

#include "ui/ui_fonts.hpp"

#include "ui/ui_context.hpp"

namespace brisvane {

// Dear ImGui's context with its Win32 and OpenGL backends for one window,
// shut down in reverse order (with the window's GL context current). Its
// fonts are `atlas`, built beforehand, or an empty atlas of the context's own.
// The OpenGL backend starts apart, once the window's GL context is current.
class ToolkitSession {
public:
    explicit ToolkitSession(HWND window, std::unique_ptr<ImFontAtlas> atlas = nullptr);
    ~ToolkitSession();
    ToolkitSession(const ToolkitSession&) = delete;
    ToolkitSession& operator=(const ToolkitSession&) = delete;

    // Starts the OpenGL backend with its shaders and font texture; false
    // when it cannot.
    bool start_renderer();

private:
    std::unique_ptr<ImFontAtlas> atlas_; // outlives the context that uses it
    bool win32_ = false;
    bool opengl_ = false;
};

// Fonts (with the letters taken from system fonts so far) rasterised and
// style sized for `scale` pixels per point.
void use_scale(UiContext& ui, float scale);

// The style sized for `scale`, with `fonts` already in the context's atlas.
void use_fonts(UiContext& ui, float scale, const UiFonts& fonts);

// The same after a DPI change, with the font texture made again.
void change_scale(UiContext& ui, float scale);

// Puts the atlas as it is now into the renderer's font texture, in place of
// the old one. Between frames, with the window's GL context current.
void remake_font_texture();

} // namespace brisvane
