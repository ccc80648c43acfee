#pragma once
#include <memory>
#include <vector>

#include "raster/raster_texture.hpp"
#include "ui/texture_store.hpp"

namespace brisvane {

// Textures in memory for the CPU renderer; an id is the texture's address.
class RasterTextureStore final : public TextureStore {
public:
    ImTextureID add(const unsigned char* rgba, int width, int height) override;
    // Draws from `rgba` itself, without a copy.
    ImTextureID add_shared(std::shared_ptr<const unsigned char[]> rgba, int width, int height) override;
    void remove(ImTextureID texture) override;
    // The same with a wrapping of its own: the font atlas repeats, as an
    // OpenGL texture does by default.
    ImTextureID add(const unsigned char* rgba, int width, int height, raster::Wrap wrap);

private:
    ImTextureID keep(raster::Texture texture);

    std::vector<std::unique_ptr<raster::Texture>> textures_;
};

} // namespace brisvane
