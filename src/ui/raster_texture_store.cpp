#include "ui/raster_texture_store.hpp"

#include <algorithm>

namespace brisvane {

ImTextureID RasterTextureStore::add(const unsigned char* rgba, int width, int height)
{
    return add(rgba, width, height, raster::Wrap::Clamp);
}

ImTextureID RasterTextureStore::add_shared(std::shared_ptr<const unsigned char[]> rgba, int width, int height)
{
    return keep(raster::share_texture(std::move(rgba), width, height, raster::Wrap::Clamp));
}

ImTextureID RasterTextureStore::add(const unsigned char* rgba, int width, int height, raster::Wrap wrap)
{
    return keep(raster::make_texture(rgba, width, height, wrap));
}

ImTextureID RasterTextureStore::keep(raster::Texture texture)
{
    textures_.push_back(std::make_unique<raster::Texture>(std::move(texture)));
    return textures_.back().get();
}

void RasterTextureStore::remove(ImTextureID texture)
{
    std::erase_if(textures_, [&](const auto& held) { return held.get() == texture; });
}

} // namespace brisvane
