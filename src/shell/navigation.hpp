#pragma once
#include "shell/setup_app.hpp"
#include "shell/ui_context.hpp"

namespace brisvane {

// The buttons of the navigation bar for the current page and outcome, and their actions.
void draw_navigation_bar(SetupApp& app, UiContext& ui);

} // namespace brisvane
