#pragma once
#include <cstdint>

#include "ui/ui_context.hpp"

namespace brisvane {

// A field holding a whole count from 0 to `largest`, shown as a number.
// - Drag it: one unit per `points_per_unit` points of pointer travel,
//   counted from the point where the button went down.
// - Click it (press and release without a unit's travel): it becomes a text
//   entry that takes digits only; what is typed is the count, held to the range.
// - Mouse wheel while the pointer is over it, Up/Down while it has the
//   focus (also while typing): one unit per notch or key press.
// `id` ("##name") is not shown. True when the count changed.
bool count_field(const UiContext& ui, const char* id, std::uint32_t& value, std::uint32_t largest,
                 float points_per_unit);

} // namespace brisvane
