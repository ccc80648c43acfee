#pragma once
#include "ui/ui_context.hpp"

namespace brisvane {

// The license as it stands, Markdown marks and all, wrapped at the width of a
// scroll area that grows with it up to 410 points and then scrolls vertically.
void draw_license_viewer(const UiContext& ui);

} // namespace brisvane
