// The CPU renderer's rasteriser on hand-made draw data: which pixels a shape
// covers (OpenGL's rule as llvmpipe applies it through the backend's flipped
// projection), that triangles sharing an edge blend each pixel once, the
// scissor cut to whole pixels as the OpenGL backend passes it, blending and
// sampling. Whole frames of the setup are compared with OpenGL in the UI
// tests (RendererMatch).
#include <gtest/gtest.h>

#include <imgui.h>

#include <vector>

#include "raster/raster_texture.hpp"
#include "raster/rasterizer.hpp"

namespace brisvane::raster {
namespace {

constexpr int size = 8;

// One draw list with one command, in a display of size x size pixels.
class Frame {
public:
    Frame()
    {
        list_._ResetForNewFrame();
        list_.PushClipRect({0, 0}, {size, size});
        list_.PushTextureID(&white_);
    }
    ~Frame() { ImGui::DestroyContext(context_); }

    ImDrawList& list() { return list_; }

    // The frame on white: 0xRRGGBB per pixel, rows from the top.
    std::vector<std::uint32_t> render()
    {
        ImDrawList* lists[] = {&list_};
        ImDrawData data;
        data.Valid = true;
        data.CmdLists = lists;
        data.CmdListsCount = 1;
        data.DisplayPos = {0, 0};
        data.DisplaySize = {size, size};
        data.FramebufferScale = {1, 1};
        std::vector<std::uint32_t> pixels(size * size);
        const Target target{pixels.data(), size, size, size};
        clear(target, 0xffffff);
        render_frame(data, target);
        return pixels;
    }

    // Which pixels are not white, as rows of '#' and '.'.
    std::vector<std::string> covered()
    {
        const std::vector<std::uint32_t> pixels = render();
        std::vector<std::string> rows;
        for (int y = 0; y < size; ++y) {
            std::string row;
            for (int x = 0; x < size; ++x)
                row += pixels[y * size + x] == 0xffffff ? '.' : '#';
            rows.push_back(row);
        }
        return rows;
    }

private:
    static void render_frame(ImDrawData& data, const Target& target) { raster::render(data, target); }

    ImGuiContext* context_ = ImGui::CreateContext(); // first: the list needs its shared data
    const unsigned char white_pixel_[4] = {255, 255, 255, 255};
    Texture white_ = make_texture(white_pixel_, 1, 1, Wrap::Clamp);
    ImDrawList list_{ImGui::GetDrawListSharedData()};
};

TEST(Rasterizer, CoversThePixelsWhoseCentresLieInsideOnLeftAndBottomEdgesToo)
{
    struct Case {
        const char* what;
        ImVec2 min, max;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"whole pixels", {1, 1}, {3, 4},
         {"........", ".##.....", ".##.....", ".##.....", "........", "........", "........", "........"}},
        // Centres on the edges: the left edge and the bottom one (OpenGL's
        // top, y up) hold theirs, the right and the top do not.
        {"edges through centres", {1.5f, 1.5f}, {3.5f, 3.5f},
         {"........", "........", ".##.....", ".##.....", "........", "........", "........", "........"}},
        {"thinner than a pixel, missing every centre", {2.1f, 2.1f}, {2.4f, 6}, std::vector<std::string>(8, "........")},
    };
    for (const Case& c : cases) {
        Frame frame;
        frame.list().AddRectFilled(c.min, c.max, IM_COL32(0, 0, 0, 255));
        EXPECT_EQ(frame.covered(), c.rows) << c.what;
    }
}

TEST(Rasterizer, TrianglesSharingAnEdgeBlendEachPixelOnce)
{
    // A half-transparent quadrilateral made of two triangles, split along
    // one diagonal and then along the other: one grey all over.
    const ImVec2 a{0.3f, 0.7f}, b{7.6f, 0.2f}, c{7.4f, 7.7f}, d{0.1f, 7.3f};
    for (const bool fan : {false, true}) {
        Frame frame;
        const ImU32 half_black = IM_COL32(0, 0, 0, 128);
        if (fan)
            frame.list().AddQuadFilled(b, c, d, a, half_black);
        else
            frame.list().AddQuadFilled(a, b, c, d, half_black);
        const std::vector<std::uint32_t> pixels = frame.render();
        // 255 * (1 - 128/255), rounded: 127.
        for (int i = 0; i < size * size; ++i)
            EXPECT_TRUE(pixels[i] == 0xffffff || pixels[i] == 0x7f7f7f)
                << (fan ? "split b-d" : "split a-c") << ": pixel " << i % size << "," << i / size << " is " << std::hex
                << pixels[i];
        EXPECT_EQ(pixels[4 * size + 4], 0x7f7f7fu);
    }
}

TEST(Rasterizer, TheScissorIsCutToWholePixelsAsTheBackendPassesIt)
{
    // glScissor(x = (int)min.x, width = (int)(max.x - min.x), likewise down):
    // 1.7..5.2 becomes x 1, width 3, so columns 1 to 3.
    Frame frame;
    frame.list().PushClipRect({1.7f, 0}, {5.2f, 2}, false);
    frame.list().AddRectFilled({0, 0}, {size, size}, IM_COL32(0, 0, 0, 255));
    frame.list().PopClipRect();
    EXPECT_EQ(frame.covered(), (std::vector<std::string>{".###....", ".###....", "........", "........",
                                                          "........", "........", "........", "........"}));
}

TEST(Rasterizer, BlendsStraightAlphaInEightBits)
{
    struct Case {
        ImU32 colour;
        std::uint32_t expected; // on white
    };
    const Case cases[] = {
        {IM_COL32(255, 0, 0, 255), 0xff0000},
        {IM_COL32(0, 0, 255, 0), 0xffffff},
        {IM_COL32(0, 0, 0, 51), 0xcccccc},    // 255 * 204/255
        {IM_COL32(23, 108, 43, 128), 0x8bb595}, // each: round(c*128/255) + round(255*127/255)
    };
    for (const Case& c : cases) {
        Frame frame;
        frame.list().AddRectFilled({0, 0}, {size, size}, c.colour);
        EXPECT_EQ(frame.render()[3 * size + 3], c.expected) << std::hex << c.colour;
    }
}

TEST(Rasterizer, SamplesLinearlyClampedOrRepeated)
{
    // Two texels, black and white; a quad showing the texture 4 pixels wide
    // puts the pixels' centres at u = 1/8, 3/8, 5/8, 7/8: texel space 0.25,
    // 0.75, 1.25, 1.75, so clamped: black, 3/4 black, 1/4, white...
    const unsigned char texels[] = {0, 0, 0, 255, 255, 255, 255, 255};
    for (const Wrap wrap : {Wrap::Clamp, Wrap::Repeat}) {
        const Texture texture = make_texture(texels, 2, 1, wrap);
        Frame frame;
        frame.list().PushTextureID(const_cast<Texture*>(&texture));
        frame.list().AddImage(const_cast<Texture*>(&texture), {0, 0}, {4, 1});
        const std::vector<std::uint32_t> pixels = frame.render();
        // Repeat wraps the first and last centres onto the other texel: a
        // quarter of it. 255 * 64/256 rounded down = 63, and 255 - 64 = 191.
        const std::vector<std::uint32_t> expected = wrap == Wrap::Clamp
                                                        ? std::vector<std::uint32_t>{0x000000, 0x3f3f3f, 0xbfbfbf, 0xffffff}
                                                        : std::vector<std::uint32_t>{0x3f3f3f, 0x3f3f3f, 0xbfbfbf, 0xbfbfbf};
        EXPECT_EQ(std::vector<std::uint32_t>(pixels.begin(), pixels.begin() + 4), expected)
            << (wrap == Wrap::Clamp ? "clamp" : "repeat");
    }
}

} // namespace
} // namespace brisvane::raster
