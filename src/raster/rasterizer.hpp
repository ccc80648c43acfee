#pragma once
#include <cstddef>
#include <cstdint>

#include <imgui.h>

namespace brisvane::raster {

// Where a frame is drawn: 32-bit pixels, B, G, R, X in memory (a top-down
// DIB section's layout), `stride` pixels from one row to the next.
struct Target {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
};

// Fills the whole target with one colour (0xRRGGBB).
void clear(const Target& target, std::uint32_t rgb);

// Draws Dear ImGui's draw data as the OpenGL backend does, on the CPU. The
// commands' texture ids are `const Texture*`. What it matches:
//  - coverage: vertices snapped to 1/256 pixel, pixel centres at +0.5, and
//    a centre exactly on an edge inside on left edges and on edges that
//    are the top in OpenGL's y-up window (the bottom here), so neighbouring
//    triangles touch without overlap, as llvmpipe draws them;
//  - the scissor rectangle cut to whole pixels as the backend passes it;
//  - colour and texture coordinates interpolated linearly, GL_LINEAR
//    sampling with 8-bit weights, the fragment rounded to 8 bits;
//  - blending SRC_ALPHA, ONE_MINUS_SRC_ALPHA in 8-bit arithmetic.
// Axis-aligned quads of one colour (rectangles, glyphs, pictures) take a
// fast path: per-column and per-row sampling, a whole rectangle of one
// colour blended through a table.
void render(const ImDrawData& data, const Target& target);

} // namespace brisvane::raster
