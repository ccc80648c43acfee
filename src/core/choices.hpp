#pragma once
#include <cstdint>

namespace brisvane {

// The auto-clear countdown, one count per unit as the lifetime editor leaves it.
struct ClipboardLifetime {
    std::uint32_t days = 0;
    std::uint32_t hours = 0;
    std::uint32_t minutes = 5;
    std::uint32_t seconds = 0;

    bool operator==(const ClipboardLifetime&) const = default;
};

// Appearance of the installed product; never changes the setup's own colours.
enum class ThemePreference : std::uint8_t { System = 0, Light = 1, Dark = 2 };

// Set by the build from the same number as the package's ProductVersion and
// the version record, so the three can never disagree.
#ifndef BRISVANE_BUILD_NUMBER_TEXT
#error "the build defines BRISVANE_BUILD_NUMBER_TEXT"
#endif
inline constexpr const char* BUILD_NUMBER = BRISVANE_BUILD_NUMBER_TEXT;

} // namespace brisvane
