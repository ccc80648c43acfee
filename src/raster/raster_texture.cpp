#include "raster/raster_texture.hpp"

#include <cstring>

namespace brisvane::raster {
namespace {

std::size_t texel_count(int width, int height)
{
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

bool all_white(const unsigned char* rgba, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (rgba[i * 4] != 255 || rgba[i * 4 + 1] != 255 || rgba[i * 4 + 2] != 255)
            return false;
    return true;
}

Texture alpha_texture(const unsigned char* rgba, int width, int height, Wrap wrap)
{
    Texture texture{width, height, wrap, nullptr, std::vector<std::uint8_t>(texel_count(width, height))};
    for (std::size_t i = 0; i < texture.alpha.size(); ++i)
        texture.alpha[i] = rgba[i * 4 + 3];
    return texture;
}

} // namespace

Texture make_texture(const unsigned char* rgba, int width, int height, Wrap wrap)
{
    const std::size_t count = texel_count(width, height);
    if (all_white(rgba, count))
        return alpha_texture(rgba, width, height, wrap);
    std::shared_ptr<std::uint32_t[]> texels(new std::uint32_t[count]);
    std::memcpy(texels.get(), rgba, count * 4);
    return {width, height, wrap, std::move(texels), {}};
}

Texture share_texture(std::shared_ptr<const unsigned char[]> rgba, int width, int height, Wrap wrap)
{
    if (all_white(rgba.get(), texel_count(width, height)))
        return alpha_texture(rgba.get(), width, height, wrap);
    // RGBA bytes read on a little-endian machine are the texels as they are
    // laid out; the allocation is aligned for any scalar.
    const auto* texels = reinterpret_cast<const std::uint32_t*>(rgba.get());
    return {width, height, wrap, std::shared_ptr<const std::uint32_t[]>(std::move(rgba), texels), {}};
}

} // namespace brisvane::raster
