#pragma once
#include <optional>

#include "core/system_colours.hpp"

namespace brisvane::win {

// The system colours while Windows' high-contrast mode is on
// (SPI_GETHIGHCONTRAST reports HCF_HIGHCONTRASTON); nothing while it is off
// or when the system cannot tell, in which case the setup's own colours stand.
std::optional<SystemColours> high_contrast_colours();

// The current system colours, whether or not high contrast is on.
SystemColours system_colours();

} // namespace brisvane::win
