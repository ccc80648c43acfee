#include "pages/theme_previews.hpp"

#include <cmath>
#include <string>

#include "ui/widgets.hpp"

namespace brisvane {
namespace {

constexpr float max_preview_height = 230.0f;

} // namespace

ImVec2 preview_size(float column_width_points, ImVec2 texture_pixels)
{
    const float fit_width = column_width_points / texture_pixels.x;
    // fmin passes over a NaN operand; if both are NaN the width rule stands.
    float scale = std::fmin(fit_width, max_preview_height / texture_pixels.y);
    if (std::isnan(scale))
        scale = fit_width;
    return {texture_pixels.x * scale, texture_pixels.y * scale};
}

void draw_theme_preview(const UiContext& ui, float column_width, const TextureHandle& preview, const char* caption,
                        ThemePreference member, ThemePreference& theme)
{
    const ImVec2 size = preview_size(column_width / ui.scale, preview.size());
    const std::string id = std::string("##") + caption + " preview";
    if (image_button(ui, id.c_str(), preview.id(), ui.pt(size.x, size.y), theme == member, focus_group::previews))
        theme = member;
    // Drawn after the image, so a click on the picture shows here in the same frame.
    // Alt and the caption's first letter ("Light", "Dark") select it.
    if (radio_button(ui, caption, theme == member, focus_group::appearance, caption[0]) && theme != member)
        theme = member;
}

void draw_theme_previews(const UiContext& ui, ThemePreference& theme, const TextureHandle& light_preview,
                         const TextureHandle& dark_preview)
{
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float column_width = (ImGui::GetContentRegionAvail().x - spacing) / 2;
    const float left = ImGui::GetCursorPosX();

    ImGui::BeginGroup();
    draw_theme_preview(ui, column_width, light_preview, "Light", ThemePreference::Light, theme);
    ImGui::EndGroup();
    ImGui::SameLine(left + column_width + spacing);
    ImGui::BeginGroup();
    draw_theme_preview(ui, column_width, dark_preview, "Dark", ThemePreference::Dark, theme);
    ImGui::EndGroup();
}

} // namespace brisvane
