#include "shell/toolkit_session.hpp"

#include <imgui_impl_opengl3.h>
#include <imgui_impl_win32.h>

#include "ui/theme.hpp"
#include "ui/ui_fonts.hpp"

namespace brisvane {

ToolkitSession::ToolkitSession(HWND window)
{
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    win32_ = ImGui_ImplWin32_Init(window);
    opengl_ = win32_ && ImGui_ImplOpenGL3_Init(nullptr);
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
    const UiFonts fonts = load_ui_fonts(*io.Fonts, scale, ui.extra_faces);
    ui.body_font = fonts.body;
    ui.heading_font = fonts.heading;
    io.FontDefault = fonts.body;
    apply_setup_style(ImGui::GetStyle(), scale, ui.palette);
}

void change_scale(UiContext& ui, float scale)
{
    use_scale(ui, scale);
    remake_font_texture();
}

void remake_font_texture()
{
    // The renderer makes its texture by itself only with its first frame.
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
}

} // namespace brisvane
