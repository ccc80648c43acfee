#include <gtest/gtest.h>

#include <windows.h>

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include "payload/payload.hpp"
#include "raster/raster_texture.hpp"
#include "ui/gl_texture_store.hpp"
#include "ui/image_texture.hpp"
#include "ui/raster_texture_store.hpp"
#include "win/opengl_context.hpp"

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace brisvane {
namespace {

// A hidden window with a current OpenGL context and Dear ImGui's renderer,
// which is what load_image_texture runs against in the setup.
class GlTestContext {
public:
    GlTestContext()
    {
        if (!gl_ || !window_ || !win::set_pixel_format(dc_))
            return;
        context_.emplace(*gl_, dc_);
        if (!*context_)
            return;
        ImGui::CreateContext();
        ready_ = ImGui_ImplOpenGL3_Init(nullptr);
    }
    ~GlTestContext()
    {
        if (ready_)
            ImGui_ImplOpenGL3_Shutdown();
        if (ImGui::GetCurrentContext())
            ImGui::DestroyContext();
        context_.reset();
        if (window_) {
            ReleaseDC(window_, dc_);
            DestroyWindow(window_);
        }
    }
    bool ready() const { return ready_; }

    // The size OpenGL itself reports for a texture.
    std::pair<int, int> texture_size(const TextureHandle& texture) const
    {
        using GetTexLevelParameteriv = void(WINAPI*)(unsigned, int, unsigned, int*);
        using BindTexture = void(WINAPI*)(unsigned, unsigned);
        const auto get = reinterpret_cast<GetTexLevelParameteriv>(gl_->resolve("glGetTexLevelParameteriv"));
        const auto bind = reinterpret_cast<BindTexture>(gl_->resolve("glBindTexture"));
        constexpr unsigned texture_2d = 0x0DE1, width = 0x1000, height = 0x1001;
        bind(texture_2d, static_cast<unsigned>(reinterpret_cast<std::intptr_t>(texture.id())));
        int w = 0, h = 0;
        get(texture_2d, 0, width, &w);
        get(texture_2d, 0, height, &h);
        return {w, h};
    }

private:
    const win::OpenGlLibrary* gl_ = win::opengl_library();
    HWND window_ = CreateWindowExW(0, L"STATIC", L"gl test", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
    HDC dc_ = GetDC(window_);
    std::optional<win::GlContext> context_;
    bool ready_ = false;
};

TEST(ImageTexture, TexturesHaveThePicturesPixelSizes)
{
    GlTestContext gl;
    ASSERT_TRUE(gl.ready());
    struct Picture {
        const char* name;
        std::span<const std::byte> png;
        int width;
        int height;
    };
    const Picture pictures[] = {
        {"logo", payload::logo_png(), 298, 96},
        {"light", payload::light_png(), 680, 720},
        {"dark", payload::dark_png(), 680, 720},
    };
    // Both renderers' stores: OpenGL's, and the CPU renderer's memory.
    GlTextureStore gl_textures;
    RasterTextureStore raster_textures;
    for (const Picture& picture : pictures) {
        for (const bool on_gl : {true, false}) {
            StartResult<TextureHandle> loaded = load_image_texture(picture.name, picture.png);
            ASSERT_TRUE(std::holds_alternative<TextureHandle>(loaded)) << std::get<StartFailure>(loaded).description;
            TextureHandle& texture = std::get<TextureHandle>(loaded);
            // Registered before the renderer takes it: pixels wait, no texture yet.
            EXPECT_TRUE(texture.pending()) << picture.name;
            EXPECT_EQ(texture.id(), ImTextureID{}) << picture.name;
            texture.upload(on_gl ? static_cast<TextureStore&>(gl_textures) : raster_textures);
            EXPECT_FALSE(texture.pending()) << picture.name;
            EXPECT_NE(texture.id(), ImTextureID{}) << picture.name;
            EXPECT_EQ(texture.name(), picture.name);
            EXPECT_EQ(texture.width(), picture.width) << picture.name;
            EXPECT_EQ(texture.height(), picture.height) << picture.name;
            const auto* in_memory = static_cast<const raster::Texture*>(texture.id());
            EXPECT_EQ(on_gl ? gl.texture_size(texture) : std::make_pair(in_memory->width, in_memory->height),
                      std::make_pair(picture.width, picture.height))
                << picture.name;
        }
    }
}

// The CPU renderer draws the first frames; when OpenGL takes over, each
// picture moves into its textures from the pixels kept at upload, and the
// CPU renderer's copy goes.
TEST(ImageTexture, PictureKeptAtUploadMovesIntoOpenGlWithItsPixels)
{
    GlTestContext gl;
    ASSERT_TRUE(gl.ready());
    GlTextureStore gl_textures;
    StartResult<TextureHandle> loaded = load_image_texture("logo", payload::logo_png());
    ASSERT_TRUE(std::holds_alternative<TextureHandle>(loaded));
    TextureHandle& texture = std::get<TextureHandle>(loaded);
    {
        RasterTextureStore raster_textures;
        texture.upload(raster_textures, TextureHandle::KeepPixels::Yes);
        EXPECT_FALSE(texture.pending());
        const auto* in_memory = static_cast<const raster::Texture*>(texture.id());
        ASSERT_NE(in_memory, nullptr);
        ASSERT_EQ(std::make_pair(in_memory->width, in_memory->height), std::make_pair(298, 96));
        ASSERT_NE(in_memory->texels, nullptr);
        const std::vector<std::uint32_t> cpu_texels(in_memory->texels.get(), in_memory->texels.get() + 298 * 96);
        texture.move_to(gl_textures);
        EXPECT_EQ(gl.texture_size(texture), std::make_pair(298, 96));
        // OpenGL's texture holds the same texels the CPU renderer drew from.
        using GetTexImage = void(WINAPI*)(unsigned, int, unsigned, unsigned, void*);
        const auto get_image = reinterpret_cast<GetTexImage>(win::opengl_library()->resolve("glGetTexImage"));
        ASSERT_NE(get_image, nullptr);
        std::vector<std::uint32_t> gl_texels(298 * 96);
        constexpr unsigned texture_2d = 0x0DE1, rgba = 0x1908, unsigned_byte = 0x1401;
        get_image(texture_2d, 0, rgba, unsigned_byte, gl_texels.data());
        EXPECT_EQ(gl_texels, cpu_texels);
        // Moved once: the pixels are gone, a second move does nothing.
        const ImTextureID moved = texture.id();
        texture.move_to(raster_textures);
        EXPECT_EQ(texture.id(), moved);
    } // the CPU renderer's store goes; the texture lives on in OpenGL's
    EXPECT_EQ(gl.texture_size(texture), std::make_pair(298, 96));
}

// The CPU renderer draws a picture from its decoded pixels, which stay while
// the renderer needs them: no copy of megabytes before the first frame. Only
// an all-white texture (a font atlas) is kept as its alpha alone.
TEST(ImageTexture, TheCpuRenderersStoreDrawsFromTheDecodedPixelsThemselves)
{
    StartResult<DecodedImage> decoded = decode_image(payload::light_png());
    ASSERT_TRUE(std::holds_alternative<DecodedImage>(decoded));
    std::shared_ptr<const unsigned char[]> pixels = std::get<DecodedImage>(decoded).rgba;
    const unsigned char* const address = pixels.get();
    std::vector<unsigned char> expected(address, address + 680 * 720 * 4);
    decoded = StartFailure{};
    RasterTextureStore store;
    const auto* texture = static_cast<const raster::Texture*>(store.add_shared(std::move(pixels), 680, 720));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(static_cast<const void*>(texture->texels.get()), static_cast<const void*>(address));
    EXPECT_TRUE(texture->alpha.empty());
    // The store's reference is the last one: the pixels are still there.
    EXPECT_EQ(std::memcmp(texture->texels.get(), expected.data(), expected.size()), 0);

    std::shared_ptr<unsigned char[]> white(new unsigned char[8]{255, 255, 255, 0, 255, 255, 255, 128});
    const auto* glyphs = static_cast<const raster::Texture*>(store.add_shared(white, 2, 1));
    EXPECT_EQ(glyphs->texels, nullptr);
    EXPECT_EQ(glyphs->alpha, (std::vector<std::uint8_t>{0, 128}));
}

TEST(ImageTexture, BrokenPictureGivesTheFatalImageMessage)
{
    const auto logo = payload::logo_png();
    const std::vector<std::byte> truncated(logo.begin(), logo.begin() + 40);
    const std::byte not_png[] = {std::byte{'G'}, std::byte{'I'}, std::byte{'F'}, std::byte{'8'}};
    for (std::span<const std::byte> bytes : {std::span<const std::byte>(truncated), std::span<const std::byte>(not_png)}) {
        const StartResult<TextureHandle> loaded = load_image_texture("logo", bytes);
        ASSERT_TRUE(std::holds_alternative<StartFailure>(loaded));
        const std::string& description = std::get<StartFailure>(loaded).description;
        EXPECT_TRUE(description.starts_with("image: ")) << description;
        EXPECT_GT(description.size(), 7u);
    }
}

TEST(ImageTexture, LogoIsTransparentAroundThePreviewsAreOpaque)
{
    const auto count_alpha = [](std::span<const std::byte> png) {
        const StartResult<DecodedImage> result = decode_image(png);
        const DecodedImage* decoded = std::get_if<DecodedImage>(&result);
        std::array<std::size_t, 3> counts{}; // transparent, partly, opaque
        if (!decoded)
            return counts;
        const std::size_t pixels = decoded->width * decoded->height;
        for (std::size_t i = 0; i < pixels; ++i) {
            const unsigned char alpha = decoded->rgba[i * 4 + 3];
            ++counts[alpha == 0 ? 0 : alpha == 255 ? 2 : 1];
        }
        return counts;
    };
    const auto logo = count_alpha(payload::logo_png());
    EXPECT_GT(logo[0], 10000u);
    EXPECT_GT(logo[1], 1000u);
    EXPECT_GT(logo[2], 1000u);
    for (auto png : {payload::light_png(), payload::dark_png()}) {
        const auto preview = count_alpha(png);
        EXPECT_EQ(preview[0] + preview[1], 0u);
        EXPECT_EQ(preview[2], 680u * 720u);
    }
}

} // namespace
} // namespace brisvane
