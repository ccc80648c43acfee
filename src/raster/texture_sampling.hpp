#pragma once
// GL_LINEAR sampling with 8-bit weights, clamped or repeated, as llvmpipe
// reads an RGBA8 texture. Used by the rasteriser only.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "raster/pixel_arithmetic.hpp"
#include "raster/raster_texture.hpp"

namespace brisvane::raster {

// Where GL_LINEAR reads along one axis: two texels and the second one's
// weight in 1/256.
struct Tap {
    int first = 0;
    int second = 0;
    std::uint32_t weight = 0;
};

inline Tap tap(double coordinate, int size, Wrap wrap)
{
    // In 1/256 texel, rounded to the nearest: a coordinate a rounding error
    // away from a texel's centre reads that texel alone, as OpenGL does.
    const double texel = std::clamp(coordinate * size * 256.0 - 128.0, -1.0e12, 1.0e12);
    const auto fixed = static_cast<std::int64_t>(std::llround(texel));
    Tap result;
    auto first = static_cast<std::int64_t>(floor_div(fixed, 256));
    result.weight = static_cast<std::uint32_t>(fixed - first * 256);
    std::int64_t second = first + 1;
    if (wrap == Wrap::Clamp) {
        first = std::clamp<std::int64_t>(first, 0, size - 1);
        second = std::clamp<std::int64_t>(second, 0, size - 1);
    } else {
        first = ((first % size) + size) % size;
        second = ((second % size) + size) % size;
    }
    result.first = static_cast<int>(first);
    result.second = static_cast<int>(second);
    return result;
}

// a + (b - a) * w / 256 rounded down, for the four bytes at once.
inline std::uint32_t lerp4(std::uint32_t a, std::uint32_t b, std::uint32_t w)
{
    const std::uint32_t rb = (((a & 0x00ff00ffu) * (256 - w) + (b & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
    const std::uint32_t ag = ((((a >> 8) & 0x00ff00ffu) * (256 - w) + ((b >> 8) & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
    return rb | ag << 8;
}

inline std::uint32_t lerp1(std::uint32_t a, std::uint32_t b, std::uint32_t w) { return (a * (256 - w) + b * w) >> 8; }

inline std::uint32_t sample_alpha(const std::uint8_t* row0, const std::uint8_t* row1, const Tap& u, std::uint32_t v_weight)
{
    const std::uint32_t a = row0[u.first], b = row0[u.second], c = row1[u.first], d = row1[u.second];
    if ((a | b | c | d) == 0) // most of a glyph's box
        return 0;
    return lerp1(lerp1(a, b, u.weight), lerp1(c, d, u.weight), v_weight);
}

inline std::uint32_t sample_alpha(const Texture& texture, const Tap& u, const Tap& v)
{
    return sample_alpha(texture.alpha.data() + static_cast<std::size_t>(v.first) * texture.width,
                        texture.alpha.data() + static_cast<std::size_t>(v.second) * texture.width, u, v.weight);
}

inline std::uint32_t sample_texels(const Texture& texture, const Tap& u, const Tap& v)
{
    const std::uint32_t* row0 = texture.texels.get() + static_cast<std::size_t>(v.first) * texture.width;
    const std::uint32_t* row1 = texture.texels.get() + static_cast<std::size_t>(v.second) * texture.width;
    // A weight of 0 reads the first texel alone: pictures drawn texel for pixel.
    const auto across = [&](const std::uint32_t* row) {
        return u.weight == 0 ? row[u.first] : lerp4(row[u.first], row[u.second], u.weight);
    };
    return v.weight == 0 ? across(row0) : lerp4(across(row0), across(row1), v.weight);
}

// A texel as RGBA bytes; no texture reads as opaque white.
inline Rgba sample(const Texture* texture, double u, double v)
{
    if (!texture || texture->width <= 0 || texture->height <= 0)
        return {};
    const Tap across = tap(u, texture->width, texture->wrap);
    const Tap down = tap(v, texture->height, texture->wrap);
    if (!texture->alpha.empty())
        return {255, 255, 255, sample_alpha(*texture, across, down)};
    return unpack(sample_texels(*texture, across, down));
}

} // namespace brisvane::raster
