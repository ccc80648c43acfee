#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include <imgui.h>

#include "core/start_failure.hpp"
#include "ui/texture_store.hpp"

namespace brisvane {

// Decoded straight-alpha RGBA pixels, rows top to bottom.
struct DecodedImage {
    std::size_t width = 0;
    std::size_t height = 0;
    std::shared_ptr<const unsigned char[]> rgba;
};

// One texture made from an embedded picture; deleting the handle releases
// the texture. A picture registered before the renderer exists keeps its
// pixels here until upload() puts them into the renderer's store, which must
// outlive the handle (and, for OpenGL, have the window's context current).
class TextureHandle {
public:
    TextureHandle() = default;
    // A picture's size with no texture behind it: laid out, never drawn.
    TextureHandle(std::string name, int width, int height);
    TextureHandle(std::string name, DecodedImage pixels);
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

    bool pending() const { return pending_.rgba != nullptr && !store_; }
    // Makes the texture in `store` from the waiting pixels and frees them;
    // linear filtering, clamp-to-edge wrapping. Does nothing when nothing waits.
    // With KeepPixels::Yes the pixels stay for a move_to another store.
    enum class KeepPixels { No, Yes };
    void upload(TextureStore& store, KeepPixels keep = KeepPixels::No);
    // Makes the texture anew in `store` from the pixels kept at upload, frees
    // it in the old store and frees the pixels; does nothing without them.
    void move_to(TextureStore& store);
    // Frees the pixels kept at upload; the texture stays.
    void forget_pixels();

private:
    void release();

    std::string name_;
    TextureStore* store_ = nullptr;
    ImTextureID texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    DecodedImage pending_; // waiting for upload, or kept at it for move_to
};

// Decodes a PNG; on failure "image: " and the decoder's description. The
// pictures are fixed data of the build, so that ends the setup's start.
StartResult<DecodedImage> decode_image(std::span<const std::byte> png);

// Decodes `png` and registers it as the texture named `name`, uploaded by
// TextureHandle::upload, or gives the decoder's failure.
StartResult<TextureHandle> load_image_texture(const char* name, std::span<const std::byte> png);

} // namespace brisvane
