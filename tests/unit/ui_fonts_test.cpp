#include <gtest/gtest.h>

#include "shell/fonts_in_building.hpp"
#include "ui/ui_fonts.hpp"

namespace brisvane {
namespace {

// The body draws Latin, Greek and Cyrillic; the heading, which draws only the
// pages' fixed titles, printable ASCII. Anything else is the replacement mark.
TEST(UiFonts, DrawLatinGreekAndCyrillicAndMarkEverythingElse)
{
    for (const float scale : {1.0f, 1.5f}) {
        ImFontAtlas atlas;
        const UiFonts fonts = load_ui_fonts(atlas, scale);
        ASSERT_NE(fonts.body, nullptr);
        ASSERT_NE(fonts.heading, nullptr);
        EXPECT_FLOAT_EQ(fonts.body->FontSize, 12.5f * scale);
        EXPECT_FLOAT_EQ(fonts.heading->FontSize, 18.0f * scale);
        for (const ImWchar c : {L'A', L'é', L'Ł', L'Ω', L'λ', L'Ж', L'я', L'…', L'€'})
            EXPECT_NE(fonts.body->FindGlyphNoFallback(c), nullptr) << int(c);
        for (ImWchar c = 0x20; c <= 0x7E; ++c)
            EXPECT_NE(fonts.heading->FindGlyphNoFallback(c), nullptr) << int(c);
        EXPECT_EQ(fonts.heading->FindGlyphNoFallback(L'é'), nullptr);
        for (ImFont* font : {fonts.body, fonts.heading}) {
            // A character outside the font's ranges is drawn as the replacement mark.
            EXPECT_EQ(font->FindGlyphNoFallback(L'中'), nullptr);
            EXPECT_EQ(font->FallbackChar, 0xFFFD);
            EXPECT_EQ(font->FindGlyph(L'中'), font->FindGlyphNoFallback(0xFFFD));
        }
    }
}

// The fonts are built while the window is made, for the scale it will most
// likely have; the window's own scale decides what is drawn with.
TEST(FontsInBuilding, GivesTheFontsOfTheWindowsScaleWhateverWasExpected)
{
    struct Case {
        float expected;
        float window;
    };
    for (const Case c : {Case{1.0f, 1.0f}, Case{1.0f, 1.5f}, Case{2.0f, 1.25f}}) {
        FontsInBuilding building(c.expected);
        const BuiltFonts built = building.take(c.window);
        ASSERT_NE(built.atlas, nullptr);
        ASSERT_NE(built.fonts.body, nullptr);
        EXPECT_FLOAT_EQ(built.fonts.body->FontSize, 12.5f * c.window) << c.expected << " " << c.window;
        EXPECT_FLOAT_EQ(built.fonts.heading->FontSize, 18.0f * c.window) << c.expected << " " << c.window;
        EXPECT_NE(built.atlas->TexPixelsRGBA32, nullptr); // ready for the renderer
    }
}

} // namespace
} // namespace brisvane
