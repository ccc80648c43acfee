#include "raster/raster_texture.hpp"

#include <cstring>

namespace brisvane::raster {

Texture make_texture(const unsigned char* rgba, int width, int height, Wrap wrap)
{
    Texture texture;
    texture.width = width;
    texture.height = height;
    texture.wrap = wrap;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    bool white = true;
    for (std::size_t i = 0; i < count && white; ++i)
        white = rgba[i * 4] == 255 && rgba[i * 4 + 1] == 255 && rgba[i * 4 + 2] == 255;
    if (white) {
        texture.alpha.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            texture.alpha[i] = rgba[i * 4 + 3];
    } else {
        texture.texels.resize(count);
        std::memcpy(texture.texels.data(), rgba, count * 4);
    }
    return texture;
}

} // namespace brisvane::raster
