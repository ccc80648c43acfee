#include "ui/widget_look.hpp"

#include "ui/theme.hpp"

namespace brisvane {

WidgetLook widget_look(WidgetState state, WidgetKind kind)
{
    switch (state) {
    case WidgetState::Hovered:
        return {colours::hovered_fill, colours::hover_outline, metrics::hovered_rounding, metrics::hovered_expansion,
                colours::hovered_text, 1.5f};
    case WidgetState::Pressed:
        return {kind == WidgetKind::PushButton ? colours::pressed_button_fill : colours::pressed_fill,
                colours::pressed_outline, metrics::idle_rounding, metrics::hovered_expansion, colours::hovered_text,
                2.0f};
    case WidgetState::Disabled:
        // The scheme's look of things that cannot be used: panel fill, grey frame, faded text.
        return {colours::panel, colours::separator, metrics::idle_rounding, 0, colours::disabled_text};
    case WidgetState::Idle:
        break;
    }
    return {colours::idle_fill, 0, metrics::idle_rounding, 0, colours::idle_text};
}

WidgetLook text_field_look(bool hovered, bool focused)
{
    if (focused)
        return {colours::text_field, colours::selection_stroke, metrics::idle_rounding, metrics::hovered_expansion,
                colours::idle_text};
    if (hovered)
        return {colours::text_field, colours::hover_outline, metrics::hovered_rounding, metrics::hovered_expansion,
                colours::idle_text};
    return {colours::text_field, 0, metrics::idle_rounding, 0, colours::idle_text};
}

WidgetState widget_state(bool enabled, bool hovered, bool held)
{
    if (!enabled)
        return WidgetState::Disabled;
    if (held)
        return WidgetState::Pressed;
    if (hovered)
        return WidgetState::Hovered;
    return WidgetState::Idle;
}

void paint_frame(ImDrawList& draw, const UiContext& ui, ImVec2 min, ImVec2 max, const WidgetLook& look)
{
    const float grow = ui.pt(look.expansion);
    const ImVec2 outer_min{min.x - grow, min.y - grow};
    const ImVec2 outer_max{max.x + grow, max.y + grow};
    const float rounding = ui.pt(look.rounding);
    draw.AddRectFilled(outer_min, outer_max, ImGui::GetColorU32(look.fill), rounding);
    if (look.outline != 0)
        draw.AddRect(outer_min, outer_max, ImGui::GetColorU32(look.outline), rounding, 0, ui.pt(1));
}

} // namespace brisvane
