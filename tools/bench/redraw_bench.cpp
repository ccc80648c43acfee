// Times the CPU renderer's full redraw of the setup's pages: each page's
// real frame (update_frame on a SetupApp with the real pictures and fonts) at
// 96, 144 and 192 DPI, cleared and rasterised again and again into a frame of
// the window's size, as the CPU renderer does for every changed frame. Prints
// one line per page and DPI: "redraw_ms <page> <dpi> <median> <max> <min>"
// (the least is what the code costs when nothing else runs on the machine).
//   bench_redraw [repeats]
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include <imgui.h>

#include "app/setup_app.hpp"
#include "payload/payload.hpp"
#include "raster/raster_texture.hpp"
#include "raster/rasterizer.hpp"
#include "shell/frame.hpp"
#include "ui/image_texture.hpp"
#include "ui/palette.hpp"
#include "ui/raster_texture_store.hpp"
#include "ui/theme.hpp"
#include "ui/ui_fonts.hpp"

namespace {

double now_ms()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace brisvane;
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 51;
    struct Page {
        const char* name;
        WizardPage page;
    };
    const Page pages[] = {{"welcome", WizardPage::Welcome}, {"license", WizardPage::License},
                          {"appearance", WizardPage::Appearance}, {"ready", WizardPage::Ready}};
    for (const float scale : {1.0f, 1.5f, 2.0f}) {
        ImGuiContext* context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = {std::round(820 * scale), std::round(650 * scale)};
        io.DeltaTime = 0.05f;
        UiContext ui;
        ui.scale = scale;
        ui.palette = setup_palette();
        const UiFonts fonts = load_ui_fonts(*io.Fonts, scale);
        ui.body_font = fonts.body;
        ui.heading_font = fonts.heading;
        io.FontDefault = fonts.body;
        apply_setup_style(ImGui::GetStyle(), scale, ui.palette);

        RasterTextureStore textures;
        unsigned char* font = nullptr;
        int font_width = 0, font_height = 0;
        io.Fonts->GetTexDataAsRGBA32(&font, &font_width, &font_height);
        io.Fonts->SetTexID(textures.add(font, font_width, font_height, raster::Wrap::Repeat));
        io.Fonts->ClearTexData();
        {
            SetupApp app;
            app.install_folder = default_install_folder();
            const auto picture = [&](const char* name, std::span<const std::byte> png) {
                StartResult<TextureHandle> loaded = load_image_texture(name, png);
                TextureHandle texture = std::move(std::get<TextureHandle>(loaded));
                texture.upload(textures);
                return texture;
            };
            app.logo_texture = picture("logo", payload::logo_png());
            app.light_preview = picture("light", payload::light_png());
            app.dark_preview = picture("dark", payload::dark_png());

            const int width = static_cast<int>(io.DisplaySize.x), height = static_cast<int>(io.DisplaySize.y);
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
            const raster::Target target{pixels.data(), width, height, width};
            for (const Page& page : pages) {
                app.page = page.page;
                for (int i = 0; i < 3; ++i) {
                    ImGui::NewFrame();
                    update_frame(app, ui);
                    ImGui::Render();
                }
                std::vector<double> times;
                for (int i = 0; i < repeats; ++i) {
                    const double start = now_ms();
                    raster::clear(target, 0xffffff);
                    raster::render(*ImGui::GetDrawData(), target);
                    times.push_back(now_ms() - start);
                }
                std::sort(times.begin(), times.end());
                std::printf("redraw_ms %s %d %.2f %.2f %.2f\n", page.name, static_cast<int>(scale * 96),
                            times[times.size() / 2], times.back(), times.front());
            }
        }
        ImGui::DestroyContext(context);
    }
    return 0;
}
