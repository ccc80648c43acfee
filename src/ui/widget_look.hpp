#pragma once
#include <imgui.h>

#include "ui/ui_context.hpp"

namespace brisvane {

// How an interactive widget is painted in one state: the light scheme's
// widget visuals with the setup's green hover outline and pressed fill.
struct WidgetLook {
    ImU32 fill = 0;
    ImU32 outline = 0;       // 0: none
    float rounding = 0;      // points
    float expansion = 0;     // points the frame grows beyond its layout rectangle
    ImU32 text = 0;
    float stroke = 1;        // points: check marks and similar strokes in the text colour
};

enum class WidgetState { Idle, Hovered, Pressed, Disabled };

// Push buttons keep the scheme's grey when pressed; the boxes of check boxes
// and the circles of radio buttons turn green.
enum class WidgetKind { PushButton, Toggle };

WidgetLook widget_look(WidgetState state, WidgetKind kind);

// Text fields are white and only change their outline: green under the
// pointer, the selection stroke while typing.
WidgetLook text_field_look(bool hovered, bool focused);

WidgetState widget_state(bool enabled, bool hovered, bool held);

// Fills and outlines `rect` (screen pixels) as `look` says, grown by its expansion.
void paint_frame(ImDrawList& draw, const UiContext& ui, ImVec2 min, ImVec2 max, const WidgetLook& look);

} // namespace brisvane
