#include "shell/gl_renderer.hpp"

#include <imgui_impl_opengl3.h>
#include <imgui_impl_opengl3_loader.h>

namespace brisvane {
namespace {

// The atlas's pixels are in the font texture now; the atlas keeps only where
// each glyph is. A rebuild (new letters, a new scale) makes them anew.
void free_atlas_pixels() { ImGui::GetIO().Fonts->ClearTexData(); }

} // namespace

std::unique_ptr<GlRenderer> GlRenderer::start(GlSurface surface, void(WINAPI* flush)())
{
    if (!ImGui_ImplOpenGL3_Init(nullptr))
        return nullptr;
    if (!ImGui_ImplOpenGL3_CreateDeviceObjects()) {
        ImGui_ImplOpenGL3_Shutdown();
        return nullptr;
    }
    free_atlas_pixels();
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(surface), flush));
}

GlRenderer::~GlRenderer() { ImGui_ImplOpenGL3_Shutdown(); }

void GlRenderer::new_frame() { ImGui_ImplOpenGL3_NewFrame(); }

void GlRenderer::draw(ImDrawData& data)
{
    glViewport(0, 0, static_cast<GLsizei>(data.DisplaySize.x), static_cast<GLsizei>(data.DisplaySize.y));
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(&data);
}

void GlRenderer::remake_font_texture()
{
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
    free_atlas_pixels();
}

} // namespace brisvane
