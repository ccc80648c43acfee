#pragma once
#include <cstddef>
#include <vector>

#include "core/accessible_item.hpp"

namespace brisvane {

// What a screen reader is told changed between two frames.
enum class AccessibleChangeKind {
    Reorder, // the set or order of items is new (another page): read the children again
    Focus,   // the keyboard focus is on another item
    State,   // an item was enabled or disabled, ticked or cleared, made read-only or editable
    Name,    // an item's caption changed
    Value,   // a field's text or a count changed
};

struct AccessibleChange {
    AccessibleChangeKind kind;
    std::size_t child = 0; // 1-based position of the item in the new frame; 0: the whole client area

    bool operator==(const AccessibleChange&) const = default;
};

// The changes from `before` to `after`, items matched by id: first Reorder
// when the sequence of ids differs, then per item of `after` that was in
// `before` its State, Name and Value changes in drawing order, and last Focus
// when another item (or, after a Reorder, any item) has the focus, so that a
// reader that rereads the children first speaks the focused item of the new page.
std::vector<AccessibleChange> accessible_changes(const AccessibleFrame& before, const AccessibleFrame& after);

} // namespace brisvane
