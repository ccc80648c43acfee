#pragma once
#include <string_view>

#include "app/setup_app.hpp"
#include "ui/ui_context.hpp"

namespace brisvane {

// The buttons of the navigation bar for the current page and outcome, and their actions.
void draw_navigation_bar(SetupApp& app, UiContext& ui);

// "Install": hands a copy of the choices to a new worker and moves to the last page.
void start_install(SetupApp& app);

// "Finish": starts the product if the box is ticked, then closes the window.
void finish_setup(SetupApp& app, UiContext& ui);

// Hands the installed brisvane.exe (its full path, UTF-8) to Explorer, which
// starts it. Whether that works is not reported: the setup closes either way.
void launch_product(std::string_view executable);

} // namespace brisvane
