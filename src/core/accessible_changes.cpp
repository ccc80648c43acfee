#include "core/accessible_changes.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace brisvane {
namespace {

bool same_ids(const AccessibleFrame& before, const AccessibleFrame& after)
{
    return std::equal(before.items.begin(), before.items.end(), after.items.begin(), after.items.end(),
                      [](const AccessibleItem& a, const AccessibleItem& b) { return a.id == b.id; });
}

std::optional<std::uint32_t> focused_id(const AccessibleFrame& frame)
{
    const auto focused = std::find_if(frame.items.begin(), frame.items.end(),
                                      [](const AccessibleItem& item) { return item.focused; });
    if (focused == frame.items.end())
        return std::nullopt;
    return focused->id;
}

} // namespace

std::vector<AccessibleChange> accessible_changes(const AccessibleFrame& before, const AccessibleFrame& after)
{
    std::vector<AccessibleChange> changes;
    const bool reordered = !same_ids(before, after);
    if (reordered)
        changes.push_back({AccessibleChangeKind::Reorder, 0});

    std::unordered_map<std::uint32_t, const AccessibleItem*> earlier;
    earlier.reserve(before.items.size());
    for (const AccessibleItem& item : before.items)
        earlier.emplace(item.id, &item);

    std::optional<std::size_t> focused_child;
    for (std::size_t index = 0; index < after.items.size(); ++index) {
        const AccessibleItem& item = after.items[index];
        const std::size_t child = index + 1;
        if (item.focused && !focused_child)
            focused_child = child;
        const auto found = earlier.find(item.id);
        if (found == earlier.end())
            continue;
        const AccessibleItem& old = *found->second;
        if (old.enabled != item.enabled || old.checked != item.checked || old.read_only != item.read_only)
            changes.push_back({AccessibleChangeKind::State, child});
        if (old.name != item.name)
            changes.push_back({AccessibleChangeKind::Name, child});
        if (old.value != item.value)
            changes.push_back({AccessibleChangeKind::Value, child});
    }
    if (focused_child && (reordered || focused_id(before) != focused_id(after)))
        changes.push_back({AccessibleChangeKind::Focus, *focused_child});
    return changes;
}

} // namespace brisvane
