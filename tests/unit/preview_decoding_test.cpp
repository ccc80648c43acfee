#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "payload/payload.hpp"
#include "shell/preview_decoding.hpp"

namespace brisvane {
namespace {

DecodedPreviews real_previews()
{
    return {load_image_texture("light", payload::light_png()), load_image_texture("dark", payload::dark_png())};
}

// The previews decode off the window's thread once frames run; a frame never
// waits for them, except the Appearance page's, which draws them.
TEST(PreviewDecoding, DecodesBesideTheFramesAndWaitsOnlyForTheAppearancePage)
{
    static std::atomic<bool> released{false};
    static std::atomic<DWORD> decoding_thread{0};
    released = false;
    SetupApp app;
    app.light_preview = TextureHandle("light", 680, 720);
    app.dark_preview = TextureHandle("dark", 680, 720);
    app.decode_previews = [] {
        decoding_thread = GetCurrentThreadId();
        for (int i = 0; i < 30000 && !released; ++i) // a watchdog: never a hung test
            Sleep(1);
        return real_previews();
    };
    for (const WizardPage page : {WizardPage::Welcome, WizardPage::License, WizardPage::Location}) {
        app.page = page;
        const StartResult<bool> taken = take_decoded_previews(app);
        ASSERT_TRUE(std::holds_alternative<bool>(taken));
        EXPECT_FALSE(std::get<bool>(taken)) << "taken on page " << static_cast<int>(page) << " before decoded";
    }
    EXPECT_FALSE(app.decode_previews) << "decoding never started";
    while (decoding_thread == 0)
        Sleep(1);
    EXPECT_NE(decoding_thread.load(), GetCurrentThreadId());
    EXPECT_FALSE(app.light_preview.pending());

    std::thread release([] {
        Sleep(100);
        released = true;
    });
    app.page = WizardPage::Appearance;
    const StartResult<bool> taken = take_decoded_previews(app);
    release.join();
    ASSERT_TRUE(std::holds_alternative<bool>(taken));
    EXPECT_TRUE(std::get<bool>(taken)) << "the Appearance page went on without its pictures";
    for (const TextureHandle* preview : {&app.light_preview, &app.dark_preview}) {
        EXPECT_TRUE(preview->pending()) << preview->name() << ": no pixels to upload";
        EXPECT_EQ(preview->width(), 680);
        EXPECT_EQ(preview->height(), 720);
    }
    EXPECT_EQ(app.light_preview.name(), "light");
    EXPECT_EQ(app.dark_preview.name(), "dark");
    // Taken once: later frames have nothing more to take.
    EXPECT_FALSE(std::get<bool>(take_decoded_previews(app)));
}

// Decoded pictures are taken by the next frame whatever the page; one that
// could not be decoded ends the setup with its message.
TEST(PreviewDecoding, TakenWhenDoneAndAFailureComesBack)
{
    SetupApp app;
    app.decode_previews = real_previews;
    EXPECT_FALSE(std::get<bool>(take_decoded_previews(app)));
    app.previews_decoding->wait();
    const StartResult<bool> taken = take_decoded_previews(app);
    ASSERT_TRUE(std::holds_alternative<bool>(taken));
    EXPECT_TRUE(std::get<bool>(taken));

    SetupApp broken;
    broken.page = WizardPage::Appearance;
    broken.decode_previews = [] {
        return DecodedPreviews{load_image_texture("light", payload::light_png()),
                               StartResult<TextureHandle>(StartFailure{"image: out of memory"})};
    };
    const StartResult<bool> failed = take_decoded_previews(broken);
    ASSERT_TRUE(std::holds_alternative<StartFailure>(failed));
    EXPECT_EQ(std::get<StartFailure>(failed).description, "image: out of memory");
}

} // namespace
} // namespace brisvane
