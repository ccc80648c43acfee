#pragma once
#include <windows.h>

#include <cstdint>

#include <imgui.h>

namespace brisvane {

// Puts frames on the window: clears, renders the draw data with the OpenGL
// backend and swaps. A frame that looks like the one on screen (same
// draw_data_fingerprint) is skipped, which is most of the cost of redrawing
// an idle page seven times a second.
class Presenter {
public:
    // `flush` is glFlush: it sets a held frame rendering while the window is
    // being shown, and the swap after it only waits for what is left.
    Presenter(HDC dc, void(WINAPI* flush)()) : dc_(dc), flush_(flush) {}

    // Presents `data` unless the window shows it already; `pixels_lost` (an
    // exposed or never drawn window) presents it anyway.
    void present(ImDrawData& data, bool pixels_lost);

    // From now on frames are drawn into the back buffer only, until
    // show_held_frame puts the last of them on the window: a frame drawn
    // while the window is hidden, shown the moment it is.
    void hold_frames() { holding_ = true; }
    void show_held_frame();

private:
    HDC dc_;
    void(WINAPI* flush_)();
    std::uint64_t presented_ = 0;
    bool holding_ = false;
    bool held_ = false;
};

} // namespace brisvane
