#pragma once
#include <imgui.h>

namespace brisvane {

// The setup's colours: a light scheme with a green accent. Set once at start;
// the user's appearance choice is for the installed product and never changes them.
namespace colours {
constexpr ImU32 rgb(int r, int g, int b, int a = 255) { return IM_COL32(r, g, b, a); }

inline constexpr ImU32 selection_fill = rgb(23, 108, 43);
inline constexpr ImU32 selection_stroke = rgb(0, 83, 125);
inline constexpr ImU32 pressed_fill = rgb(80, 211, 63);
inline constexpr ImU32 hover_outline = rgb(80, 211, 63);

inline constexpr ImU32 text = rgb(80, 80, 80);
inline constexpr ImU32 panel = rgb(248, 248, 248);
inline constexpr ImU32 separator = rgb(190, 190, 190);
inline constexpr ImU32 text_field = rgb(255, 255, 255);
inline constexpr ImU32 idle_fill = rgb(230, 230, 230);
inline constexpr ImU32 idle_text = rgb(60, 60, 60);
inline constexpr ImU32 hovered_fill = rgb(220, 220, 220);
inline constexpr ImU32 hovered_text = rgb(0, 0, 0);
inline constexpr ImU32 pressed_button_fill = rgb(165, 165, 165);
inline constexpr ImU32 pressed_outline = rgb(0, 0, 0);
inline constexpr ImU32 disabled_text = rgb(164, 164, 164); // the text colour faded halfway to the panel
inline constexpr ImU32 spinner = rgb(0, 0, 0);             // the scheme's strong text

inline constexpr ImU32 header = rgb(46, 46, 46);
inline constexpr ImU32 header_title = rgb(255, 255, 255);
inline constexpr ImU32 page_area = rgb(241, 244, 247);
inline constexpr ImU32 failure = rgb(185, 71, 58);
} // namespace colours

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
} // namespace metrics

// Sets Dear ImGui's style to the setup's scheme at `scale` pixels per point.
void apply_setup_style(ImGuiStyle& style, float scale);

ImVec4 to_vec4(ImU32 colour);

} // namespace brisvane
