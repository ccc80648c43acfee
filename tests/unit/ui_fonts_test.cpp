#include <gtest/gtest.h>

#include "ui/ui_fonts.hpp"

namespace brisvane {
namespace {

TEST(UiFonts, DrawLatinGreekAndCyrillicAndMarkEverythingElse)
{
    for (const float scale : {1.0f, 1.5f}) {
        ImFontAtlas atlas;
        const UiFonts fonts = load_ui_fonts(atlas, scale);
        ASSERT_NE(fonts.body, nullptr);
        ASSERT_NE(fonts.heading, nullptr);
        EXPECT_FLOAT_EQ(fonts.body->FontSize, 12.5f * scale);
        EXPECT_FLOAT_EQ(fonts.heading->FontSize, 18.0f * scale);
        for (ImFont* font : {fonts.body, fonts.heading}) {
            for (const ImWchar c : {L'A', L'é', L'Ł', L'Ω', L'λ', L'Ж', L'я', L'…', L'€'})
                EXPECT_NE(font->FindGlyphNoFallback(c), nullptr) << int(c);
            // A character outside the font's ranges is drawn as the replacement mark.
            EXPECT_EQ(font->FindGlyphNoFallback(L'中'), nullptr);
            EXPECT_EQ(font->FallbackChar, 0xFFFD);
            EXPECT_EQ(font->FindGlyph(L'中'), font->FindGlyphNoFallback(0xFFFD));
        }
    }
}

} // namespace
} // namespace brisvane
