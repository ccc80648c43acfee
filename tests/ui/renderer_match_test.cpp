// The CPU renderer draws what the OpenGL renderer draws: the same frames of
// every page, at 96 and 144 DPI, in the setup's colours and in high contrast,
// as the page opens and with the keyboard's focus ring on its first control,
// rendered once by Dear ImGui's OpenGL backend (Wine's OpenGL, llvmpipe: a
// conforming implementation) and once by the rasteriser, compared pixel by
// pixel.
//
// Tolerance, and why: the two agree on coverage (the same fill rule and
// subpixel snapping), scissor, sampling and blending, but not on every
// rounding: llvmpipe interpolates colours and texture coordinates in its own
// precision and converts the fragment to 8 bits before blending, so a
// blended pixel can land a level or three away. Every pixel may differ by up
// to 3 levels per channel (1.2 %, below what anyone can see between two
// neighbouring greys), and no pixel by more. A wrong texture, filter, clip
// rectangle, blend factor or fill rule changes whole glyphs, rows or edges
// by tens of levels and fails.
#include <windows.h>

#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "headless_ui.hpp"
#include "payload/payload.hpp"
#include "raster/rasterizer.hpp"
#include "ui/image_texture.hpp"
#include "ui/raster_texture_store.hpp"
#include "ui/gl_texture_store.hpp"
#include "win/opengl_context.hpp"
#include "win/opengl_library.hpp"

namespace brisvane {
namespace {

constexpr int tolerated_levels = 3;

// OpenGL function types that the backend's loader does not give us.
using GenFramebuffers = void(WINAPI*)(int, unsigned*);
using BindFramebuffer = void(WINAPI*)(unsigned, unsigned);
using FramebufferRenderbuffer = void(WINAPI*)(unsigned, unsigned, unsigned, unsigned);
using RenderbufferStorage = void(WINAPI*)(unsigned, unsigned, int, int);
using ReadPixels = void(WINAPI*)(int, int, int, int, unsigned, unsigned, void*);
using ClearColor = void(WINAPI*)(float, float, float, float);
using Clear = void(WINAPI*)(unsigned);
using Viewport = void(WINAPI*)(int, int, int, int);
using Finish = void(WINAPI*)();

// A hidden window with a current OpenGL context that renders into an RGBA8
// framebuffer object of the frame's size, so the read-back never depends on
// what the window shows.
class GlFrames {
public:
    GlFrames(int width, int height) : width_(width), height_(height)
    {
        if (!gl_ || !window_ || !win::set_pixel_format(dc_))
            return;
        context_.emplace(*gl_, dc_);
        if (!*context_)
            return;
        gen_framebuffers_ = resolve<GenFramebuffers>("glGenFramebuffers");
        bind_framebuffer_ = resolve<BindFramebuffer>("glBindFramebuffer");
        const auto gen_renderbuffers = resolve<GenFramebuffers>("glGenRenderbuffers");
        const auto bind_renderbuffer = resolve<BindFramebuffer>("glBindRenderbuffer");
        const auto storage = resolve<RenderbufferStorage>("glRenderbufferStorage");
        const auto attach = resolve<FramebufferRenderbuffer>("glFramebufferRenderbuffer");
        read_pixels_ = resolve<ReadPixels>("glReadPixels");
        if (!gen_framebuffers_ || !bind_framebuffer_ || !gen_renderbuffers || !bind_renderbuffer || !storage ||
            !attach || !read_pixels_)
            return;
        constexpr unsigned framebuffer = 0x8D40, renderbuffer = 0x8D41, rgba8 = 0x8058, colour0 = 0x8CE0;
        gen_framebuffers_(1, &framebuffer_);
        bind_framebuffer_(framebuffer, framebuffer_);
        gen_renderbuffers(1, &renderbuffer_);
        bind_renderbuffer(renderbuffer, renderbuffer_);
        storage(renderbuffer, rgba8, width_, height_);
        attach(framebuffer, colour0, renderbuffer, renderbuffer_);
        ready_ = true;
    }
    ~GlFrames()
    {
        context_.reset();
        if (window_) {
            ReleaseDC(window_, dc_);
            DestroyWindow(window_);
        }
    }
    bool ready() const { return ready_; }

    // The frame as the OpenGL backend renders it: 0x00RRGGBB, rows from the top.
    std::vector<std::uint32_t> render(ImDrawData& data) const
    {
        resolve<Viewport>("glViewport")(0, 0, width_, height_);
        resolve<ClearColor>("glClearColor")(1, 1, 1, 1);
        resolve<Clear>("glClear")(0x4000);
        ImGui_ImplOpenGL3_RenderDrawData(&data);
        resolve<Finish>("glFinish")();
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width_) * height_ * 4);
        constexpr unsigned rgba_format = 0x1908, unsigned_byte = 0x1401;
        read_pixels_(0, 0, width_, height_, rgba_format, unsigned_byte, rgba.data());
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width_) * height_);
        for (int y = 0; y < height_; ++y) {
            const std::uint8_t* row = rgba.data() + static_cast<std::size_t>(height_ - 1 - y) * width_ * 4; // bottom-up
            for (int x = 0; x < width_; ++x)
                pixels[static_cast<std::size_t>(y) * width_ + x] =
                    std::uint32_t{row[x * 4]} << 16 | std::uint32_t{row[x * 4 + 1]} << 8 | row[x * 4 + 2];
        }
        return pixels;
    }

private:
    template <class Function>
    Function resolve(const char* name) const
    {
        return reinterpret_cast<Function>(gl_->resolve(name));
    }

    int width_;
    int height_;
    const win::OpenGlLibrary* gl_ = win::opengl_library();
    HWND window_ = CreateWindowExW(0, L"STATIC", L"renderer match", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr,
                                   nullptr, nullptr);
    HDC dc_ = GetDC(window_);
    std::optional<win::GlContext> context_;
    GenFramebuffers gen_framebuffers_ = nullptr;
    BindFramebuffer bind_framebuffer_ = nullptr;
    ReadPixels read_pixels_ = nullptr;
    unsigned framebuffer_ = 0;
    unsigned renderbuffer_ = 0;
    bool ready_ = false;
};

struct Difference {
    int largest = 0;         // levels, in any channel
    std::size_t differing = 0; // pixels not exactly alike
    std::size_t beyond = 0;    // pixels more than tolerated_levels apart
    int first_x = -1, first_y = -1; // the first of those
};

Difference compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int width)
{
    Difference result;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int largest = 0;
        for (int shift : {0, 8, 16})
            largest = std::max(largest, std::abs(static_cast<int>((a[i] >> shift) & 255) -
                                                 static_cast<int>((b[i] >> shift) & 255)));
        result.differing += largest > 0;
        if (largest > tolerated_levels && result.beyond++ == 0) {
            result.first_x = static_cast<int>(i % width);
            result.first_y = static_cast<int>(i / width);
        }
        result.largest = std::max(result.largest, largest);
    }
    return result;
}

TEST(RendererMatch, EveryPageLooksTheSameDrawnByOpenGlAndByTheCpu)
{
    struct Case {
        WizardPage page;
        const char* state;
    };
    const Case pages[] = {
        {WizardPage::Welcome, ""},     {WizardPage::License, ""},   {WizardPage::Location, ""},
        {WizardPage::Appearance, ""},  {WizardPage::Protection, ""}, {WizardPage::Startup, ""},
        {WizardPage::Ready, ""},       {WizardPage::Install, "installing"}, {WizardPage::Install, "installed"},
        {WizardPage::Install, "failed"},
    };
    const SystemColours high_contrast_black{.window = {0, 0, 0},
                                            .window_text = {255, 255, 255},
                                            .button_face = {0, 0, 0},
                                            .button_text = {255, 255, 255},
                                            .highlight = {26, 235, 255},
                                            .highlight_text = {0, 0, 0},
                                            .gray_text = {63, 242, 63}};
    struct Look {
        const char* name;
        Palette palette;
        float scale;
    };
    for (const Look& look : {Look{"", setup_palette(), 1.0f}, Look{"", setup_palette(), 1.5f},
                             Look{"high contrast, ", high_contrast_palette(high_contrast_black), 1.0f},
                             Look{"high contrast, ", high_contrast_palette(high_contrast_black), 1.5f}}) {
        const float scale = look.scale;
        test::HeadlessUi ui(scale, look.palette);
        const ImVec2 size = ImGui::GetIO().DisplaySize;
        const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
        GlFrames gl(width, height);
        ASSERT_TRUE(gl.ready()) << "no OpenGL 3 framebuffer";
        ASSERT_TRUE(ImGui_ImplOpenGL3_Init(nullptr));
        ASSERT_TRUE(ImGui_ImplOpenGL3_CreateDeviceObjects());

        // Every texture in both stores; frames name the CPU's, and are
        // handed to OpenGL with its own.
        std::map<ImTextureID, ImTextureID> gl_texture_of;
        ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
        const ImTextureID gl_font = atlas.TexID;
        unsigned char* font_pixels = nullptr;
        int font_width = 0, font_height = 0;
        atlas.GetTexDataAsRGBA32(&font_pixels, &font_width, &font_height);
        GlTextureStore gl_textures;
        RasterTextureStore cpu_textures;
        atlas.SetTexID(cpu_textures.add(font_pixels, font_width, font_height, raster::Wrap::Repeat));
        gl_texture_of[atlas.TexID] = gl_font;
        struct Picture {
            std::span<const std::byte> png;
            TextureHandle SetupApp::*cpu;
        };
        std::vector<TextureHandle> on_gl;
        for (const Picture& picture : {Picture{payload::logo_png(), &SetupApp::logo_texture},
                                       Picture{payload::light_png(), &SetupApp::light_preview},
                                       Picture{payload::dark_png(), &SetupApp::dark_preview}}) {
            for (const bool gpu : {false, true}) {
                StartResult<TextureHandle> loaded = load_image_texture("picture", picture.png);
                ASSERT_TRUE(std::holds_alternative<TextureHandle>(loaded));
                TextureHandle& texture = std::get<TextureHandle>(loaded);
                texture.upload(gpu ? static_cast<TextureStore&>(gl_textures) : cpu_textures);
                if (gpu) {
                    gl_texture_of[(ui.app.*picture.cpu).id()] = texture.id();
                    on_gl.push_back(std::move(texture));
                } else {
                    ui.app.*picture.cpu = std::move(texture);
                }
            }
        }

        std::vector<std::uint32_t> cpu(static_cast<std::size_t>(width) * height);
        for (const Case& c : pages) {
            for (const bool focus_ring : {false, true}) {
                ui.app.page = c.page;
                if (std::string_view(c.state) == "installed")
                    ui.app.outcome = InstallOutcome::succeeded();
                else if (std::string_view(c.state) == "failed")
                    ui.app.outcome = InstallOutcome::failed("Windows Installer returned code 1603.");
                else
                    ui.app.outcome.reset();
                ui.frames(3);
                if (focus_ring)
                    ui.key(VK_TAB);
                ui.frames(2);
                ImDrawData& data = *ImGui::GetDrawData();
                const raster::Target target{cpu.data(), width, height, width};
                raster::clear(target, 0xffffff);
                raster::render(data, target);
                for (ImDrawList* list : std::span(data.CmdLists, static_cast<std::size_t>(data.CmdListsCount)))
                    for (ImDrawCmd& command : list->CmdBuffer)
                        command.TextureId = gl_texture_of.at(command.TextureId);
                const std::vector<std::uint32_t> opengl = gl.render(data);

                const Difference difference = compare(opengl, cpu, width);
                const std::string where = "page " + std::to_string(static_cast<int>(c.page)) + " " + c.state +
                                          (focus_ring ? " with the focus ring, " : ", ") + look.name +
                                          std::to_string(static_cast<int>(scale * 96)) + " DPI";
                std::printf("%s: %zu of %zu pixels differ, by %d levels at most\n", where.c_str(), difference.differing,
                            cpu.size(), difference.largest);
                EXPECT_EQ(difference.beyond, 0u) << where << ": " << difference.largest << " levels apart, first at "
                                                 << difference.first_x << "," << difference.first_y;
            }
        }
        ui.app.logo_texture = {};
        ui.app.light_preview = {};
        ui.app.dark_preview = {};
        on_gl.clear();
        ImGui_ImplOpenGL3_Shutdown();
    }
}

} // namespace
} // namespace brisvane
