#include "ui/widget_look.hpp"

#include <algorithm>
#include <cmath>

#include <imgui_internal.h>

#include "ui/theme.hpp"

namespace brisvane {

WidgetLook widget_look(const Palette& p, WidgetState state, WidgetKind kind)
{
    switch (state) {
    case WidgetState::Hovered:
        return {p.hovered_fill,        p.hover_outline,    metrics::hovered_rounding, metrics::hovered_expansion,
                p.hovered_text,        1.5f,               p.toggle_caption_hot};
    case WidgetState::Pressed:
        return {kind == WidgetKind::PushButton ? p.pressed_button_fill : p.pressed_fill,
                p.pressed_outline,
                metrics::idle_rounding,
                metrics::hovered_expansion,
                p.hovered_text,
                2.0f,
                p.toggle_caption_hot};
    case WidgetState::Disabled:
        // The scheme's look of things that cannot be used: panel fill, grey frame, faded text.
        return {p.panel, p.separator, metrics::idle_rounding, 0, p.disabled_text, 1, p.disabled_text};
    case WidgetState::Idle:
        break;
    }
    // An idle box or radio is grey on a page of nearly the same grey: its outline shows it.
    const ImU32 outline = kind == WidgetKind::Toggle ? p.control_outline : p.button_outline;
    return {p.idle_fill, outline, metrics::idle_rounding, 0, p.idle_text, 1, p.toggle_caption};
}

WidgetLook text_field_look(const Palette& p, bool hovered, bool focused)
{
    if (focused)
        return {p.text_field, p.selection_stroke, metrics::idle_rounding, metrics::hovered_expansion, p.field_text};
    if (hovered)
        return {p.text_field, p.hover_outline, metrics::hovered_rounding, metrics::hovered_expansion, p.field_text};
    // White on the light page would hardly show, least of all when empty.
    return {p.text_field, p.control_outline, metrics::idle_rounding, 0, p.field_text};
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

void paint_focus_ring(ImDrawList& draw, const UiContext& ui, ImVec2 min, ImVec2 max)
{
    // Whole pixels, so the ring is as crisp as the frames it surrounds.
    const float width = std::max(1.0f, std::round(ui.pt(2)));
    // Just outside a hovered frame, which grows by its expansion.
    const float gap = std::round(ui.pt(metrics::hovered_expansion)) + width / 2;
    draw.AddRect({std::round(min.x) - gap, std::round(min.y) - gap}, {std::round(max.x) + gap, std::round(max.y) + gap},
                 ImGui::GetColorU32(ui.palette.focus_ring), ui.pt(metrics::hovered_rounding + 2), 0, width);
}

void show_focus(const UiContext& ui, const FocusTurn& turn, ImVec2 min, ImVec2 max)
{
    if (turn.reveal) {
        // With its ring: Dear ImGui counts a rectangle within a pixel of the
        // edge as in view, and the ring lies outside the control.
        const float ring = std::round(ui.pt(metrics::hovered_expansion)) + std::round(ui.pt(2)) + 1;
        ImGui::ScrollToBringRectIntoView(ImGui::GetCurrentWindow(),
                                         ImRect({min.x - ring, min.y - ring}, {max.x + ring, max.y + ring}));
    }
    if (turn.show_ring)
        paint_focus_ring(*ImGui::GetWindowDrawList(), ui, min, max);
}

} // namespace brisvane
