#pragma once
#include "app/setup_app.hpp"
#include "ui/ui_context.hpp"

namespace brisvane {

// The body of the current page, drawn into the page area.
void draw_page_body(SetupApp& app, UiContext& ui);

} // namespace brisvane
