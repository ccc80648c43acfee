#include "pages/license_viewer.hpp"

#include <algorithm>
#include <string_view>

#include "ui/item_log.hpp"
#include "payload/payload.hpp"

namespace brisvane {
namespace {

constexpr float max_height = 410.0f;

} // namespace

void draw_license_viewer(const UiContext& ui)
{
    const std::string_view text = payload::license_text();
    const float width = ImGui::GetContentRegionAvail().x;
    // A text that fits at full width needs no scroll bar; one that does not
    // fill the area anyway, whatever the scroll bar takes from its width.
    const float content_height = ImGui::CalcTextSize(text.data(), text.data() + text.size(), false, width).y;
    const float height = std::min(content_height, ui.pt(max_height));

    ImGui::BeginChild("##license", {width, height}, false, ImGuiWindowFlags_NoSavedSettings);
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    note_item(text);
    ImGui::EndChild();
    note_item("##license");
}

} // namespace brisvane
