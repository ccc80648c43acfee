#include <windows.h>

#include <gtest/gtest.h>

#include <imgui.h>

#include "shell/cpu_renderer.hpp"
#include "shell/presenter.hpp"
#include "ui/raster_texture_store.hpp"

namespace brisvane {
namespace {

// Counts what the presenter asks of it; says the window has the last frame
// when told so.
class CountingRenderer final : public Renderer {
public:
    RendererKind kind() const override { return RendererKind::Cpu; }
    TextureStore& textures() override { return textures_; }
    void new_frame() override {}
    void draw(ImDrawData&) override { ++draws, on_window = false; }
    void flush() override {}
    void show() override { ++shows, on_window = true; }
    bool repaint() override { return show(), true; }
    bool last_frame_on_window() const override { return on_window; }
    void remake_font_texture() override {}

    int draws = 0;
    int shows = 0;
    bool on_window = false;

private:
    RasterTextureStore textures_;
};

ImDrawData empty_frame(float width, float height)
{
    ImDrawData data;
    data.Valid = true;
    data.DisplaySize = {width, height};
    data.FramebufferScale = {1, 1};
    return data;
}

// The first frame is drawn while the window is hidden and shown with it.
// Where the window asked for its background while being shown and got the
// held frame then, showing it again would copy the whole frame a second time
// before the first one counts; where it did not ask, the frame goes on.
TEST(Presenter, AHeldFrameIsShownOnceWhetherOrNotTheWindowTookItWhileBeingShown)
{
    for (const bool erased_while_shown : {true, false}) {
        CountingRenderer renderer;
        Presenter presenter(renderer);
        presenter.hold_frames();
        ImDrawData frame = empty_frame(820, 650);
        presenter.present(frame, true);
        EXPECT_EQ(renderer.draws, 1);
        EXPECT_EQ(renderer.shows, 0) << "a held frame went on before the window was shown";
        if (erased_while_shown)
            renderer.repaint();
        presenter.show_held_frame();
        EXPECT_EQ(renderer.shows, 1) << (erased_while_shown ? "shown again after the repaint" : "never shown");
        // Holding is over: the next frame goes on at once.
        presenter.present(frame, true);
        EXPECT_EQ(renderer.shows, 2);
    }
}

// The CPU renderer knows whether the window got its last frame: not after a
// new frame is drawn, yes once it is copied on.
TEST(Presenter, TheCpuRendererTellsWhetherTheWindowHasItsLastFrame)
{
    const HWND window = CreateWindowExW(0, L"STATIC", L"presenter test", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr,
                                        nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ImGui::CreateContext();
    {
        std::unique_ptr<CpuRenderer> renderer = CpuRenderer::start(window);
        ASSERT_NE(renderer, nullptr);
        EXPECT_FALSE(renderer->last_frame_on_window());
        ImDrawData frame = empty_frame(64, 48);
        renderer->draw(frame);
        EXPECT_FALSE(renderer->last_frame_on_window());
        EXPECT_TRUE(renderer->repaint());
        EXPECT_TRUE(renderer->last_frame_on_window());
        renderer->draw(frame);
        EXPECT_FALSE(renderer->last_frame_on_window());
        renderer->show();
        EXPECT_TRUE(renderer->last_frame_on_window());
    }
    ImGui::DestroyContext();
    DestroyWindow(window);
}

} // namespace
} // namespace brisvane
