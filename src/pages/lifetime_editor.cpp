#define IMGUI_DEFINE_MATH_OPERATORS // ImVec2 arithmetic from imgui_internal.h
#include "pages/lifetime_editor.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include <imgui_internal.h>

#include "ui/item_log.hpp"
#include "ui/theme.hpp"
#include "ui/widget_look.hpp"
#include "ui/widgets.hpp"

namespace brisvane {
namespace {

constexpr float points_per_unit = 4.0f; // 0.25 per point of pointer travel

// Dear ImGui's drag field turns into a text entry on a plain click only with
// this switch; it is set just for the call, as part of this widget's behaviour.
class ClickToType {
public:
    ClickToType() : saved_(std::exchange(ImGui::GetIO().ConfigDragClickToInputText, true)) {}
    ~ClickToType() { ImGui::GetIO().ConfigDragClickToInputText = saved_; }
    ClickToType(const ClickToType&) = delete;
    ClickToType& operator=(const ClickToType&) = delete;

private:
    bool saved_;
};

// Dragging and typing work on a signed, fractional number, so that "-5" is
// seen as below the range (not wrapped round to a huge unsigned value) and
// "2.7" can be cut down to 2.
bool drag_field(const UiContext& ui, const char* id_text, std::uint32_t& value, std::uint32_t largest)
{
    ImGuiContext& g = *ImGui::GetCurrentContext();
    const ImGuiID id = ImGui::GetID(id_text);

    char shown[16];
    std::snprintf(shown, sizeof shown, "%u", static_cast<unsigned>(value));
    const ImVec2 padding = ui.pt(metrics::button_padding.x, metrics::button_padding.y);
    const float width = std::max(ImGui::CalcTextSize(shown).x + 2 * padding.x, ui.pt(metrics::interact_size.x));

    // The text colour is needed before Dear ImGui draws; last frame's state gives it.
    const bool was_typing = ImGui::TempInputIsActive(id);
    const WidgetLook text_look = was_typing ? text_field_look(ui.palette, false, true)
                                            : widget_look(ui.palette, widget_state(true, g.HoveredIdPreviousFrame == id,
                                                                       g.ActiveId == id),
                                                          WidgetKind::PushButton);

    ImDrawList& draw = *ImGui::GetWindowDrawList();
    ImDrawListSplitter layers;
    layers.Split(&draw, 2);
    layers.SetCurrentChannel(&draw, 1);
    const ImU32 clear = IM_COL32(0, 0, 0, 0);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, clear);
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, clear);
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, clear);
    ImGui::PushStyleColor(ImGuiCol_Text, text_look.text);
    ImGui::SetNextItemWidth(width);
    double number = value;
    const double lowest = 0;
    const double highest = largest;
    bool changed = false;
    {
        const ClickToType click_to_type;
        changed = ImGui::DragScalar(id_text, ImGuiDataType_Double, &number, 1.0f / points_per_unit / ui.scale,
                                    &lowest, &highest, "%.0f", ImGuiSliderFlags_AlwaysClamp);
    }
    ImGui::PopStyleColor(4);

    const bool typing = ImGui::TempInputIsActive(id);
    const bool hovered = ImGui::IsItemHovered();
    if (hovered && !typing)
        ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeEW);
    layers.SetCurrentChannel(&draw, 0);
    paint_frame(draw, ui, ImGui::GetItemRectMin(), ImGui::GetItemRectMax(),
                typing ? text_field_look(ui.palette, hovered, true)
                       : widget_look(ui.palette, widget_state(true, hovered, ImGui::IsItemActive()), WidgetKind::PushButton));
    layers.Merge(&draw);
    note_item(id_text);

    if (changed)
        value = static_cast<std::uint32_t>(std::clamp(std::trunc(number), lowest, highest));
    return changed;
}

} // namespace

void draw_lifetime_unit(const UiContext& ui, const char* caption, std::uint32_t& value, std::uint32_t largest)
{
    ImGui::BeginGroup();
    label(ui, caption);
    drag_field(ui, (std::string("##") + caption).c_str(), value, largest);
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
