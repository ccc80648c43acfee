#include "shell/preview_decoding.hpp"

#include <chrono>
#include <system_error>

namespace brisvane {

StartResult<bool> take_decoded_previews(SetupApp& app)
{
    if (app.decode_previews) {
        try {
            app.previews_decoding = std::async(std::launch::async, app.decode_previews);
        } catch (const std::system_error&) {
            // No thread to spare: decoded here and now.
            std::promise<DecodedPreviews> decoded;
            decoded.set_value(app.decode_previews());
            app.previews_decoding = decoded.get_future();
        }
        app.decode_previews = nullptr;
    }
    if (!app.previews_decoding)
        return false;
    if (app.page != WizardPage::Appearance &&
        app.previews_decoding->wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    DecodedPreviews decoded = app.previews_decoding->get();
    app.previews_decoding.reset();
    for (auto [result, preview] : {std::pair{&decoded.light, &app.light_preview}, {&decoded.dark, &app.dark_preview}}) {
        if (auto* failure = std::get_if<StartFailure>(result))
            return std::move(*failure);
        *preview = std::move(std::get<TextureHandle>(*result));
    }
    return true;
}

} // namespace brisvane
