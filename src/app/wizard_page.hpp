#pragma once
#include <cstdint>

namespace brisvane {

// The eight pages in display order; navigation moves one step or jumps to Ready or Install.
enum class WizardPage : std::uint8_t {
    Welcome = 0,
    License = 1,
    Location = 2,
    Appearance = 3,
    Protection = 4,
    Startup = 5,
    Ready = 6,
    Install = 7,
};

} // namespace brisvane
