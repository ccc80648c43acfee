#include "ui/theme.hpp"

namespace brisvane {

ImVec4 to_vec4(ImU32 colour) { return ImGui::ColorConvertU32ToFloat4(colour); }

void apply_setup_style(ImGuiStyle& style, float scale, const Palette& palette)
{
    style = ImGuiStyle();
    ImGui::StyleColorsLight(&style);

    style.WindowPadding = {0, 0};
    style.WindowRounding = 0;
    style.WindowBorderSize = 0;
    style.ChildBorderSize = 0;
    style.PopupBorderSize = 1;
    style.FrameBorderSize = 0;
    style.FrameRounding = metrics::idle_rounding;
    style.GrabRounding = metrics::idle_rounding;
    style.ScrollbarRounding = 4;
    style.ScrollbarSize = metrics::scrollbar_width;
    style.ItemSpacing = metrics::item_spacing;
    style.ItemInnerSpacing = {metrics::item_spacing.x / 2, metrics::item_spacing.y};
    style.IndentSpacing = 18;
    style.ScaleAllSizes(scale);
    // A frame is as tall as the smallest interactive widget: the 12.5-point
    // font plus padding. Set after ScaleAllSizes, which would round it down to
    // whole pixels and leave text and drag fields shorter than buttons.
    style.FramePadding = {metrics::button_padding.x * scale,
                          (metrics::interact_size.y - metrics::body_text) / 2 * scale};

    ImVec4* c = style.Colors;
    c[ImGuiCol_Text] = to_vec4(palette.text);
    c[ImGuiCol_TextDisabled] = to_vec4(palette.hint_text);
    c[ImGuiCol_WindowBg] = to_vec4(palette.panel);
    c[ImGuiCol_ChildBg] = to_vec4(colours::rgb(0, 0, 0, 0));
    c[ImGuiCol_PopupBg] = to_vec4(palette.panel);
    c[ImGuiCol_Border] = to_vec4(palette.separator);
    c[ImGuiCol_FrameBg] = to_vec4(palette.idle_fill);
    c[ImGuiCol_FrameBgHovered] = to_vec4(palette.hovered_fill);
    c[ImGuiCol_FrameBgActive] = to_vec4(palette.pressed_fill);
    c[ImGuiCol_Button] = to_vec4(palette.idle_fill);
    c[ImGuiCol_ButtonHovered] = to_vec4(palette.hovered_fill);
    c[ImGuiCol_ButtonActive] = to_vec4(palette.pressed_button_fill);
    c[ImGuiCol_CheckMark] = to_vec4(palette.idle_text);
    c[ImGuiCol_Separator] = to_vec4(palette.separator);
    c[ImGuiCol_TextSelectedBg] = to_vec4(palette.selection_fill);
    c[ImGuiCol_ScrollbarBg] = to_vec4(palette.scroll_track);
    c[ImGuiCol_ScrollbarGrab] = to_vec4(palette.scroll_thumb);
    c[ImGuiCol_ScrollbarGrabHovered] = to_vec4(palette.scroll_thumb_hovered);
    c[ImGuiCol_ScrollbarGrabActive] = to_vec4(palette.scroll_thumb_pressed);
    c[ImGuiCol_NavHighlight] = to_vec4(palette.hover_outline);
}

} // namespace brisvane
