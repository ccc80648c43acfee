#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace brisvane {

// Rules of a field that holds a whole count from 0 to `largest`.

// The count typed as `text`: its digits read as a plain number (no signs,
// no arithmetic), held to the range. Nothing for text that is empty or holds
// anything but digits: the field then keeps its value.
std::optional<std::uint32_t> typed_count(std::string_view text, std::uint32_t largest);

// `value` moved by `steps` (negative: down), held to the range.
std::uint32_t stepped_count(std::uint32_t value, std::int64_t steps, std::uint32_t largest);

// The count a drag gives that started at `start` and has travelled `points`
// (negative: to the left) at one unit per `points_per_unit`: whole units only,
// counted from the first point of the drag, held to the range.
std::uint32_t dragged_count(std::uint32_t start, double points, double points_per_unit, std::uint32_t largest);

} // namespace brisvane
