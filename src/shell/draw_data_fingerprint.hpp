#pragma once
#include <cstdint>

#include <imgui.h>

namespace brisvane {

// A fingerprint of everything a frame would put on screen: display size,
// vertices, indices and draw commands. Two frames with the same fingerprint
// look the same, so the second need not be rendered and presented, which is
// most of the cost of redrawing an idle page seven times a second.
std::uint64_t draw_data_fingerprint(const ImDrawData& data);

} // namespace brisvane
