#define IMGUI_DEFINE_MATH_OPERATORS // ImVec2 arithmetic from imgui_internal.h
#include "ui/widgets.hpp"

#include <algorithm>
#include <cmath>

#include <imgui_internal.h>

#include "ui/item_log.hpp"
#include "ui/selected_text.hpp"
#include "ui/widget_look.hpp"

namespace brisvane {
namespace {

// The check box's square and the radio's circle, and the gap before the caption.
constexpr float icon_size = 14.0f;
constexpr float icon_inner_size = 8.0f;
constexpr float icon_spacing = 4.0f;

ImVec2 interact_size(const UiContext& ui) { return ui.pt(metrics::interact_size.x, metrics::interact_size.y); }

ImVec2 max_of(ImVec2 a, ImVec2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

// Text in one colour, with Dear ImGui's "##" suffix (an id, not shown) left
// out. The access key's letter is underlined while Alt is held, as Windows
// shows keyboard cues: the first letter of the caption that is the key,
// whatever its case.
void draw_caption(const UiContext& ui, ImDrawList& draw, ImVec2 position, ImU32 colour, const char* caption,
                  AccessKey access_key)
{
    const char* end = ImGui::FindRenderedTextEnd(caption);
    draw.AddText(position, ImGui::GetColorU32(colour), caption, end);
    if (access_key == 0 || !ImGui::GetIO().KeyAlt)
        return;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const char* letter = std::find_if(caption, end, [&](char c) { return lower(c) == lower(access_key); });
    if (letter == end)
        return;
    const float left = position.x + ImGui::CalcTextSize(caption, letter).x;
    const float right = left + ImGui::CalcTextSize(letter, letter + 1).x;
    const float thickness = std::max(1.0f, std::round(ui.pt(1)));
    const float top = std::round(position.y + ImGui::GetFont()->Ascent + thickness);
    draw.AddRectFilled({std::round(left), top}, {std::round(right), top + thickness}, ImGui::GetColorU32(colour));
}

std::string_view visible_part(const char* caption)
{
    return {caption, static_cast<std::size_t>(ImGui::FindRenderedTextEnd(caption) - caption)};
}

// Lays out one item of `size` at the cursor and runs Dear ImGui's button
// behaviour on it: the common part of every clickable widget here.
struct Clickable {
    ImGuiID id = 0;
    ImRect rect;
    bool visible = false;
    bool hovered = false;
    bool held = false;
    bool clicked = false;

    // `text_offset`: how far below the top the caption sits, so that items in
    // one row line up their text as Dear ImGui's own do; negative for none.
    Clickable(const char* id_text, ImVec2 size, float text_offset)
    {
        ImGuiWindow* window = ImGui::GetCurrentWindow();
        id = window->GetID(id_text);
        rect = ImRect(window->DC.CursorPos, window->DC.CursorPos + size);
        ImGui::ItemSize(size, text_offset);
        visible = ImGui::ItemAdd(rect, id);
        if (visible)
            clicked = ImGui::ButtonBehavior(rect, id, &hovered, &held);
    }
};

bool is_disabled() { return (GImGui->CurrentItemFlags & ImGuiItemFlags_Disabled) != 0; }

// The control's place in the keyboard focus: a click moves the focus to it.
// Taken also when the control is scrolled out of sight, so Tab still finds it.
FocusTurn focus_turn(const UiContext& ui, ImGuiID id, bool activated, FocusKind kind, bool enabled,
                     bool is_default = false, int group = 0, AccessKey access_key = 0)
{
    if (activated && enabled)
        ui.focus.focus(id);
    return ui.focus.take_turn(id, kind, enabled, is_default, group, access_key);
}

} // namespace

namespace {

void wrapped_text(std::string_view text, ImU32 colour, AccessibleRole role)
{
    ImGui::PushTextWrapPos(0.0f);
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
    ImGui::PopTextWrapPos();
    note_item(text, role);
}

} // namespace

void heading(const UiContext& ui, std::string_view text)
{
    ImGui::PushFont(ui.heading_font);
    wrapped_text(text, ui.palette.text, AccessibleRole::Heading);
    ImGui::PopFont();
}

void label(const UiContext& ui, std::string_view text) { label(ui, text, ui.palette.text); }

void label(const UiContext&, std::string_view text, ImU32 colour) { wrapped_text(text, colour, AccessibleRole::Text); }

void add_space(const UiContext& ui, float points)
{
    // The item spacing below the last item is already there; the space comes on top.
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + ui.pt(points));
}

ImVec2 push_button_size(const UiContext& ui, const char* caption)
{
    const ImVec2 text = ImGui::CalcTextSize(caption, nullptr, true);
    const ImVec2 padding = ui.pt(metrics::button_padding.x, metrics::button_padding.y);
    return max_of({text.x + 2 * padding.x, text.y + 2 * padding.y}, interact_size(ui));
}

bool push_button(const UiContext& ui, const char* caption, bool enabled, bool is_default, AccessKey access_key)
{
    ImGui::BeginDisabled(!enabled);
    const Clickable button(caption, push_button_size(ui, caption), ImGui::GetStyle().FramePadding.y);
    ImGui::EndDisabled();
    const FocusTurn turn = focus_turn(ui, button.id, button.visible && ImGui::IsItemActivated(), FocusKind::Button,
                                      enabled, is_default, 0, access_key);
    // Out of sight it is neither painted nor clicked, but the focus can still
    // reach it and scroll it into view, and readers still find it.
    if (button.visible) {
        const WidgetLook look =
            widget_look(ui.palette, widget_state(enabled, button.hovered, button.held), WidgetKind::PushButton);
        ImDrawList& draw = *ImGui::GetWindowDrawList();
        paint_frame(draw, ui, button.rect.Min, button.rect.Max, look);
        const ImVec2 text = ImGui::CalcTextSize(caption, nullptr, true);
        draw_caption(ui, draw, {button.rect.GetCenter().x - text.x / 2, button.rect.GetCenter().y - text.y / 2},
                     look.text, caption, access_key);
    }
    show_focus(ui, turn, button.rect.Min, button.rect.Max);
    note_item(visible_part(caption), AccessibleRole::PushButton,
              {.enabled = enabled, .focused = turn.focused, .access_key = access_key, .is_default = is_default});
    return enabled && (button.clicked || turn.pressed);
}

namespace {

// Check boxes and radio buttons share their layout: the icon in a square at
// the left, vertically centred, then the caption.
struct Toggle {
    Clickable behaviour;
    FocusTurn turn;
    ImRect icon;
    WidgetLook look;

    Toggle(const UiContext& ui, const char* caption, FocusKind kind, int group, AccessKey access_key)
        : behaviour(caption, size(ui, caption), ImGui::GetStyle().FramePadding.y)
        , turn(focus_turn(ui, behaviour.id, behaviour.visible && ImGui::IsItemActivated(), kind, !is_disabled(),
                          false, group, access_key))
    {
        const float side = ui.pt(icon_size);
        const float centre_y = behaviour.rect.GetCenter().y;
        icon = ImRect({behaviour.rect.Min.x, centre_y - side / 2}, {behaviour.rect.Min.x + side, centre_y + side / 2});
        look = widget_look(ui.palette, widget_state(!is_disabled(), behaviour.hovered, behaviour.held),
                           WidgetKind::Toggle);
    }

    static ImVec2 size(const UiContext& ui, const char* caption)
    {
        const ImVec2 text = ImGui::CalcTextSize(caption, nullptr, true);
        return max_of({ui.pt(icon_size + icon_spacing) + text.x, text.y}, interact_size(ui));
    }

    void draw_caption_text(const UiContext& ui, ImDrawList& draw, const char* caption, AccessKey access_key) const
    {
        const ImVec2 text = ImGui::CalcTextSize(caption, nullptr, true);
        draw_caption(ui, draw, {icon.Max.x + ui.pt(icon_spacing), behaviour.rect.GetCenter().y - text.y / 2},
                     look.caption, caption, access_key);
    }
};

} // namespace

bool check_box(const UiContext& ui, const char* caption, bool& value, AccessKey access_key)
{
    const Toggle box(ui, caption, FocusKind::Toggle, 0, access_key);
    const bool clicked = (box.behaviour.visible && box.behaviour.clicked) || box.turn.pressed;
    if (clicked) {
        value = !value;
        ImGui::MarkItemEdited(box.behaviour.id);
    }
    if (box.behaviour.visible) {
        ImDrawList& draw = *ImGui::GetWindowDrawList();
        paint_frame(draw, ui, box.icon.Min, box.icon.Max, box.look);
        if (value) {
            const ImRect mark(box.icon.GetCenter() - ui.pt(icon_inner_size / 2, icon_inner_size / 2),
                              box.icon.GetCenter() + ui.pt(icon_inner_size / 2, icon_inner_size / 2));
            const ImVec2 points[] = {{mark.Min.x, mark.GetCenter().y},
                                     {mark.GetCenter().x - ui.pt(1), mark.Max.y},
                                     {mark.Max.x, mark.Min.y}};
            draw.AddPolyline(points, 3, ImGui::GetColorU32(box.look.text), 0, ui.pt(box.look.stroke));
        }
        box.draw_caption_text(ui, draw, caption, access_key);
    }
    show_focus(ui, box.turn, box.behaviour.rect.Min, box.behaviour.rect.Max);
    note_item(visible_part(caption), AccessibleRole::CheckBox,
              {.enabled = !is_disabled(), .checked = value, .focused = box.turn.focused, .access_key = access_key});
    return clicked;
}

bool radio_button(const UiContext& ui, const char* caption, bool selected, int group, AccessKey access_key)
{
    const Toggle radio(ui, caption, FocusKind::Choice, group, access_key);
    const bool clicked = (radio.behaviour.visible && radio.behaviour.clicked) || radio.turn.pressed;
    if (clicked)
        ImGui::MarkItemEdited(radio.behaviour.id);
    if (radio.behaviour.visible) {
        ImDrawList& draw = *ImGui::GetWindowDrawList();
        const ImVec2 centre = radio.icon.GetCenter();
        const float radius = ui.pt(icon_size / 2 + radio.look.expansion);
        draw.AddCircleFilled(centre, radius, ImGui::GetColorU32(radio.look.fill), 24);
        if (radio.look.outline != 0)
            draw.AddCircle(centre, radius - ui.pt(0.5f), ImGui::GetColorU32(radio.look.outline), 24, ui.pt(1));
        if (selected)
            draw.AddCircleFilled(centre, ui.pt(icon_inner_size / 2), ImGui::GetColorU32(radio.look.text), 16);
        radio.draw_caption_text(ui, draw, caption, access_key);
    }
    show_focus(ui, radio.turn, radio.behaviour.rect.Min, radio.behaviour.rect.Max);
    note_item(visible_part(caption), AccessibleRole::RadioButton,
              {.enabled = !is_disabled(), .checked = selected, .focused = radio.turn.focused, .access_key = access_key});
    return clicked;
}

namespace {

// Dear ImGui grows a std::string through this while the user types.
int grow_string(ImGuiInputTextCallbackData* data)
{
    if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
        auto* text = static_cast<std::string*>(data->UserData);
        text->resize(static_cast<std::size_t>(data->BufTextLen));
        data->Buf = text->data();
    }
    return 0;
}

} // namespace

// A single-line field as Dear ImGui draws it (`input` submits it), with the
// setup's frame on a layer beneath, painted once this frame's hover and focus
// are known, and selected text repainted readable on the selection fill.
namespace {

// A field reached by keyboard opens for typing with all its text selected,
// as Dear ImGui opens one reached by its own Tab.
void open_for_typing(ImGuiID id)
{
    ImGuiContext& g = *ImGui::GetCurrentContext();
    g.NavActivateId = g.NavActivateInputId = id;
    g.NavActivateFlags = ImGuiActivateFlags_PreferInput;
}

template <class Input>
bool framed_field(const UiContext& ui, const char* id, ImU32 text_colour, float width, std::string_view value,
                  bool read_only, Input input)
{
    const ImGuiID field_id = ImGui::GetCurrentWindow()->GetID(id);
    const FocusTurn turn = ui.focus.take_turn(field_id, FocusKind::TextField, true);
    if (turn.start_editing)
        open_for_typing(field_id);
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    ImDrawListSplitter layers;
    layers.Split(&draw, 2);
    layers.SetCurrentChannel(&draw, 1);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_Text, text_colour);
    ImGui::SetNextItemWidth(width);
    const bool changed = input();
    if (ImGui::IsItemActivated())
        ui.focus.focus(field_id);
    if (turn.start_editing && !ImGui::IsItemVisible())
        ui.focus.arrive_again(field_id); // Dear ImGui opens no field out of sight

    ImGui::PopStyleColor(2);
    repaint_selected_text(ui.palette, ImGui::GetItemID());
    layers.SetCurrentChannel(&draw, 0);
    paint_frame(draw, ui, ImGui::GetItemRectMin(), ImGui::GetItemRectMax(),
                text_field_look(ui.palette, ImGui::IsItemHovered(), ImGui::IsItemActive()));
    layers.Merge(&draw);
    show_focus(ui, turn, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    note_item(id, AccessibleRole::TextField, {.focused = turn.focused, .read_only = read_only, .value = value});
    return changed;
}

} // namespace

bool text_field(const UiContext& ui, const char* id, std::string& text, float width)
{
    return framed_field(ui, id, ui.palette.field_text, width, text, false, [&] {
        return ImGui::InputText(id, text.data(), text.capacity() + 1, ImGuiInputTextFlags_CallbackResize,
                                grow_string, &text);
    });
}

void read_only_text_field(const UiContext& ui, const char* id, std::string_view text, float width)
{
    // Read-only: Dear ImGui never writes into the buffer, which is this frame's copy.
    std::string shown(text);
    framed_field(ui, id, ui.palette.text, width, text, true, [&] {
        return ImGui::InputText(id, shown.data(), shown.size() + 1, ImGuiInputTextFlags_ReadOnly);
    });
}

bool image_button(const UiContext& ui, const char* id, ImTextureID texture, ImVec2 image_size, bool selected,
                  int group)
{
    const ImVec2 padding = ui.pt(metrics::button_padding.x, metrics::button_padding.y);
    const Clickable button(id, image_size + padding * 2, -1.0f);
    const FocusTurn turn = focus_turn(ui, button.id, button.visible && ImGui::IsItemActivated(), FocusKind::Choice,
                                      !is_disabled(), false, group);
    if (button.visible) {
        // Selected, it wears the selection colours, square and flush with its place.
        const WidgetLook look =
            selected ? WidgetLook{ui.palette.selection_fill, ui.palette.selection_stroke, 0, 0, ui.palette.text}
                     : widget_look(ui.palette, widget_state(!is_disabled(), button.hovered, button.held),
                                   WidgetKind::PushButton);
        ImDrawList& draw = *ImGui::GetWindowDrawList();
        paint_frame(draw, ui, button.rect.Min, button.rect.Max, look);
        const ImVec2 image_min = button.rect.Min + padding;
        draw.AddImage(texture, image_min, image_min + image_size);
    }
    show_focus(ui, turn, button.rect.Min, button.rect.Max);
    note_item(id, AccessibleRole::Preview, {.enabled = !is_disabled(), .checked = selected, .focused = turn.focused});
    return button.clicked || turn.pressed;
}

void busy_spinner(const UiContext& ui)
{
    const float side = ui.pt(metrics::interact_size.y);
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const ImRect rect(window->DC.CursorPos, window->DC.CursorPos + ImVec2(side, side));
    ImGui::ItemSize(rect.GetSize(), -1.0f);
    if (!ImGui::ItemAdd(rect, 0))
        return;

    // An arc that turns once a second and breathes between nothing and 240 degrees.
    const double time = ImGui::GetTime();
    const float start = static_cast<float>(time * 2 * IM_PI);
    const float end = start + static_cast<float>(240.0 * IM_PI / 180.0 * std::sin(time));
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    draw.PathArcTo(rect.GetCenter(), side / 2 - ui.pt(2), start, end, 20);
    draw.PathStroke(ImGui::GetColorU32(ui.palette.spinner), 0, ui.pt(3));
    note_item("##installing", AccessibleRole::Busy);
}

} // namespace brisvane
