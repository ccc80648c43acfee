#include "shell/fonts_in_building.hpp"

#include <system_error>

#include "win/thread_priority.hpp"

namespace brisvane {

FontsInBuilding::FontsInBuilding(float expected_scale) : expected_scale_(expected_scale)
{
    try {
        // At the lowest priority: the window's creation mostly waits for
        // processes that need the processor then (the display's, and
        // under Wine its server), which Windows lets go first.
        building_ = std::async(std::launch::async, [expected_scale] {
            win::LoweredThreadPriority lowered;
            return build_ui_fonts(expected_scale);
        });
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
