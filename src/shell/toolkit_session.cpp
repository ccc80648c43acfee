#include "shell/toolkit_session.hpp"

#include <imgui_impl_opengl3.h>
#include <imgui_impl_win32.h>

#include "ui/theme.hpp"
#include "ui/ui_fonts.hpp"

namespace brisvane {

ToolkitSession::ToolkitSession(HWND window, std::unique_ptr<ImFontAtlas> atlas) : atlas_(std::move(atlas))
{
    IMGUI_CHECKVERSION();
    ImGui::CreateContext(atlas_.get());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    win32_ = ImGui_ImplWin32_Init(window);
}

namespace {

// The atlas's pixels are in the font texture now; the atlas keeps only where
// each glyph is. A rebuild (new letters, a new scale) makes them anew.
void free_atlas_pixels() { ImGui::GetIO().Fonts->ClearTexData(); }

} // namespace

bool ToolkitSession::start_renderer()
{
    opengl_ = win32_ && ImGui_ImplOpenGL3_Init(nullptr) && ImGui_ImplOpenGL3_CreateDeviceObjects();
    if (opengl_)
        free_atlas_pixels();
    return opengl_;
}

ToolkitSession::~ToolkitSession()
{
    if (opengl_)
        ImGui_ImplOpenGL3_Shutdown();
    if (win32_)
        ImGui_ImplWin32_Shutdown();
    ImGui::DestroyContext();
}

void use_scale(UiContext& ui, float scale)
{
    ui.scale = scale;
    ImGuiIO& io = ImGui::GetIO();
    use_fonts(ui, scale, load_ui_fonts(*io.Fonts, scale, ui.extra_faces));
}

void use_fonts(UiContext& ui, float scale, const UiFonts& fonts)
{
    ui.scale = scale;
    ui.body_font = fonts.body;
    ui.heading_font = fonts.heading;
    ImGui::GetIO().FontDefault = fonts.body;
    apply_setup_style(ImGui::GetStyle(), scale, ui.palette);
}

void change_scale(UiContext& ui, float scale)
{
    use_scale(ui, scale);
    remake_font_texture();
}

void remake_font_texture()
{
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
    free_atlas_pixels();
}

} // namespace brisvane
