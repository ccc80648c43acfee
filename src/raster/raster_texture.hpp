#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace brisvane::raster {

// How coordinates outside [0, 1] are read: the pictures are clamped to their
// edge; the font atlas keeps OpenGL's default, repeat.
enum class Wrap { Clamp, Repeat };

// A texture as OpenGL holds an RGBA8 one, read with GL_LINEAR filtering both
// ways. Texels are R | G << 8 | B << 16 | A << 24, rows top to bottom.
struct Texture {
    int width = 0;
    int height = 0;
    Wrap wrap = Wrap::Clamp;
    // Shared with whoever else holds the same pixels (a picture keeps its
    // decoded pixels until OpenGL takes over): never copied for drawing.
    std::shared_ptr<const std::uint32_t[]> texels;
    // Only alpha: every texel is white (the font atlas), so a sample reads one
    // channel instead of four.
    std::vector<std::uint8_t> alpha;
};

// A copy of `rgba` (width x height x 4 bytes, straight alpha).
Texture make_texture(const unsigned char* rgba, int width, int height, Wrap wrap);
// The same drawn from `rgba` itself, which the texture keeps alive; only an
// all-white one (drawn from its alpha) is copied.
Texture share_texture(std::shared_ptr<const unsigned char[]> rgba, int width, int height, Wrap wrap);

} // namespace brisvane::raster
