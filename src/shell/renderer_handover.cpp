#include "shell/renderer_handover.hpp"

#include <cstdio>
#include <utility>

#include "shell/cpu_renderer.hpp"
#include "shell/gl_renderer.hpp"

namespace brisvane {

StartResult<std::unique_ptr<Renderer>> first_renderer(GlSurfaceInMaking* making, HWND window,
                                                      const win::OpenGlLibrary* gl)
{
    if (making && gl) {
        if (std::unique_ptr<CpuRenderer> cpu = CpuRenderer::start(window, CpuRenderer::FontPixels::Keep))
            return std::unique_ptr<Renderer>(std::move(cpu));
    }
    return choose_renderer(making, window, gl);
}

RendererHandover::RendererHandover(HWND window, std::unique_ptr<Renderer> first, GlSurfaceInMaking* making,
                                   const win::OpenGlLibrary* gl)
    : renderer_(std::move(first)), making_(making), gl_(gl), mark_(window, renderer_->kind())
{
    // first_renderer keeps the CPU renderer's font pixels only when OpenGL may follow.
    if (making_ && gl_ && renderer_->kind() == RendererKind::Cpu)
        waiting_ = static_cast<CpuRenderer*>(renderer_.get());
}

void RendererHandover::upload(std::vector<TextureHandle*> pictures)
{
    const auto keep = pending() ? TextureHandle::KeepPixels::Yes : TextureHandle::KeepPixels::No;
    for (TextureHandle* picture : pictures) {
        picture->upload(renderer_->textures(), keep);
        pictures_.push_back(picture);
    }
}

bool RendererHandover::take_over_when_ready(WindowState& state, Presenter& presenter)
{
    if (!waiting_ || !making_->ready())
        return false;
    CpuRenderer& cpu = *std::exchange(waiting_, nullptr);
    std::unique_ptr<GlRenderer> gl;
    StartResult<GlSurface> surface = making_->take();
    if (auto* made = std::get_if<GlSurface>(&surface)) {
        gl = GlRenderer::start(std::move(*made), gl_->flush);
        if (!gl)
            std::fprintf(stderr, "Note: the OpenGL renderer could not be initialised (OpenGL 3.0 or later is "
                                 "needed); drawing without OpenGL\n");
    } else {
        std::fprintf(stderr, "Note: %s; drawing without OpenGL\n",
                     std::get<StartFailure>(surface).description.c_str());
    }
    if (!gl) {
        // A backend that failed half-way may have taken the font texture's id.
        cpu.remake_font_texture();
        cpu.let_go_of_font_pixels();
        for (TextureHandle* picture : pictures_)
            picture->forget_pixels();
        return false;
    }
    for (TextureHandle* picture : pictures_)
        picture->move_to(gl->textures());
    state.renderer = gl.get();
    presenter.switch_to(*gl); // the next frame is drawn whatever it shows
    renderer_ = std::move(gl); // the CPU renderer and its textures go
    mark_.set(RendererKind::OpenGl);

    return true;
}

} // namespace brisvane
