#include "ui/item_log.hpp"

#include <imgui_internal.h>

namespace brisvane {

void attach_item_log(ItemLog* log) { ImGui::GetCurrentContext()->TestEngine = log; }

void note_item(std::string_view label, bool enabled, bool checked)
{
    auto* log = static_cast<ItemLog*>(ImGui::GetCurrentContext()->TestEngine);
    if (log == nullptr)
        return;
    log->items.push_back({std::string(label), ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), enabled, checked});
}

} // namespace brisvane
