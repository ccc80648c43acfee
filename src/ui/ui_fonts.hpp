#pragma once
#include <memory>
#include <span>

#include <imgui.h>

#include "ui/extra_glyphs.hpp"

namespace brisvane {

struct UiFonts {
    ImFont* body = nullptr;
    ImFont* heading = nullptr;
};

// Builds the embedded font into `atlas` at the body and heading sizes for
// `scale` pixels per point, so text is rasterised at the monitor's resolution
// instead of being stretched. The body covers Latin, Greek and Cyrillic, and
// the letters of `extra` from their system fonts; the heading, which draws
// only the pages' fixed titles, printable ASCII; other characters draw as
// the replacement mark.
UiFonts load_ui_fonts(ImFontAtlas& atlas, float scale, std::span<const ExtraFontFace> extra = {});

// The embedded fonts in an atlas of their own, converted to RGBA for the
// renderer, built without a Dear ImGui context: on any thread, as long as no context exists meanwhile (Dear
// ImGui counts allocations in the current context, unguarded).
struct BuiltFonts {
    std::unique_ptr<ImFontAtlas> atlas;
    UiFonts fonts;
};
BuiltFonts build_ui_fonts(float scale);

} // namespace brisvane
