#include "ui/item_log.hpp"

#include <cmath>

#include <imgui_internal.h>

namespace brisvane {
namespace {

// "##install folder" is read as "Install folder".
std::string spoken_name(std::string_view label)
{
    std::string name(label.substr(label.starts_with("##") ? 2 : 0));
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z')
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

std::string default_action(const LoggedItem& item)
{
    switch (item.role) {
    case AccessibleRole::PushButton:
        return "Press";
    case AccessibleRole::CheckBox:
        return item.checked ? "Uncheck" : "Check";
    case AccessibleRole::RadioButton:
    case AccessibleRole::Preview:
        return "Select";
    case AccessibleRole::TextField:
    case AccessibleRole::CountField:
        return item.read_only ? "" : "Edit";
    default:
        return "";
    }
}

int pixel(float coordinate) { return static_cast<int>(std::lround(coordinate)); }

} // namespace

void attach_item_log(ItemLog* log) { ImGui::GetCurrentContext()->TestEngine = log; }

ItemLog* attached_item_log() { return static_cast<ItemLog*>(ImGui::GetCurrentContext()->TestEngine); }

void note_item(std::string_view label, AccessibleRole role, const ItemFacts& facts)
{
    auto* log = static_cast<ItemLog*>(ImGui::GetCurrentContext()->TestEngine);
    if (log == nullptr)
        return;
    LoggedItem item;
    item.label = label;
    item.min = ImGui::GetItemRectMin();
    item.max = ImGui::GetItemRectMax();
    item.enabled = facts.enabled;
    item.checked = facts.checked;
    item.role = role;
    item.id = ImGui::GetItemID() != 0 ? ImGui::GetItemID() : ImHashStr(label.data(), label.size());
    item.focused = facts.focused;
    item.read_only = facts.read_only;
    item.value = facts.value;
    log->items.push_back(std::move(item));
}

AccessibleFrame describe_items(const ItemLog& log)
{
    AccessibleFrame frame;
    frame.items.reserve(log.items.size());
    for (const LoggedItem& logged : log.items) {
        AccessibleItem item;
        item.id = logged.id;
        item.role = logged.role;
        item.name = spoken_name(logged.label);
        item.value = logged.value;
        item.default_action = logged.enabled ? default_action(logged) : "";
        item.left = pixel(logged.min.x);
        item.top = pixel(logged.min.y);
        item.right = pixel(logged.max.x);
        item.bottom = pixel(logged.max.y);
        item.enabled = logged.enabled;
        item.checked = logged.checked;
        item.focused = logged.focused;
        item.read_only = logged.read_only;
        frame.items.push_back(std::move(item));
    }
    return frame;
}

} // namespace brisvane
