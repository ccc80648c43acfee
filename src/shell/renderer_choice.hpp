#pragma once
#include <windows.h>

#include <memory>

#include "core/start_failure.hpp"
#include "shell/gl_surface.hpp"
#include "shell/renderer.hpp"

namespace brisvane {

// The window's renderer, chosen before the window shows: OpenGL when the
// surface in making gives a context current on this thread and Dear ImGui's
// OpenGL backend starts on it (OpenGL 3.0 or later); otherwise the CPU
// renderer. `making` is null when opengl32.dll could not be loaded. Fails
// only when the CPU renderer cannot start either.
StartResult<std::unique_ptr<Renderer>> choose_renderer(GlSurfaceInMaking* making, HWND window,
                                                       const win::OpenGlLibrary* gl);

// Marks the window with its renderer (renderer_property) for as long as it lives.
class RendererMark {
public:
    RendererMark(HWND window, RendererKind kind);
    ~RendererMark();
    void set(RendererKind kind);
    RendererMark(const RendererMark&) = delete;
    RendererMark& operator=(const RendererMark&) = delete;

private:
    HWND window_;
};

} // namespace brisvane
