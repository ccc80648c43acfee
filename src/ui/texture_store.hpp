#pragma once
#include <memory>

#include <imgui.h>

namespace brisvane {

// Where the renderer keeps its textures: OpenGL's, or the CPU renderer's
// own memory. Pictures are read with linear filtering both ways and clamped
// to their edge.
class TextureStore {
public:
    // A texture made from `rgba` (straight alpha, rows top to bottom), under
    // the id that draw commands name it by; null when it cannot be made.
    virtual ImTextureID add(const unsigned char* rgba, int width, int height) = 0;
    // The same from pixels the texture may keep instead of copying them.
    virtual ImTextureID add_shared(std::shared_ptr<const unsigned char[]> rgba, int width, int height)
    {
        return add(rgba.get(), width, height);
    }
    virtual void remove(ImTextureID texture) = 0;

protected:
    ~TextureStore() = default;
};

} // namespace brisvane
