#include "pages/license_viewer.hpp"

#include <algorithm>
#include <string_view>

#include "ui/item_log.hpp"
#include "ui/widget_look.hpp"
#include "payload/payload.hpp"

namespace brisvane {
namespace {

constexpr float max_height = 410.0f;

bool key_pressed(ImGuiKey key) { return ImGui::IsKeyPressed(ImGui::GetKeyIndex(key)); }

// The keys that move through a text: a line with the arrows, a page less a
// line with Page Up and Page Down, to either end with Home and End.
void scroll_by_keys()
{
    const float line = ImGui::GetTextLineHeightWithSpacing();
    const float page = std::max(line, ImGui::GetWindowHeight() - line);
    float scroll = ImGui::GetScrollY();
    if (key_pressed(ImGuiKey_UpArrow))
        scroll -= line;
    if (key_pressed(ImGuiKey_DownArrow))
        scroll += line;
    if (key_pressed(ImGuiKey_PageUp))
        scroll -= page;
    if (key_pressed(ImGuiKey_PageDown))
        scroll += page;
    if (key_pressed(ImGuiKey_Home))
        scroll = 0;
    if (key_pressed(ImGuiKey_End))
        scroll = ImGui::GetScrollMaxY();
    if (scroll != ImGui::GetScrollY())
        ImGui::SetScrollY(std::clamp(scroll, 0.0f, ImGui::GetScrollMaxY()));
}

} // namespace

void draw_license_viewer(const UiContext& ui)
{
    const std::string_view text = payload::license_text();
    const float width = ImGui::GetContentRegionAvail().x;
    // A text that fits at full width needs no scroll bar; one that does not
    // fill the area anyway, whatever the scroll bar takes from its width.
    const float content_height = ImGui::CalcTextSize(text.data(), text.data() + text.size(), false, width).y;
    const float height = std::min(content_height, ui.pt(max_height));

    const ImGuiID id = ImGui::GetID("##license"); // the id the area has as an item of the page
    const FocusTurn turn = ui.focus.take_turn(id, FocusKind::ScrollArea, true);
    ImGui::BeginChild("##license", {width, height}, false, ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNavInputs);
    if (ImGui::IsWindowHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Left))
        ui.focus.focus(id);
    if (turn.focused)
        scroll_by_keys();
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    note_item(text);
    ImGui::EndChild();
    show_focus(ui, turn, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    note_item("##license", AccessibleRole::Document,
              {.focused = turn.focused, .read_only = true});
}

} // namespace brisvane
