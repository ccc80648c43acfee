#pragma once
// The 8-bit arithmetic of the CPU renderer, as OpenGL does it for an RGBA8
// target: fragments rounded to bytes, SRC_ALPHA, ONE_MINUS_SRC_ALPHA blending.
// Used by the rasteriser only.
#include <algorithm>
#include <cstdint>

namespace brisvane::raster {

inline std::int64_t floor_div(std::int64_t a, std::int64_t b) // b > 0
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

inline std::int64_t ceil_div(std::int64_t a, std::int64_t b) { return -floor_div(-a, b); } // b > 0

// round(a * b / 255) for bytes, exactly.
inline std::uint32_t mul255(std::uint32_t a, std::uint32_t b)
{
    const std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

inline std::uint32_t unorm8(float value)
{
    const float scaled = value * 255.0f + 0.5f;
    if (!(scaled > 0.0f))
        return 0;
    return scaled >= 255.0f ? 255u : static_cast<std::uint32_t>(scaled);
}

// A colour or a texel as four bytes; a missing texture reads as opaque white.
struct Rgba {
    std::uint32_t r = 255, g = 255, b = 255, a = 255;
};

// A texel as the texture holds it: R | G << 8 | B << 16 | A << 24.
inline Rgba unpack(std::uint32_t texel) { return {texel & 255, (texel >> 8) & 255, (texel >> 16) & 255, texel >> 24}; }

// mul255 of the two bytes at bits 0 and 16 by one byte, at once.
inline std::uint32_t mul255_pair(std::uint32_t pair, std::uint32_t b)
{
    const std::uint32_t t = pair * b + 0x00800080u;
    return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// One fragment blended onto a B, G, R, X pixel: SRC_ALPHA, ONE_MINUS_SRC_ALPHA.
// Each channel is mul255(source, a) + mul255(pixel, 255 - a), at most 255.
inline void blend(std::uint32_t& pixel, const Rgba& source)
{
    if (source.a == 0)
        return;
    if (source.a == 255) {
        pixel = source.r << 16 | source.g << 8 | source.b;
        return;
    }
    const std::uint32_t keep = 255 - source.a;
    const std::uint32_t red_blue = mul255_pair(source.r << 16 | source.b, source.a) + mul255_pair(pixel & 0x00ff00ffu, keep);
    const std::uint32_t green = mul255(source.g, source.a) + mul255((pixel >> 8) & 255, keep);
    pixel = red_blue | green << 8;
}

// A byte colour times a byte texel, as the shader's product rounded to bytes.
inline Rgba modulate(const Rgba& colour, const Rgba& texel)
{
    return {mul255(colour.r, texel.r), mul255(colour.g, texel.g), mul255(colour.b, texel.b),
            mul255(colour.a, texel.a)};
}

} // namespace brisvane::raster
