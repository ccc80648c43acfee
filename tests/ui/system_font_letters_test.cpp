// Letters of folder names that the embedded fonts lack come from the fonts in
// the system's fonts folder, read only once such a letter is drawn. Under
// Wine that folder is the test prefix's C:\windows\Fonts, which
// tools/wine-prefix-init gives WenQuanYi Micro Hei (Chinese, Japanese kana,
// Korean); Wine puts no font with these letters there itself.
#include <string>

#include <gtest/gtest.h>

#include "headless_ui.hpp"
#include "shell/system_font_letters.hpp"
#include "shell/toolkit_session.hpp"
#include "ui/ui_fonts.hpp"

namespace brisvane {
namespace {

using test::HeadlessUi;

// 日本語 and 한국어 (Japanese and Korean, one in Han characters, one in Hangul).
constexpr ImWchar cjk_letters[] = {0x65E5, 0x672C, 0x8A9E, 0xD55C, 0xAD6D, 0xC5B4};
const std::string cjk_folder = "C:\\Programme\\\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\\\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4";

// Whether the last frame drew `glyph` inside `item`: a vertex there with the
// glyph's texture corner.
bool draws_glyph(const LoggedItem& item, const ImFontGlyph& glyph)
{
    const ImDrawData* data = ImGui::GetDrawData();
    for (int l = 0; l < data->CmdListsCount; ++l)
        for (const ImDrawVert& vertex : data->CmdLists[l]->VtxBuffer)
            if (vertex.uv.x == glyph.U0 && vertex.uv.y == glyph.V0 && vertex.pos.x >= item.min.x &&
                vertex.pos.x <= item.max.x && vertex.pos.y >= item.min.y && vertex.pos.y <= item.max.y)
                return true;
    return false;
}

// Whether the last frame drew `glyph` anywhere.
bool frame_draws_glyph(const ImFontGlyph& glyph)
{
    LoggedItem everywhere;
    everywhere.min = {-1e9f, -1e9f};
    everywhere.max = {1e9f, 1e9f};
    return draws_glyph(everywhere, glyph);
}

TEST(SystemFontLetters, OnlyTheEmbeddedFontsAreLoadedAtStart)
{
    HeadlessUi ui;
    for (int page = 0; page <= static_cast<int>(WizardPage::Install); ++page) {
        ui.app.page = static_cast<WizardPage>(page);
        ui.frames(2);
        // The heading font holds the titles' letters only: none is a replacement mark.
        EXPECT_FALSE(frame_draws_glyph(*ui.ui.heading_font->FallbackGlyph)) << "page " << page;
    }
    EXPECT_FALSE(ui.ui.missing_letters.any_wanted()) << "a letter of the default texts is missing";
    EXPECT_FALSE(add_system_font_letters(ui.ui)) << "fonts read with no letter wanted";
    EXPECT_TRUE(ui.ui.extra_faces.empty());

    // The glyphs of the embedded fonts and no more: the same as an atlas of them alone.
    ImFontAtlas embedded_only;
    const UiFonts reference = load_ui_fonts(embedded_only, ui.ui.scale);
    EXPECT_EQ(ui.ui.body_font->Glyphs.Size, reference.body->Glyphs.Size);
    EXPECT_EQ(ui.ui.heading_font->Glyphs.Size, reference.heading->Glyphs.Size);
}

TEST(SystemFontLetters, CjkFolderNameDrawsRealGlyphsOnceTheSystemFontIsLoaded)
{
    HeadlessUi ui(1.5f);
    ui.app.page = WizardPage::Location;
    ui.app.install_folder = cjk_folder;
    ui.frames(2);
    ImFont* body = ui.ui.body_font;
    ASSERT_EQ(body->FindGlyphNoFallback(cjk_letters[0]), nullptr) << "the embedded font has the letter already";
    EXPECT_TRUE(draws_glyph(ui.item("##install folder"), *body->FallbackGlyph)) << "no replacement mark before";
    EXPECT_TRUE(ui.ui.missing_letters.any_wanted());

    ASSERT_TRUE(add_system_font_letters(ui.ui)) << "no system font with the letters (see tools/wine-prefix-init)";
    EXPECT_FALSE(ui.ui.missing_letters.any_wanted());
    ui.frames(2);
    EXPECT_FALSE(ui.ui.missing_letters.any_wanted()) << "found letters are looked for again";

    // Only the body draws what the user typed; the headings are fixed titles.
    for (ImFont* font : {ui.ui.body_font})
        for (const ImWchar letter : cjk_letters) {
            SCOPED_TRACE(testing::Message() << "U+" << std::hex << letter);
            const ImFontGlyph* glyph = font->FindGlyphNoFallback(letter);
            ASSERT_NE(glyph, nullptr);
            EXPECT_TRUE(glyph->Visible);
            EXPECT_NE(glyph, font->FallbackGlyph);
        }
    const LoggedItem& field = ui.item("##install folder");
    for (const ImWchar letter : cjk_letters)
        EXPECT_TRUE(draws_glyph(field, *ui.ui.body_font->FindGlyphNoFallback(letter)))
            << "U+" << std::hex << letter << " not drawn in the field";
    EXPECT_FALSE(draws_glyph(field, *ui.ui.body_font->FallbackGlyph)) << "a replacement mark is left";

    // A new scale (a DPI change) keeps them.
    use_scale(ui.ui, 2.0f);
    EXPECT_NE(ui.ui.body_font->FindGlyphNoFallback(cjk_letters[0]), nullptr);
}

TEST(SystemFontLetters, LetterNoFontHasKeepsTheMarkAndIsLookedForOnlyOnce)
{
    HeadlessUi ui;
    ui.app.page = WizardPage::Location;
    ui.app.install_folder = "C:\\\xEA\x93\x90"; // U+A4D0, Lisu: in no font of the prefix
    ui.frame();
    ASSERT_TRUE(ui.ui.missing_letters.any_wanted());
    EXPECT_FALSE(add_system_font_letters(ui.ui));
    ui.frames(2);
    EXPECT_FALSE(ui.ui.missing_letters.any_wanted()) << "looked for again";
    EXPECT_EQ(ui.ui.body_font->FindGlyphNoFallback(0xA4D0), nullptr);
    EXPECT_TRUE(draws_glyph(ui.item("##install folder"), *ui.ui.body_font->FallbackGlyph));
}

} // namespace
} // namespace brisvane
