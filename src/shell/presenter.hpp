#pragma once
#include <cstdint>

#include <imgui.h>

#include "shell/renderer.hpp"

namespace brisvane {

// Puts frames on the window through the renderer. A frame that looks like
// the one on screen (same draw_data_fingerprint) is skipped, which is most
// of the cost of redrawing an idle page seven times a second.
class Presenter {
public:
    explicit Presenter(Renderer& renderer) : renderer_(&renderer) {}

    Renderer& renderer() const { return *renderer_; }
    // Frames go through `renderer` from now on, the next one whatever it shows.
    void switch_to(Renderer& renderer);

    // Presents `data` unless the window shows it already; `pixels_lost` (an
    // exposed or never drawn window) presents it anyway.
    void present(ImDrawData& data, bool pixels_lost);

    // From now on frames are drawn only where the window does not show them,
    // until show_held_frame puts the last of them on the window, unless the
    // window got it while being shown: a frame drawn while the window is
    // hidden, shown the moment it is.
    void hold_frames() { holding_ = true; }
    void show_held_frame();

private:
    Renderer* renderer_;
    std::uint64_t presented_ = 0;
    bool holding_ = false;
    bool held_ = false;
};

} // namespace brisvane
