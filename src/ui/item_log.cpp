/*
 * Records the items a frame draws and turns the record into a description for screen readers. The
 * log hangs on the current Dear ImGui context, and note_item adds to it, or does nothing while
 * none is attached. describe_items then converts the log in drawing order and gives the announced
 * texts to the item where the focus starts, as its description.
 */
#include "ui/item_log.hpp"

#include <algorithm>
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

// An empty string means the item has no action, as with a read-only field or a plain text.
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

std::string keyboard_shortcut(char access_key)
{
    if (access_key == 0)
        return {};
    // Only a to z are raised, so 'n' gives "Alt+N" and a digit stays as it is.
    const char letter = access_key >= 'a' && access_key <= 'z' ? static_cast<char>(access_key - 'a' + 'A') : access_key;
    return std::string("Alt+") + letter;
}

// Where a page's focus starts, as the keyboard focus picks it: its default
// button, or else the first control that is not a field.
const LoggedItem* first_focus(const ItemLog& log)
{
    // Text and count fields fall under the default case, so a page with nothing but fields has no
    // starting item.
    const auto takes_focus = [](const LoggedItem& item) {
        switch (item.role) {
        case AccessibleRole::PushButton:
        case AccessibleRole::CheckBox:
        case AccessibleRole::RadioButton:
        case AccessibleRole::Preview:
        case AccessibleRole::Document:
            return item.enabled;
        default:
            return false;
        }
    };
    // An enabled default item wins wherever it stands in the log, even after other controls that
    // could take the focus.
    const auto by_default = std::find_if(log.items.begin(), log.items.end(),
                                         [](const LoggedItem& item) { return item.is_default && item.enabled; });
    if (by_default != log.items.end())
        return &*by_default;
    const auto first = std::find_if(log.items.begin(), log.items.end(), takes_focus);
    return first == log.items.end() ? nullptr : &*first;
}

// The page's announced texts, one after the other.
std::string announcement(const ItemLog& log)
{
    std::string text;
    for (const LoggedItem& item : log.items) {
        if (!item.announced || item.label.empty())
            continue;
        if (!text.empty())
            text += ' ';
        // A heading "Ready" followed by the text "Press Install." is read as "Ready. Press
        // Install."
        text += item.label;
        // Sentences run on; a heading without a stop of its own gets one.
        if (item.role == AccessibleRole::Heading && item.label.back() != '.')
            text += '.';
    }
    return text;
}

// Rounds to the nearest pixel instead of cutting off, also left of or above zero: 10.6 becomes 11
// and -3.6 becomes -4.
int pixel(float coordinate) { return static_cast<int>(std::lround(coordinate)); }

} // namespace

// Dear ImGui's TestEngine pointer serves as the slot for the log, so each context has its own. The
// context does not own the log.
void attach_item_log(ItemLog* log) { ImGui::GetCurrentContext()->TestEngine = log; }

ItemLog* attached_item_log() { return static_cast<ItemLog*>(ImGui::GetCurrentContext()->TestEngine); }

AnnouncedText::AnnouncedText()
{
    if (ItemLog* log = attached_item_log())
        log->announcing = true;
}

AnnouncedText::~AnnouncedText()
{
    if (ItemLog* log = attached_item_log())
        log->announcing = false;
}

void note_item(std::string_view label, AccessibleRole role, const ItemFacts& facts)
{
    auto* log = static_cast<ItemLog*>(ImGui::GetCurrentContext()->TestEngine);
    if (log == nullptr)
        return;
    LoggedItem item;
    item.label = label;
    // The rectangle, the id and the visibility are those of Dear ImGui's last item, so note_item
    // has to be called before another item is added.
    item.min = ImGui::GetItemRectMin();
    item.max = ImGui::GetItemRectMax();
    item.enabled = facts.enabled;
    item.checked = facts.checked;
    item.role = role;
    // Plain texts have no id in Dear ImGui; a hash of the label stands in, which stays the same
    // from frame to frame while the text does.
    item.id = ImGui::GetItemID() != 0 ? ImGui::GetItemID() : ImHashStr(label.data(), label.size());
    item.focused = facts.focused;
    item.read_only = facts.read_only;
    item.value = facts.value;
    item.access_key = facts.access_key;
    item.is_default = facts.is_default;
    item.offscreen = !ImGui::IsItemVisible();
    // Controls drawn while an AnnouncedText lives are logged as usual, but their labels are not
    // announced.
    item.announced = log->announcing && (role == AccessibleRole::Text || role == AccessibleRole::Heading);
    log->items.push_back(std::move(item));
}

AccessibleFrame describe_items(const ItemLog& log)
{
    AccessibleFrame frame;
    frame.items.reserve(log.items.size());
    // This points into log.items, and the loop below finds the item again by its address, so it
    // has to go over the entries by reference. With no starting item the announcement is not built
    // at all.
    const LoggedItem* told = first_focus(log);
    const std::string outcome = told ? announcement(log) : std::string();
    for (const LoggedItem& logged : log.items) {
        AccessibleItem item;
        item.id = logged.id;
        item.role = logged.role;
        item.name = spoken_name(logged.label);
        item.value = logged.value;
        // A disabled item offers no action, whatever its role.
        item.default_action = logged.enabled ? default_action(logged) : "";
        item.left = pixel(logged.min.x);
        item.top = pixel(logged.min.y);
        item.right = pixel(logged.max.x);
        item.bottom = pixel(logged.max.y);
        item.enabled = logged.enabled;
        item.checked = logged.checked;
        item.focused = logged.focused;
        item.read_only = logged.read_only;
        item.offscreen = logged.offscreen;
        item.keyboard_shortcut = keyboard_shortcut(logged.access_key);
        if (&logged == told)
            item.description = outcome;
        frame.items.push_back(std::move(item));
    }
    return frame;
}

} // namespace brisvane
