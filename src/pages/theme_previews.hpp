#pragma once
#include "core/choices.hpp"
#include "ui/image_texture.hpp"
#include "ui/ui_context.hpp"

namespace brisvane {

// The arrow keys move between the three appearance radios, and between the two previews.
namespace focus_group {
inline constexpr int appearance = 1;
inline constexpr int previews = 2;
} // namespace focus_group

// Two equal columns, light then dark: each a preview image button above a
// radio button. Clicking either picks the column's theme at once.
void draw_theme_previews(const UiContext& ui, ThemePreference& theme, const TextureHandle& light_preview,
                         const TextureHandle& dark_preview);

// One column, `column_width` pixels wide.
void draw_theme_preview(const UiContext& ui, float column_width, const TextureHandle& preview, const char* caption,
                        ThemePreference member, ThemePreference& theme);

// The preview's size in points: as wide as the column, unless that would make
// it taller than 230 points; the picture keeps its proportions.
ImVec2 preview_size(float column_width_points, ImVec2 texture_pixels);

} // namespace brisvane
