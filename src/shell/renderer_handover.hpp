#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "core/start_failure.hpp"
#include "shell/gl_surface.hpp"
#include "shell/presenter.hpp"
#include "shell/renderer.hpp"
#include "shell/renderer_choice.hpp"
#include "shell/window_state.hpp"
#include "ui/image_texture.hpp"

namespace brisvane {

class CpuRenderer;

// The renderer that draws the window's first frame: the CPU renderer while
// the driver's thread is still making the OpenGL surface (it needs no
// driver, so the window shows sooner), or, where no such thread runs or the
// CPU renderer cannot start, the one choose_renderer picks.
StartResult<std::unique_ptr<Renderer>> first_renderer(GlSurfaceInMaking* making, HWND window,
                                                      const win::OpenGlLibrary* gl);

// The window's renderer over its life. A CPU renderer that drew the first
// frames hands over to OpenGL between two frames, once the driver's thread
// has made the surface: the pictures move into OpenGL's textures and the
// next frame is drawn by OpenGL, within 3 levels per channel of the CPU's
// pixels, so nobody sees the change. Where OpenGL cannot start, the CPU
// renderer stays. The window property (RendererMark) follows the change.
class RendererHandover {
public:
    RendererHandover(HWND window, std::unique_ptr<Renderer> first, GlSurfaceInMaking* making,
                     const win::OpenGlLibrary* gl);
    RendererHandover(const RendererHandover&) = delete;
    RendererHandover& operator=(const RendererHandover&) = delete;

    Renderer& renderer() const { return *renderer_; }
    // OpenGL may still take over.
    bool pending() const { return waiting_ != nullptr; }

    // Puts the pictures into the renderer's textures; while OpenGL may still
    // take over they keep their pixels, to move with it. Pictures of later
    // calls join those of earlier ones. The pictures must outlive this
    // object's renderer.
    void upload(std::vector<TextureHandle*> pictures);

    // Between frames: OpenGL in place of the CPU renderer once the driver's
    // thread is done, for the window procedure and the presenter too. True
    // when OpenGL took over; the presenter then draws the next frame whatever
    // it shows.
    bool take_over_when_ready(WindowState& state, Presenter& presenter);

private:
    std::unique_ptr<Renderer> renderer_;
    CpuRenderer* waiting_ = nullptr; // the CPU renderer while OpenGL may take over
    GlSurfaceInMaking* making_;
    const win::OpenGlLibrary* gl_;
    std::vector<TextureHandle*> pictures_;
    RendererMark mark_;
};

} // namespace brisvane
