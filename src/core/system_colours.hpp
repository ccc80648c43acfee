#pragma once
#include <cstdint>

namespace brisvane {

// One colour as Windows reports it, without alpha.
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    bool operator==(const Rgb&) const = default;
};

// The system colours a high-contrast scheme sets, the ones the setup draws
// with while such a scheme is on (GetSysColor's COLOR_... of the same names).
struct SystemColours {
    Rgb window;         // background of pages and fields
    Rgb window_text;    // text on it
    Rgb button_face;    // background of push buttons
    Rgb button_text;    // text on them
    Rgb highlight;      // selection, hovered and pressed controls
    Rgb highlight_text; // text on the highlight
    Rgb gray_text;      // text of things that cannot be used

    bool operator==(const SystemColours&) const = default;
};

} // namespace brisvane
