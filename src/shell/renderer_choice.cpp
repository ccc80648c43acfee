#include "shell/renderer_choice.hpp"

#include <cstdio>
#include <cstdint>

#include "shell/cpu_renderer.hpp"
#include "shell/gl_renderer.hpp"

namespace brisvane {

StartResult<std::unique_ptr<Renderer>> choose_renderer(GlSurfaceInMaking* making, HWND window,
                                                       const win::OpenGlLibrary* gl)
{
    const char* why_not = "opengl32.dll could not be loaded from the system folder";
    if (making && gl) {
        StartResult<GlSurface> surface = making->take();
        if (auto* made = std::get_if<GlSurface>(&surface)) {
            if (std::unique_ptr<GlRenderer> renderer = GlRenderer::start(std::move(*made), gl->flush))
                return std::unique_ptr<Renderer>(std::move(renderer));
            why_not = "the OpenGL renderer could not be initialised (OpenGL 3.0 or later is needed)";
        } else {
            std::fprintf(stderr, "Note: %s\n", std::get<StartFailure>(surface).description.c_str());
            why_not = "no OpenGL context";
        }
    }
    // Standard error reaches testers only; the user sees the same window either way.
    std::fprintf(stderr, "Note: %s; drawing without OpenGL\n", why_not);
    if (std::unique_ptr<CpuRenderer> renderer = CpuRenderer::start(window))
        return std::unique_ptr<Renderer>(std::move(renderer));
    return StartFailure{"Neither OpenGL 3.0 nor a GDI bitmap for drawing the window is available"};
}

RendererMark::RendererMark(HWND window, RendererKind kind) : window_(window) { set(kind); }

void RendererMark::set(RendererKind kind)
{
    SetPropW(window_, renderer_property, reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(kind)));
}

RendererMark::~RendererMark() { RemovePropW(window_, renderer_property); }

} // namespace brisvane
