#include "shell/setup_program.hpp"

#include <future>
#include <iterator>
#include <span>
#include <system_error>
#include <vector>

#include "engine/desktop_user.hpp"
#include "engine/installed_product.hpp"
#include "engine/product_files.hpp"
#include "payload/payload.hpp"
#include "shell/setup_window.hpp"
#include "win/thread_priority.hpp"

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

using DecodedPictures = std::vector<StartResult<TextureHandle>>;

DecodedPictures decode_pictures()
{
    DecodedPictures decoded;
    for (const Picture& picture : pictures)
        decoded.push_back(load_image_texture(picture.name, picture.png));
    return decoded;
}

// The pictures decode on a thread of their own from the program's first
// moment, while the window is made and placed (most of that is waiting for
// Wine's server and the display, which need the processor then: the thread
// runs at the lowest priority); the creation step takes them. Where no
// thread can be had, they are decoded there.
class PicturesInDecoding {
public:
    PicturesInDecoding()
    {
        try {
            decoding_ = std::async(std::launch::async, [] {
                win::LoweredThreadPriority lowered;
                return decode_pictures();
            });
        } catch (const std::system_error&) {
        }
    }

    DecodedPictures take() { return decoding_.valid() ? decoding_.get() : decode_pictures(); }

private:
    std::future<DecodedPictures> decoding_;
};

// The creation step: the proposed folder and the three textures, taken from
// the decoding in the order of `pictures`; the first that could not be
// decoded is the one reported.
StartResult<SetupApp> create_setup_app(PicturesInDecoding& pictures_in_decoding)
{
    SetupApp app;
    app.install_folder = default_install_folder();
    app.find_installed_folder = [] { return installed_product_folder(UPGRADE_CODE); };
    app.find_settings_account = [] { return find_settings_account(); };
    DecodedPictures decoded = pictures_in_decoding.take();
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        if (auto* failure = std::get_if<StartFailure>(&decoded[i]))
            return std::move(*failure);
        app.*pictures[i].texture = std::move(std::get<TextureHandle>(decoded[i]));
    }
    return app;
}

} // namespace

WindowOptions setup_window_options() { return {L"Brisvane Setup", {820, 650}, {760, 600}}; }

int run_setup_program(const WindowOptions& options)
{
    PicturesInDecoding pictures_in_decoding;
    return run_setup_window(options, [&](UiContext&) { return create_setup_app(pictures_in_decoding); });
}

} // namespace brisvane
