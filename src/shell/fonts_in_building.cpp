#include "shell/fonts_in_building.hpp"

#include <system_error>

namespace brisvane {

FontsInBuilding::FontsInBuilding(float expected_scale) : expected_scale_(expected_scale)
{
    // At normal priority: the window's thread waits for this one before its
    // first frame, and a lowered thread on a busy machine could keep it
    // waiting (under Wine, lowering it measured no different).
    try {
        building_ = std::async(std::launch::async, build_ui_fonts, expected_scale);
    } catch (const std::system_error&) {
    }
}

BuiltFonts FontsInBuilding::take(float scale)
{
    if (building_.valid()) {
        BuiltFonts built = building_.get();
        if (scale == expected_scale_)
            return built;
    }
    return build_ui_fonts(scale);
}

} // namespace brisvane
