#include "ui/image_texture.hpp"

#include <utility>

#include <imgui_impl_opengl3_loader.h>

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

// Constants the backend's minimal loader leaves out.
#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif
#ifndef GL_TEXTURE_WRAP_S
#define GL_TEXTURE_WRAP_S 0x2802
#define GL_TEXTURE_WRAP_T 0x2803
#endif
#ifndef GL_UNPACK_ALIGNMENT
#define GL_UNPACK_ALIGNMENT 0x0CF5
#endif

namespace brisvane {

TextureHandle::TextureHandle(std::string name, unsigned int texture, int width, int height)
    : name_(std::move(name)), texture_(texture), width_(width), height_(height)
{
}

TextureHandle::TextureHandle(std::string name, DecodedImage pixels)
    : name_(std::move(name)), width_(static_cast<int>(pixels.width)), height_(static_cast<int>(pixels.height)),
      pending_(std::move(pixels))
{
}

TextureHandle::TextureHandle(TextureHandle&& other) noexcept
    : name_(std::move(other.name_)), texture_(std::exchange(other.texture_, 0)), width_(other.width_),
      height_(other.height_), pending_(std::move(other.pending_))
{
}

TextureHandle& TextureHandle::operator=(TextureHandle&& other) noexcept
{
    if (this != &other) {
        release();
        name_ = std::move(other.name_);
        texture_ = std::exchange(other.texture_, 0);
        width_ = other.width_;
        height_ = other.height_;
        pending_ = std::move(other.pending_);
    }
    return *this;
}

TextureHandle::~TextureHandle() { release(); }

ImTextureID TextureHandle::id() const
{
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture_));
}

void TextureHandle::release()
{
    pending_ = DecodedImage{};
    if (texture_ != 0) {
        glDeleteTextures(1, &texture_);
        texture_ = 0;
    }
}

StartResult<DecodedImage> decode_image(std::span<const std::byte> png)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                                            static_cast<int>(png.size()), &width, &height, &channels, 4);
    if (!pixels)
        return StartFailure{std::string("image: ") + (stbi_failure_reason() ? stbi_failure_reason() : "unknown error")};
    DecodedImage image;
    image.width = static_cast<std::size_t>(width);
    image.height = static_cast<std::size_t>(height);
    image.rgba = {pixels, stbi_image_free};
    return image;
}

StartResult<TextureHandle> load_image_texture(const char* name, std::span<const std::byte> png)
{
    StartResult<DecodedImage> decoded = decode_image(png);
    if (auto* failure = std::get_if<StartFailure>(&decoded))
        return std::move(*failure);
    return TextureHandle(name, std::move(std::get<DecodedImage>(decoded)));
}

void TextureHandle::upload()
{
    if (!pending())
        return;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pending_.rgba.get());
    glBindTexture(GL_TEXTURE_2D, 0);
    texture_ = texture;
    pending_ = DecodedImage{};
}

} // namespace brisvane
