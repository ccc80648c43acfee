#pragma once
#include <imgui.h>

#include "ui/texture_store.hpp"

namespace brisvane {

// Which renderer draws the window; also the value of the window's
// renderer_property, by which testers tell them apart.
enum class RendererKind { OpenGl = 1, Cpu = 2 };

// Puts Dear ImGui's frames on the window: OpenGL, or the CPU with GDI where
// no OpenGL 3.0 context can be had (virtual machines, remote sessions,
// Windows Server).
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual RendererKind kind() const = 0;
    virtual TextureStore& textures() = 0;
    // Before each frame: makes the font texture when there is none.
    virtual void new_frame() = 0;
    // Draws a frame where the window does not show it yet.
    virtual void draw(ImDrawData& data) = 0;
    // Sets a drawn frame finishing while the window is being shown.
    virtual void flush() = 0;
    // Puts the last drawn frame on the window.
    virtual void show() = 0;
    // Puts the last frame on an exposed window again; false when only a new
    // frame can (OpenGL's back buffer is undefined after a swap).
    virtual bool repaint() = 0;
    // Whether the last drawn frame has been put on the window since it was
    // drawn (by show or repaint); false where that cannot be known.
    virtual bool last_frame_on_window() const = 0;
    // The font atlas as it is now, in place of the old font texture; frees
    // the atlas's pixels.
    virtual void remake_font_texture() = 0;
};

// The window property that holds the RendererKind of the window's renderer
// (as a handle value): nothing the user sees, read with GetPropW.
inline constexpr const wchar_t* renderer_property = L"Brisvane.Renderer";

} // namespace brisvane
