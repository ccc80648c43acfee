#pragma once
#include <array>
#include <string>

#include "core/choices.hpp"

namespace brisvane {

struct SetupApp;

// "Follow Windows", "Light" or "Dark": how the Ready page names a theme.
const char* theme_display_name(ThemePreference theme);

// Days without leading zeros, the other units with at least two digits:
// "0d 00h 05m 00s".
std::string format_lifetime(const ClipboardLifetime& lifetime);

// The five lines of the Ready page, formatted afresh from the choices.
std::array<std::string, 5> summary_lines(const SetupApp& app);

} // namespace brisvane
