#pragma once
#include "shell/setup_app.hpp"
#include "shell/ui_context.hpp"

namespace brisvane {

// The body of the current page, drawn into the page area.
void draw_page_body(SetupApp& app, UiContext& ui);

} // namespace brisvane
