#pragma once
#include <algorithm>
#include <limits>
#include <vector>

#include <imgui.h>

#include "ui/keyboard_focus.hpp"
#include "ui/extra_glyphs.hpp"
#include "ui/palette.hpp"

namespace brisvane {

// What a frame needs from the window beyond Dear ImGui itself: the display
// scale (sizes are logical points, drawn at points x DPI / 96 pixels), the
// colours (the setup's own, or the system's in high contrast), the two text
// styles with the letters they take from system fonts, and the requests a
// frame can make of the event loop.
struct UiContext {
    float scale = 1.0f;
    Palette palette;
    ImFont* body_font = nullptr;
    ImFont* heading_font = nullptr;
    // Where the keyboard focus is. Every control drawn takes its turn in it,
    // through the const context the drawing code is handed: frame
    // bookkeeping, like Dear ImGui's own state, not a setting of the context.
    mutable KeyboardFocus focus;
    MissingLetters missing_letters;         // drawn, not in the fonts, not looked for yet
    std::vector<ExtraFontFace> extra_faces; // system fonts merged in for such letters
    void* native_window = nullptr; // the setup's window (HWND), owner of its dialogs; none without a window

    bool close_requested = false;
    bool window_close_requested = false; // the window's own close control, this frame
    // The process's exit code once the window has closed: 0, or what the
    // frame set when an installation ended without the user seeing its end.
    int exit_code = 0;
    double repaint_after_seconds = std::numeric_limits<double>::infinity();

    float pt(float points) const { return points * scale; }
    ImVec2 pt(float x, float y) const { return {x * scale, y * scale}; }

    void request_repaint_after(double seconds) { repaint_after_seconds = std::min(repaint_after_seconds, seconds); }
    void request_close() { close_requested = true; }
};

} // namespace brisvane
