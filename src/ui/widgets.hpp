#pragma once
#include <string>
#include <string_view>

#include <imgui.h>

#include "ui/theme.hpp"
#include "ui/ui_context.hpp"

// The setup's own widgets. Dear ImGui's stock ones differ from the setup's
// scheme (no hover outline, one fill for all pressed widgets, no widget
// growing under the pointer), so these paint themselves with its draw lists
// and use its item and button behaviour for layout, focus and clicks.
namespace brisvane {

// A line of text in the heading style, wrapped at the page width.
void heading(const UiContext& ui, std::string_view text);

// A line of text in the body style, wrapped at the page width: in the
// palette's text colour, or in `colour`.
void label(const UiContext& ui, std::string_view text);
void label(const UiContext& ui, std::string_view text, ImU32 colour);

// Vertical space on top of the usual item spacing.
void add_space(const UiContext& ui, float points);

// The size of a push button with this caption: the text plus its inner
// margin, at least the smallest interactive size.
ImVec2 push_button_size(const UiContext& ui, const char* caption);

// True in the frame in which the button is clicked, or pressed with the
// keyboard; a disabled button is drawn greyed out and never reports a click.
// The page's default button is pressed by Return and has the focus first.
// `access_key`: the letter Alt presses it with (underlined while Alt is held).
bool push_button(const UiContext& ui, const char* caption, bool enabled = true, bool is_default = false,
                 AccessKey access_key = 0);

// A check box with its caption to the right; clicking either toggles `value`.
// Alt and `access_key` tick it too, and move the focus to it.
bool check_box(const UiContext& ui, const char* caption, bool& value, AccessKey access_key = 0);

// A radio button; true when clicked (whether or not it was selected). The
// arrow keys move between the choices of one `group`.
// Alt and `access_key` select it and move the focus to it.
bool radio_button(const UiContext& ui, const char* caption, bool selected, int group = 0, AccessKey access_key = 0);

// A framed single-line text field bound to UTF-8 `text`, `width` pixels wide.
// `id` ("##name") is not shown. True when the text changed.
bool text_field(const UiContext& ui, const char* id, std::string& text, float width);

// A framed field showing `text` that can be selected and copied but not
// changed, `width` pixels wide. `id` ("##name") is not shown.
void read_only_text_field(const UiContext& ui, const char* id, std::string_view text, float width);

// A framed button showing a whole texture at `image_size` pixels; drawn in
// the selection colours while `selected`. `id` ("##name") is not shown.
// True when clicked. The arrow keys move between the choices of one `group`.
bool image_button(const UiContext& ui, const char* id, ImTextureID texture, ImVec2 image_size, bool selected,
                  int group = 0);

// The turning arc shown while something runs, as tall as an interactive widget.
void busy_spinner(const UiContext& ui);

} // namespace brisvane
