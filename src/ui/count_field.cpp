#define IMGUI_DEFINE_MATH_OPERATORS // ImVec2 arithmetic from imgui_internal.h
#include "ui/count_field.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include <imgui_internal.h>

#include "core/counts.hpp"
#include "ui/item_log.hpp"
#include "ui/selected_text.hpp"
#include "ui/theme.hpp"
#include "ui/widget_look.hpp"

namespace brisvane {
namespace {

struct Shown {
    char text[16];
};

Shown shown(std::uint32_t value)
{
    Shown result{};
    std::snprintf(result.text, sizeof result.text, "%u", static_cast<unsigned>(value));
    return result;
}

// What the text entry's callback works with while the user types.
struct Entry {
    std::uint32_t value;
    std::uint32_t largest;
};

// Digits only, so "+5" is 5 and never an operation on the count; Up and Down
// step what is typed and put the result in its place.
int filter_and_step(ImGuiInputTextCallbackData* data)
{
    const Entry& entry = *static_cast<const Entry*>(data->UserData);
    if (data->EventFlag == ImGuiInputTextFlags_CallbackCharFilter)
        return data->EventChar >= '0' && data->EventChar <= '9' ? 0 : 1;
    if (data->EventFlag == ImGuiInputTextFlags_CallbackHistory) {
        const std::uint32_t typed =
            typed_count({data->Buf, static_cast<std::size_t>(data->BufTextLen)}, entry.largest).value_or(entry.value);
        const Shown stepped = shown(stepped_count(typed, data->EventKey == ImGuiKey_UpArrow ? 1 : -1, entry.largest));
        data->DeleteChars(0, data->BufTextLen);
        data->InsertChars(0, stepped.text);
        data->SelectAll();
    }
    return 0;
}

// The text entry in the field's place, as Dear ImGui's own drag fields open
// one (TempInputText), with the callback that keeps it to digits.
bool edit_as_text(const char* id_text, ImGuiID id, const ImRect& frame, std::uint32_t& value, std::uint32_t largest)
{
    ImGuiContext& g = *ImGui::GetCurrentContext();
    const bool opening = g.TempInputId != id;
    if (opening)
        ImGui::ClearActiveID(); // the entry takes the active id back from the drag
    g.CurrentWindow->DC.CursorPos = frame.Min;
    Shown text = shown(value);
    Entry entry{value, largest};
    ImGuiInputTextFlags flags = ImGuiInputTextFlags_AutoSelectAll | ImGuiInputTextFlags_CallbackCharFilter |
                                ImGuiInputTextFlags_CallbackHistory;
    flags |= ImGuiInputTextFlags_NoMarkEdited; // the field marks itself when the count changes
    flags |= ImGuiInputTextFlags_MergedItem;   // laid out and hovered as the field already was
    const bool edited =
        ImGui::InputTextEx(id_text, nullptr, text.text, sizeof text.text, frame.GetSize(), flags, filter_and_step, &entry);
    if (opening && g.ActiveId == id)
        g.TempInputId = id;
    if (!edited)
        return false;
    if (const std::optional<std::uint32_t> typed = typed_count(text.text, largest))
        value = *typed;
    return true;
}

int wheel_steps(float notches)
{
    // A smooth wheel sends parts of a notch; each event still moves one unit.
    if (notches > 0)
        return std::max(1, static_cast<int>(std::lround(notches)));
    return std::min(-1, static_cast<int>(std::lround(notches)));
}

} // namespace

bool count_field(const UiContext& ui, const char* id_text, std::uint32_t& value, std::uint32_t largest,
                 float points_per_unit)
{
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (window->SkipItems)
        return false;
    ImGuiContext& g = *ImGui::GetCurrentContext();
    ImGuiIO& io = g.IO;
    const ImGuiID id = window->GetID(id_text);

    const ImVec2 padding = ui.pt(metrics::button_padding.x, metrics::button_padding.y);
    const float width =
        std::max(ImGui::CalcTextSize(shown(value).text).x + 2 * padding.x, ui.pt(metrics::interact_size.x));
    const ImRect frame(window->DC.CursorPos,
                       window->DC.CursorPos + ImVec2(width, g.FontSize + 2 * g.Style.FramePadding.y));
    ImGui::ItemSize(frame, g.Style.FramePadding.y);
    const FocusTurn turn = ui.focus.take_turn(id, FocusKind::CountField, true);
    if (!ImGui::ItemAdd(frame, id, &frame, ImGuiItemFlags_Inputable)) {
        // Out of sight: scrolled into view now, opened for typing once it is.
        show_focus(ui, turn, frame.Min, frame.Max);
        if (turn.start_editing)
            ui.focus.arrive_again(id);
        note_item(id_text, AccessibleRole::CountField, {.focused = turn.focused, .value = shown(value).text});
        return false;
    }
    const bool hovered = ImGui::ItemHoverable(frame, id);
    ImGui::SetItemUsingMouseWheel(); // the wheel steps the count; nothing scrolls under it
    const std::uint32_t before = value;
    ImGuiStorage& storage = *ImGui::GetStateStorage(); // the count when the drag began

    bool typing = ImGui::TempInputIsActive(id);
    if (!typing) {
        if (hovered && io.MouseClicked[0]) {
            ImGui::SetActiveID(id, window);
            ImGui::SetFocusID(id, window);
            ImGui::FocusWindow(window);
            ui.focus.focus(id);
            storage.SetInt(id, static_cast<int>(value));
        }
        bool open_entry = turn.start_editing || g.NavActivateId == id || g.NavActivateInputId == id;
        if (g.ActiveId == id && g.ActiveIdSource == ImGuiInputSource_Mouse) {
            const auto start = static_cast<std::uint32_t>(storage.GetInt(id, static_cast<int>(value)));
            if (io.MouseDown[0]) {
                value = dragged_count(start, (io.MousePos.x - io.MouseClickedPos[0].x) / ui.scale, points_per_unit,
                                      largest);
            } else {
                // Released within a unit's travel: a click, which opens the text entry.
                const bool click = !ImGui::IsMouseDragPastThreshold(0, ui.pt(points_per_unit));
                ImGui::ClearActiveID();
                open_entry = open_entry || (click && hovered);
            }
        }
        if (open_entry) {
            g.NavActivateId = g.NavActivateInputId = id;
            g.NavActivateFlags = ImGuiActivateFlags_PreferInput;
            typing = true;
        }
    }
    const bool dragging = g.ActiveId == id && !typing;
    if (!typing && !dragging) {
        if (hovered && io.MouseWheel != 0)
            value = stepped_count(value, wheel_steps(io.MouseWheel), largest);
        if (turn.focused) {
            if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_UpArrow)))
                value = stepped_count(value, 1, largest);
            if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_DownArrow)))
                value = stepped_count(value, -1, largest);
        }
    }

    ImDrawList& draw = *window->DrawList;
    if (typing) {
        paint_frame(draw, ui, frame.Min, frame.Max, text_field_look(ui.palette, hovered, true));
        ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(0, 0, 0, 0));
        ImGui::PushStyleColor(ImGuiCol_Text, ui.palette.field_text);
        edit_as_text(id_text, id, frame, value, largest);
        ImGui::PopStyleColor(2);
        repaint_selected_text(ui.palette, id);
    } else {
        WidgetLook look = widget_look(ui.palette, widget_state(true, hovered, dragging), WidgetKind::PushButton);
        if (look.outline == 0)
            look.outline = ui.palette.control_outline; // a field, not a button: its edge shows it
        paint_frame(draw, ui, frame.Min, frame.Max, look);
        const Shown text = shown(value);
        const ImVec2 size = ImGui::CalcTextSize(text.text);
        draw.AddText(frame.GetCenter() - size * 0.5f, look.text, text.text);
        if (hovered)
            ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeEW);
    }
    show_focus(ui, turn, frame.Min, frame.Max);
    const Shown now = shown(value);
    note_item(id_text, AccessibleRole::CountField, {.focused = turn.focused, .value = now.text});

    if (value == before)
        return false;
    ImGui::MarkItemEdited(id);
    return true;
}

} // namespace brisvane
