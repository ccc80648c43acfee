/*
 * Decodes PNG pictures with stb_image and owns the textures made from them. A handle starts with
 * waiting pixels, upload turns them into a texture in a store, and move_to can carry it to another
 * store if the pixels were kept. The handle remembers the store, because the texture has to be
 * removed from the one that made it.
 */
#include "ui/image_texture.hpp"

#include <utility>

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_ASSERT(x)
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace brisvane {

TextureHandle::TextureHandle(std::string name, int width, int height)
    : name_(std::move(name)), width_(width), height_(height)
{
}

TextureHandle::TextureHandle(std::string name, DecodedImage pixels)
    : name_(std::move(name)), width_(static_cast<int>(pixels.width)), height_(static_cast<int>(pixels.height)),
      pending_(std::move(pixels))
{
}

// The source is left with no store and no texture, so its destructor removes nothing and the
// texture keeps a single owner.
TextureHandle::TextureHandle(TextureHandle&& other) noexcept
    : name_(std::move(other.name_)), store_(std::exchange(other.store_, nullptr)),
      texture_(std::exchange(other.texture_, nullptr)), width_(other.width_),
      height_(other.height_), pending_(std::move(other.pending_))
{
}

TextureHandle& TextureHandle::operator=(TextureHandle&& other) noexcept
{
    // Without this check, assigning a handle to itself would release its own texture first.
    if (this != &other) {
        release();
        name_ = std::move(other.name_);
        store_ = std::exchange(other.store_, nullptr);
        texture_ = std::exchange(other.texture_, nullptr);
        width_ = other.width_;
        height_ = other.height_;
        pending_ = std::move(other.pending_);
    }
    return *this;
}

TextureHandle::~TextureHandle() { release(); }

ImTextureID TextureHandle::id() const { return texture_; }

void TextureHandle::release()
{
    // Name and size stay; only the pixels and the texture go. A handle that was never uploaded has
    // no store, so nothing is removed for it.
    pending_ = DecodedImage{};
    if (store_ && texture_)
        store_->remove(texture_);
    store_ = nullptr;
    texture_ = nullptr;
}

StartResult<DecodedImage> decode_image(std::span<const std::byte> png)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count
    // and is not used.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                                            static_cast<int>(png.size()), &width, &height, &channels, 4);
    if (!pixels)
        return StartFailure{std::string("image: ") + (stbi_failure_reason() ? stbi_failure_reason() : "unknown error")};
    DecodedImage image;
    image.width = static_cast<std::size_t>(width);
    image.height = static_cast<std::size_t>(height);
    // The pixels come from stb_image's allocator, so the shared pointer frees them with
    // stbi_image_free instead of delete[].
    image.rgba = std::shared_ptr<const unsigned char[]>(pixels, stbi_image_free);
    return image;
}

StartResult<TextureHandle> load_image_texture(const char* name, std::span<const std::byte> png)
{
    StartResult<DecodedImage> decoded = decode_image(png);
    if (auto* failure = std::get_if<StartFailure>(&decoded))
        return std::move(*failure);
    return TextureHandle(name, std::move(std::get<DecodedImage>(decoded)));
}

void TextureHandle::upload(TextureStore& store, KeepPixels keep)
{
    if (!pending())
        return;
    texture_ = store.add_shared(pending_.rgba, width_, height_);
    // A set store makes pending() false even when the pixels are kept, so a second upload does
    // nothing.
    store_ = &store;
    if (keep == KeepPixels::No)
        pending_ = DecodedImage{};
}

void TextureHandle::move_to(TextureStore& store)
{
    if (!store_ || !pending_.rgba)
        return;
    // The new texture is made before the old one is removed, while store_ still names the old
    // store.
    ImTextureID moved = store.add_shared(pending_.rgba, width_, height_);
    if (texture_)
        store_->remove(texture_);
    texture_ = moved;
    store_ = &store;
    pending_ = DecodedImage{};
}

void TextureHandle::forget_pixels()
{
    // Before upload the pixels are the only source for the texture, so they are kept.
    if (store_)
        pending_ = DecodedImage{};
}

} // namespace brisvane
