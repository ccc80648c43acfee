#pragma once
#include <cstdint>

#include "core/choices.hpp"
#include "ui/ui_context.hpp"

namespace brisvane {

// Days, hours, minutes and seconds side by side, each a caption above a drag field.
void draw_lifetime_editor(const UiContext& ui, ClipboardLifetime& lifetime);

// One unit: drag by 0.25 per point, click to type digits, or step by one with
// the wheel or Up/Down; the count stays a whole number from 0 to `largest`.
void draw_lifetime_unit(const UiContext& ui, const char* caption, std::uint32_t& value, std::uint32_t largest);

} // namespace brisvane
