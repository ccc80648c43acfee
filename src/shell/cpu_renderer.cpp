#include "shell/cpu_renderer.hpp"

#include <algorithm>

#include "raster/rasterizer.hpp"

namespace brisvane {
namespace {

SIZE client_size(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return {std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1)};
}

} // namespace

std::unique_ptr<CpuRenderer> CpuRenderer::start(HWND window, FontPixels font_pixels)
{
    const SIZE size = client_size(window);
    win::DibSection frame(size.cx, size.cy);
    if (!frame)
        return nullptr;
    return std::unique_ptr<CpuRenderer>(new CpuRenderer(window, std::move(frame), font_pixels));
}

void CpuRenderer::let_go_of_font_pixels()
{
    font_pixels_ = FontPixels::Free;
    if (ImGui::GetIO().Fonts->TexID)
        ImGui::GetIO().Fonts->ClearTexData();
}

void CpuRenderer::make_font_texture()
{
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    // OpenGL's default wrapping for the font texture, which the backend keeps.
    atlas.SetTexID(textures_.add(pixels, width, height, raster::Wrap::Repeat));
    if (font_pixels_ == FontPixels::Free)
        atlas.ClearTexData();
}

void CpuRenderer::new_frame()
{
    if (!ImGui::GetIO().Fonts->TexID)
        make_font_texture();
}

void CpuRenderer::remake_font_texture()
{
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    if (atlas.TexID)
        textures_.remove(atlas.TexID);
    atlas.SetTexID(nullptr);
    make_font_texture();
}

void CpuRenderer::draw(ImDrawData& data)
{
    const int width = std::max(static_cast<int>(data.DisplaySize.x), 1);
    const int height = std::max(static_cast<int>(data.DisplaySize.y), 1);
    if (width != frame_.width() || height != frame_.height()) {
        win::DibSection resized(width, height);
        if (!resized)
            return; // the last frame stays; the next one tries again
        frame_ = std::move(resized);
    }
    const raster::Target target{frame_.pixels(), frame_.width(), frame_.height(), frame_.width()};
    raster::clear(target, 0xffffff);
    raster::render(data, target);
    drawn_ = true;
    on_window_ = false;
}

void CpuRenderer::show()
{
    if (!drawn_)
        return;
    // A DC of the cache, not the class's own (CS_OWNDC): that one belongs to
    // OpenGL, whose driver may be setting it up on another thread meanwhile.
    const HDC dc = GetDCEx(window_, nullptr, DCX_CACHE);
    if (!dc)
        return;
    on_window_ = BitBlt(dc, 0, 0, frame_.width(), frame_.height(), frame_.dc(), 0, 0, SRCCOPY) != 0;
    ReleaseDC(window_, dc);
    GdiFlush(); // the frame is on the window before anything else is drawn
}

bool CpuRenderer::repaint()
{
    show();
    return drawn_;
}

} // namespace brisvane
