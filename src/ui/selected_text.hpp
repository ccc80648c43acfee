#pragma once
#include <imgui.h>

#include "ui/palette.hpp"

namespace brisvane {

// Paints the selected part of the single-line text field just drawn (id
// `id`, the last item) again: the selection fill with its text in the
// palette's selection text colour. Dear ImGui 1.86 draws selected text in the
// field's own text colour, which is unreadable on a dark selection fill.
// Does nothing while the field is not being edited or nothing is selected.
void repaint_selected_text(const Palette& palette, ImGuiID id);

} // namespace brisvane
