#pragma once
#include <future>

#include "ui/ui_fonts.hpp"

namespace brisvane {

// The fonts, built on a thread of their own while the window is made, for
// the scale the window will most likely have. Dear ImGui counts allocations
// in its current context, unguarded: take() must come before any context
// exists, and no context may exist while this is alive and not taken.
class FontsInBuilding {
public:
    explicit FontsInBuilding(float expected_scale);
    FontsInBuilding(const FontsInBuilding&) = delete;
    FontsInBuilding& operator=(const FontsInBuilding&) = delete;

    // The fonts for `scale`: those of the thread when it was the expected
    // one, else built here (the window opened on a monitor of another DPI).
    // Once only. Where no thread could be had, they are built here too.
    BuiltFonts take(float scale);

private:
    float expected_scale_;
    std::future<BuiltFonts> building_;
};

} // namespace brisvane
