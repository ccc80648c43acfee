#pragma once
#include <windows.h>

#include <memory>

#include "shell/renderer.hpp"
#include "ui/raster_texture_store.hpp"
#include "win/dib_section.hpp"

namespace brisvane {

// Frames drawn by the rasteriser into a DIB section the size of the client
// area and copied onto the window with BitBlt: the renderer of machines
// without OpenGL 3.0.
class CpuRenderer final : public Renderer {
public:
    // Null when GDI cannot make a DIB section of the client area's size.
    // With FontPixels::Keep the font atlas keeps its pixels after each font
    // texture is made, for a renderer that takes over later, until
    // let_go_of_font_pixels.
    enum class FontPixels { Free, Keep };
    static std::unique_ptr<CpuRenderer> start(HWND window, FontPixels font_pixels = FontPixels::Free);
    void let_go_of_font_pixels();

    RendererKind kind() const override { return RendererKind::Cpu; }
    TextureStore& textures() override { return textures_; }
    void new_frame() override;
    void draw(ImDrawData& data) override;
    void flush() override {}
    void show() override;
    bool repaint() override;
    bool last_frame_on_window() const override { return on_window_; }
    void remake_font_texture() override;

private:
    CpuRenderer(HWND window, win::DibSection frame, FontPixels font_pixels)
        : window_(window), frame_(std::move(frame)), font_pixels_(font_pixels)
    {
    }
    void make_font_texture();

    HWND window_;
    win::DibSection frame_;
    bool drawn_ = false; // frame_ holds a frame
    bool on_window_ = false; // and the window got it since it was drawn
    FontPixels font_pixels_;
    RasterTextureStore textures_;
};

} // namespace brisvane
