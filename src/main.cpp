#include <windows.h>

#include <future>

#include "engine/installed_product.hpp"
#include "engine/product_files.hpp"
#include "payload/payload.hpp"
#include "shell/frame.hpp"
#include "shell/setup_window.hpp"

namespace brisvane {
namespace {

// The creation step: colours (set with the fonts by the window), the proposed
// folder and the three textures, then the app with its initial choices.
StartResult<SetupApp> create_setup_app(UiContext&)
{
    SetupApp app;
    app.install_folder = default_install_folder();
    app.find_installed_folder = [] { return installed_product_folder(UPGRADE_CODE); };

    TextureHandle* targets[] = {&app.logo_texture, &app.light_preview, &app.dark_preview};
    const char* names[] = {"logo", "light", "dark"};
    const std::span<const std::byte> pictures[] = {payload::logo_png(), payload::light_png(), payload::dark_png()};
    for (std::size_t i = 0; i < 3; ++i) {
        StartResult<TextureHandle> loaded = load_image_texture(names[i], pictures[i]);
        if (auto* failure = std::get_if<StartFailure>(&loaded))
            return std::move(*failure);
        *targets[i] = std::move(std::get<TextureHandle>(loaded));
    }
    return app;
}

} // namespace
} // namespace brisvane

int main()
{
    // Before anything else can load a DLL: only the system folder is searched,
    // so nothing placed beside the setup (say, in Downloads) gets loaded.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);

    const brisvane::WindowOptions options{L"Brisvane Setup", {820, 650}, {760, 600}};
    return brisvane::run_setup_window(options, brisvane::create_setup_app);
}
