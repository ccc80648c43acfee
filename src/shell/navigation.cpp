#include "shell/navigation.hpp"

namespace brisvane {

void draw_navigation_bar(SetupApp&, UiContext&) {}

} // namespace brisvane
