#include "shell/toolkit_session.hpp"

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

ToolkitSession::~ToolkitSession()
{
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

} // namespace brisvane
