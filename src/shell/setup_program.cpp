#include "shell/setup_program.hpp"

#include <future>
#include <span>
#include <system_error>
#include <vector>

#include "engine/installed_product.hpp"
#include "engine/product_files.hpp"
#include "payload/payload.hpp"
#include "shell/setup_window.hpp"

namespace brisvane {
namespace {

struct Picture {
    const char* name;
    std::span<const std::byte> png;
    TextureHandle SetupApp::*texture;
};

const Picture pictures[] = {
    {"logo", payload::logo_png(), &SetupApp::logo_texture},
    {"light", payload::light_png(), &SetupApp::light_preview},
    {"dark", payload::dark_png(), &SetupApp::dark_preview},
};

using DecodedPictures = std::vector<StartResult<DecodedImage>>;

DecodedPictures decode_pictures()
{
    DecodedPictures decoded;
    for (const Picture& picture : pictures)
        decoded.push_back(decode_image(picture.png));
    return decoded;
}

// The pictures are decoded on a thread of their own while the window and its
// OpenGL context are made, which takes longer; without a thread, here and now.
std::future<DecodedPictures> start_decoding_pictures()
{
    try {
        return std::async(std::launch::async, decode_pictures);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, decode_pictures);
    }
}

// The creation step: the proposed folder and the three textures, uploaded in
// their order, so the first picture that cannot be decoded is the one reported.
StartResult<SetupApp> create_setup_app(UiContext&, DecodedPictures decoded)
{
    SetupApp app;
    app.install_folder = default_install_folder();
    app.find_installed_folder = [] { return installed_product_folder(UPGRADE_CODE); };
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        if (auto* failure = std::get_if<StartFailure>(&decoded[i]))
            return std::move(*failure);
        app.*pictures[i].texture = upload_image_texture(pictures[i].name, std::get<DecodedImage>(decoded[i]));
    }
    return app;
}

} // namespace

WindowOptions setup_window_options() { return {L"Brisvane Setup", {820, 650}, {760, 600}}; }

int run_setup_program(const WindowOptions& options)
{
    std::future<DecodedPictures> decoding = start_decoding_pictures();
    return run_setup_window(options, [&](UiContext& ui) { return create_setup_app(ui, decoding.get()); });
}

} // namespace brisvane
