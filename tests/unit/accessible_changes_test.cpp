/*
 * Checks the comparison of two frames of accessible items that yields the list of changes to
 * announce. Each case starts from a small page built by the helpers, edits a copy and compares the
 * resulting vector whole, so the order of the changes counts as well as their content. Items are
 * matched by id, while a change names the item by its place in the new frame.
 */
#include <gtest/gtest.h>

#include "core/accessible_changes.hpp"

namespace brisvane {

// How a failed comparison shows a change (found by argument-dependent lookup).
void PrintTo(const AccessibleChange& change, std::ostream* out)
{
    *out << "{" << static_cast<int>(change.kind) << ", " << change.child << "}";
}

namespace {

using Kind = AccessibleChangeKind;

AccessibleItem item(std::uint32_t id, std::string name = "item")
{
    AccessibleItem made;
    made.id = id;
    made.role = AccessibleRole::PushButton;
    made.name = std::move(name);
    return made;
}

// Three items with ids 1 to 3 in order, so id and child number agree until a case reorders them.
// The focus is on child 2, which is why cases with a reorder also expect a Focus change.
AccessibleFrame page()
{
    AccessibleFrame frame;
    frame.items = {item(1, "heading"), item(2, "box"), item(3, "Next")};
    frame.items[1].focused = true;
    return frame;
}

struct Case {
    const char* what;
    AccessibleFrame before, after;
    std::vector<AccessibleChange> expected;
};

// Takes a plain function pointer, so the lambdas passed in must not capture anything. Each call
// edits a fresh page, and no case sees another's edits.
AccessibleFrame changed(void (*change)(AccessibleFrame&))
{
    AccessibleFrame frame = page();
    change(frame);
    return frame;
}

// Child numbers count from 1, and 0 goes with Reorder, which concerns the list as a whole. A
// Reorder comes first and is followed by the focused item again, even if its number stayed the
// same, as in the swap of items 0 and 2.
TEST(AccessibleChanges, EachDifferenceBetweenTwoFramesIsOneChangeOfTheNewFrame)
{
    const Case cases[] = {
        {"nothing drawn twice", {}, {}, {}},
        {"the same page twice", page(), page(), {}},
        {"the first page", {}, page(), {{Kind::Reorder, 0}, {Kind::Focus, 2}}},
        {"the last page gone", page(), {}, {{Kind::Reorder, 0}}},
        {"a button disabled", page(), changed([](AccessibleFrame& f) { f.items[2].enabled = false; }),
         {{Kind::State, 3}}},
        {"a box ticked", page(), changed([](AccessibleFrame& f) { f.items[1].checked = true; }), {{Kind::State, 2}}},
        {"a field made read-only", page(), changed([](AccessibleFrame& f) { f.items[0].read_only = true; }),
         {{Kind::State, 1}}},
        {"a caption and a value", page(),
         changed([](AccessibleFrame& f) {
             f.items[2].name = "Install";
             f.items[0].value = "30";
         }),
         {{Kind::Value, 1}, {Kind::Name, 3}}},
        {"the focus moved", page(),
         changed([](AccessibleFrame& f) {
             // The flag belongs to each item, so both must be edited. Only the item that gains the
             // focus is reported.
             f.items[1].focused = false;
             f.items[2].focused = true;
         }),
         {{Kind::Focus, 3}}},
        {"the focus left every item", page(), changed([](AccessibleFrame& f) { f.items[1].focused = false; }), {}},
        {"a moved item only changes its place", page(),
         changed([](AccessibleFrame& f) { f.items[1].left = 40; }), {}},
        {"the same items in another order", page(),
         changed([](AccessibleFrame& f) { std::swap(f.items[0], f.items[2]); }),
         {{Kind::Reorder, 0}, {Kind::Focus, 2}}},
        {"an item added, a kept one ticked", page(),
         changed([](AccessibleFrame& f) {
             // The insertion moves id 2 from index 1 to index 2, so the next line ticks the kept
             // box. Its changes are expected under its new child number, 3.
             f.items.insert(f.items.begin(), item(9, "new"));
             f.items[2].checked = true;
         }),
         {{Kind::Reorder, 0}, {Kind::State, 3}, {Kind::Focus, 3}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(accessible_changes(c.before, c.after), c.expected) << c.what;
}

} // namespace
} // namespace brisvane
