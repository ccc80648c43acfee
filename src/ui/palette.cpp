#include "ui/palette.hpp"

namespace brisvane {
namespace {

ImU32 opaque(Rgb colour) { return IM_COL32(colour.r, colour.g, colour.b, 255); }

} // namespace

Palette setup_palette() { return Palette{}; }

Palette high_contrast_palette(const SystemColours& system)
{
    const ImU32 window = opaque(system.window);
    const ImU32 window_text = opaque(system.window_text);
    const ImU32 face = opaque(system.button_face);
    const ImU32 face_text = opaque(system.button_text);
    const ImU32 highlight = opaque(system.highlight);
    const ImU32 highlight_text = opaque(system.highlight_text);
    const ImU32 gray_text = opaque(system.gray_text);

    Palette p;
    p.selection_fill = highlight;
    p.selection_stroke = window_text;
    p.selection_text = highlight_text;
    p.pressed_fill = highlight;
    p.hover_outline = highlight;

    p.text = window_text;
    p.panel = window;
    p.separator = window_text;
    p.text_field = window;
    p.field_text = window_text;
    p.idle_fill = face;
    p.idle_text = face_text;
    p.hovered_fill = highlight;
    p.hovered_text = highlight_text;
    p.pressed_button_fill = highlight;
    p.pressed_outline = window_text;
    p.disabled_text = gray_text;
    p.hint_text = gray_text;
    p.spinner = window_text;
    p.control_outline = window_text;
    p.button_outline = face_text;
    p.focus_ring = highlight;
    p.scroll_track = window;
    p.scroll_thumb = window_text;
    p.scroll_thumb_hovered = highlight;
    p.scroll_thumb_pressed = highlight;
    p.toggle_caption = window_text;
    p.toggle_caption_hot = window_text;

    p.header = window;
    p.header_title = window_text;
    p.page_area = window;
    p.failure = window_text; // a high-contrast scheme has no red; the message's words carry it
    return p;
}

Palette choose_palette(const std::optional<SystemColours>& high_contrast)
{
    return high_contrast ? high_contrast_palette(*high_contrast) : setup_palette();
}

} // namespace brisvane
