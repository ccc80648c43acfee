#pragma once
#include <string>

#include "ui/ui_context.hpp"

namespace brisvane {

// The folder text field (280 points, or what the row has left) with
// "Browse..." to its right, which opens the system's folder picker there.
void draw_location_row(const UiContext& ui, std::string& install_folder);

// "Restore Default": puts the proposed folder back, whatever the field holds.
void draw_restore_default_button(const UiContext& ui, std::string& install_folder);

} // namespace brisvane
