#include "pages/page_body.hpp"

namespace brisvane {

void draw_page_body(SetupApp&, UiContext&) {}

} // namespace brisvane
