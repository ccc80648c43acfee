#pragma once
#include "ui/texture_store.hpp"

namespace brisvane {

// Textures as OpenGL objects; every call needs the window's GL context current.
class GlTextureStore final : public TextureStore {
public:
    ImTextureID add(const unsigned char* rgba, int width, int height) override;
    void remove(ImTextureID texture) override;
};

} // namespace brisvane
