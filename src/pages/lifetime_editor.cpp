#include "pages/lifetime_editor.hpp"

#include <string>

#include <imgui.h>

#include "ui/count_field.hpp"
#include "ui/widgets.hpp"

namespace brisvane {
namespace {

constexpr float points_per_unit = 4.0f; // 0.25 per point of pointer travel

} // namespace

void draw_lifetime_unit(const UiContext& ui, const char* caption, std::uint32_t& value, std::uint32_t largest)
{
    ImGui::BeginGroup();
    label(ui, caption);
    count_field(ui, (std::string("##") + caption).c_str(), value, largest, points_per_unit);
    ImGui::EndGroup();
}

void draw_lifetime_editor(const UiContext& ui, ClipboardLifetime& lifetime)
{
    struct Unit {
        const char* caption;
        std::uint32_t& value;
        std::uint32_t largest;
    };
    const Unit units[] = {
        {"Days", lifetime.days, 365},
        {"Hours", lifetime.hours, 23},
        {"Minutes", lifetime.minutes, 59},
        {"Seconds", lifetime.seconds, 59},
    };
    // Each group starts at the row's top. Side by side through SameLine,
    // Dear ImGui would push the later captions down to the baseline of the
    // field before them.
    const ImVec2 row = ImGui::GetCursorScreenPos();
    float left = row.x;
    for (const Unit& unit : units) {
        ImGui::SetCursorScreenPos({left, row.y});
        draw_lifetime_unit(ui, unit.caption, unit.value, unit.largest);
        left = ImGui::GetItemRectMax().x + ImGui::GetStyle().ItemSpacing.x;
    }
}

} // namespace brisvane
