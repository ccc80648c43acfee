#include "shell/setup_program.hpp"

#include <iterator>
#include <span>

#include "core/png_check.hpp"
#include "engine/desktop_user.hpp"
#include "engine/installed_product.hpp"
#include "engine/product_files.hpp"
#include "payload/payload.hpp"
#include "shell/setup_window.hpp"

namespace brisvane {
namespace {

// The creation step: the proposed folder and the three pictures. Each
// picture is checked whole (its chunks' CRCs), in this order, and the first
// that fails is the one reported; the logo, drawn on every page, is decoded
// now, the previews once the first frame is on screen.
StartResult<SetupApp> create_setup_app()
{
    SetupApp app;
    app.install_folder = default_install_folder();
    app.find_installed_folder = [] { return installed_product_folder(UPGRADE_CODE); };
    app.find_settings_account = [] { return find_settings_account(); };
    const std::span<const std::byte> pictures[] = {payload::logo_png(), payload::light_png(), payload::dark_png()};
    PictureSize sizes[std::size(pictures)];
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        StartResult<PictureSize> checked = check_png(pictures[i]);
        if (auto* failure = std::get_if<StartFailure>(&checked))
            return std::move(*failure);
        sizes[i] = std::get<PictureSize>(checked);
    }
    StartResult<TextureHandle> logo = load_image_texture("logo", pictures[0]);
    if (auto* failure = std::get_if<StartFailure>(&logo))
        return std::move(*failure);
    app.logo_texture = std::move(std::get<TextureHandle>(logo));
    app.light_preview = TextureHandle("light", sizes[1].width, sizes[1].height);
    app.dark_preview = TextureHandle("dark", sizes[2].width, sizes[2].height);
    app.decode_previews = [] {
        return DecodedPreviews{load_image_texture("light", payload::light_png()),
                               load_image_texture("dark", payload::dark_png())};
    };
    return app;
}

} // namespace

WindowOptions setup_window_options() { return {L"Brisvane Setup", {820, 650}, {760, 600}}; }

int run_setup_program(const WindowOptions& options)
{
    return run_setup_window(options, [](UiContext&) { return create_setup_app(); });
}

} // namespace brisvane
