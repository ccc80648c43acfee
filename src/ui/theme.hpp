#pragma once
#include <imgui.h>

#include "ui/palette.hpp"

namespace brisvane {

// Sizes of the light scheme's default style, in logical points.
namespace metrics {
inline constexpr float body_text = 12.5f;
inline constexpr float heading_text = 18.0f;
inline const ImVec2 item_spacing{8.0f, 3.0f};
inline const ImVec2 button_padding{4.0f, 1.0f};
inline const ImVec2 interact_size{40.0f, 18.0f};
inline constexpr float text_field_width = 280.0f;
inline constexpr float idle_rounding = 2.0f;
inline constexpr float hovered_rounding = 3.0f;
inline constexpr float hovered_expansion = 1.0f;
// The scroll bar's width. Dear ImGui insets the thumb by up to 3 pixels on
// each side and softens its edges by half a pixel; 15 points leave at least
// 8 points of solid thumb.
inline constexpr float scrollbar_width = 15.0f;
} // namespace metrics

// Sets Dear ImGui's style to the setup's scheme in `palette`'s colours at
// `scale` pixels per point.
void apply_setup_style(ImGuiStyle& style, float scale, const Palette& palette);

ImVec4 to_vec4(ImU32 colour);

} // namespace brisvane
