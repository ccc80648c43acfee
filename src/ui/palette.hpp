#pragma once
#include <optional>

#include <imgui.h>

#include "core/system_colours.hpp"

namespace brisvane {

// The setup's own colours: a light scheme with a green accent. Set once at
// start; the user's appearance choice is for the installed product and never
// changes them. Text, control outlines and the focus ring meet WCAG 2.1 AA
// against what they are drawn on (4.5:1 for text, 3:1 for the rest).
namespace colours {
constexpr ImU32 rgb(int r, int g, int b, int a = 255) { return IM_COL32(r, g, b, a); }

inline constexpr ImU32 selection_fill = rgb(23, 108, 43);
inline constexpr ImU32 selection_stroke = rgb(0, 83, 125);
inline constexpr ImU32 selection_text = rgb(255, 255, 255); // 6.5:1 on the selection fill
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
inline constexpr ImU32 hint_text = rgb(140, 140, 140);
inline constexpr ImU32 spinner = rgb(0, 0, 0); // the scheme's strong text
// The edge of an idle box, radio or field: their grey fill (or a field's
// white) hardly differs from the page, so the edge is what shows them (4.1:1).
inline constexpr ImU32 control_outline = rgb(118, 118, 118);
// Where keyboard focus is: 3.5:1 on the page, the panel and the dark header alike.
inline constexpr ImU32 focus_ring = rgb(0, 150, 60);
// The scroll bar's thumb on its white track (4.5:1), darker under the pointer and held.
inline constexpr ImU32 scroll_track = rgb(255, 255, 255);
inline constexpr ImU32 scroll_thumb = rgb(118, 118, 118);
inline constexpr ImU32 scroll_thumb_hovered = rgb(90, 90, 90);
inline constexpr ImU32 scroll_thumb_pressed = rgb(60, 60, 60);

inline constexpr ImU32 header = rgb(46, 46, 46);
inline constexpr ImU32 header_title = rgb(255, 255, 255);
inline constexpr ImU32 page_area = rgb(241, 244, 247);
inline constexpr ImU32 failure = rgb(185, 71, 58);
} // namespace colours

// Every colour the setup paints with. The defaults are the setup's own;
// high_contrast_palette makes one of the system colours instead.
struct Palette {
    ImU32 selection_fill = colours::selection_fill;
    ImU32 selection_stroke = colours::selection_stroke;
    ImU32 selection_text = colours::selection_text;
    ImU32 pressed_fill = colours::pressed_fill;
    ImU32 hover_outline = colours::hover_outline;

    ImU32 text = colours::text;
    ImU32 panel = colours::panel;
    ImU32 separator = colours::separator;
    ImU32 text_field = colours::text_field;
    ImU32 field_text = colours::idle_text;
    ImU32 idle_fill = colours::idle_fill;
    ImU32 idle_text = colours::idle_text;
    ImU32 hovered_fill = colours::hovered_fill;
    ImU32 hovered_text = colours::hovered_text;
    ImU32 pressed_button_fill = colours::pressed_button_fill;
    ImU32 pressed_outline = colours::pressed_outline;
    ImU32 disabled_text = colours::disabled_text;
    ImU32 hint_text = colours::hint_text;
    ImU32 spinner = colours::spinner;
    ImU32 control_outline = colours::control_outline;
    // The edge of an idle push button: none in the setup's scheme, where its
    // grey face shows it; in high contrast the face is often the window's
    // colour, and only an edge in the button text's colour shows the button.
    ImU32 button_outline = 0;
    ImU32 focus_ring = colours::focus_ring;
    ImU32 scroll_track = colours::scroll_track;
    ImU32 scroll_thumb = colours::scroll_thumb;
    ImU32 scroll_thumb_hovered = colours::scroll_thumb_hovered;
    ImU32 scroll_thumb_pressed = colours::scroll_thumb_pressed;

    // Captions beside a check box or radio: the state's text colour in the
    // setup's scheme, the page text in high contrast (they sit on the page,
    // not on the control's fill).
    ImU32 toggle_caption = colours::idle_text;
    ImU32 toggle_caption_hot = colours::hovered_text;

    ImU32 header = colours::header;
    ImU32 header_title = colours::header_title;
    ImU32 page_area = colours::page_area;
    ImU32 failure = colours::failure;

    bool operator==(const Palette&) const = default;
};

// The setup's own colours.
Palette setup_palette();

// Windows' high-contrast colours in every place: pages and fields on the
// window colour, push buttons on the button face, the highlight for
// selection, hover and press, grey text for what cannot be used.
Palette high_contrast_palette(const SystemColours& system);

// The high-contrast palette while Windows reports its colours, else the setup's.
Palette choose_palette(const std::optional<SystemColours>& high_contrast);

} // namespace brisvane
