#pragma once
#include <imgui.h>

#include "ui/palette.hpp"
#include "ui/ui_context.hpp"

namespace brisvane {

// How an interactive widget is painted in one state: the light scheme's
// widget visuals with the setup's green hover outline and pressed fill.
struct WidgetLook {
    ImU32 fill = 0;
    ImU32 outline = 0;       // 0: none
    float rounding = 0;      // points
    float expansion = 0;     // points the frame grows beyond its layout rectangle
    ImU32 text = 0;          // text and marks on the fill
    float stroke = 1;        // points: check marks and similar strokes in the text colour
    ImU32 caption = 0;       // a check box's or radio's caption beside it, on the page
};

enum class WidgetState { Idle, Hovered, Pressed, Disabled };

// Push buttons keep the scheme's grey when pressed and have no idle outline
// (their caption shows them); the boxes of check boxes and the circles of
// radio buttons turn green when pressed and are outlined when idle.
enum class WidgetKind { PushButton, Toggle };

WidgetLook widget_look(const Palette& palette, WidgetState state, WidgetKind kind);

// Text fields are white with an outline: grey when idle, green under the
// pointer, the selection stroke while typing.
WidgetLook text_field_look(const Palette& palette, bool hovered, bool focused);

WidgetState widget_state(bool enabled, bool hovered, bool held);

// Fills and outlines `rect` (screen pixels) as `look` says, grown by its expansion.
void paint_frame(ImDrawList& draw, const UiContext& ui, ImVec2 min, ImVec2 max, const WidgetLook& look);

// The ring around the control that has the keyboard focus (`min`, `max`: the
// control's layout rectangle in screen pixels), 2 points wide, clear of it.
void paint_focus_ring(ImDrawList& draw, const UiContext& ui, ImVec2 min, ImVec2 max);

// After a control is drawn (`min`, `max` as above): the ring when it has the
// focus, and its window scrolled to it when the keyboard just brought the
// focus there.
void show_focus(const UiContext& ui, const FocusTurn& turn, ImVec2 min, ImVec2 max);

} // namespace brisvane
