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
CreatedApp create_setup_app(UiContext&)
{
    SetupApp app;
    app.install_folder = default_install_folder();
    // The Windows Installer's answer takes a library load; the window does not
    // wait for it. Without a thread for it, the default folder stands.
    try {
        app.installed_folder_lookup =
            std::async(std::launch::async, [] { return installed_product_folder(UPGRADE_CODE); });
    } catch (const std::system_error&) {
    }

    TextureHandle* targets[] = {&app.logo_texture, &app.light_preview, &app.dark_preview};
    const char* names[] = {"logo", "light", "dark"};
    const std::span<const std::byte> pictures[] = {payload::logo_png(), payload::light_png(), payload::dark_png()};
    for (std::size_t i = 0; i < 3; ++i) {
        TextureResult loaded = load_image_texture(names[i], pictures[i]);
        if (!loaded.texture)
            return {std::nullopt, loaded.fatal_error};
        *targets[i] = std::move(*loaded.texture);
    }
    return {std::move(app), {}};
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
