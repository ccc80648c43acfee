#pragma once
#include <memory>

#include "shell/gl_surface.hpp"
#include "shell/renderer.hpp"
#include "ui/gl_texture_store.hpp"

namespace brisvane {

// Dear ImGui's OpenGL 3 backend on the window's surface.
class GlRenderer final : public Renderer {
public:
    // Starts the backend (its loader, shaders and buffers) on `surface`,
    // current on this thread; null when it cannot, as with an OpenGL older
    // than 3.0. `flush` is glFlush.
    static std::unique_ptr<GlRenderer> start(GlSurface surface, void(WINAPI* flush)());
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    RendererKind kind() const override { return RendererKind::OpenGl; }
    TextureStore& textures() override { return textures_; }
    void new_frame() override;
    void draw(ImDrawData& data) override;
    void flush() override { flush_(); }
    void show() override { SwapBuffers(surface_.dc); }
    bool repaint() override { return false; }
    bool last_frame_on_window() const override { return false; }
    void remake_font_texture() override;

private:
    GlRenderer(GlSurface surface, void(WINAPI* flush)()) : surface_(std::move(surface)), flush_(flush) {}

    GlSurface surface_; // its context outlives the backend's objects
    GlTextureStore textures_;
    void(WINAPI* flush_)();
};

} // namespace brisvane
