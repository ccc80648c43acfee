#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include <imgui.h>

#include "core/start_failure.hpp"

namespace brisvane {

// One OpenGL texture made from an embedded picture; deleting the handle
// releases the texture. Needs the window's GL context current.
class TextureHandle {
public:
    TextureHandle() = default;
    TextureHandle(std::string name, unsigned int texture, int width, int height);
    TextureHandle(TextureHandle&& other) noexcept;
    TextureHandle& operator=(TextureHandle&& other) noexcept;
    TextureHandle(const TextureHandle&) = delete;
    TextureHandle& operator=(const TextureHandle&) = delete;
    ~TextureHandle();

    const std::string& name() const { return name_; }
    ImTextureID id() const;
    int width() const { return width_; }
    int height() const { return height_; }
    ImVec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

private:
    void release();

    std::string name_;
    unsigned int texture_ = 0;
    int width_ = 0;
    int height_ = 0;
};

// Decoded straight-alpha RGBA pixels, rows top to bottom.
struct DecodedImage {
    std::size_t width = 0;
    std::size_t height = 0;
    std::unique_ptr<unsigned char[], void (*)(void*)> rgba{nullptr, nullptr};
};

// Decodes a PNG; on failure "image: " and the decoder's description. The
// pictures are fixed data of the build, so that ends the setup's start.
StartResult<DecodedImage> decode_image(std::span<const std::byte> png);

// Decodes `png` and registers it as a texture named `name` with linear
// filtering and clamp-to-edge wrapping, or gives the decoder's failure.
StartResult<TextureHandle> load_image_texture(const char* name, std::span<const std::byte> png);

// Registers decoded pixels as such a texture; needs the window's GL context,
// the decoding does not.
TextureHandle upload_image_texture(const char* name, const DecodedImage& image);

} // namespace brisvane
