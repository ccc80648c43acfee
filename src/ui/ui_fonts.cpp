#include "ui/ui_fonts.hpp"

#include "ui/theme.hpp"
#include "payload/payload.hpp"

namespace brisvane {
namespace {

// The build cuts the embedded fonts down to exactly these characters.
// Every glyph is rasterised at start-up, so the set is kept to the letters of
// Western, Central and Eastern European languages, Greek and
// Russian/Ukrainian/Belarusian/Bulgarian/Serbian Cyrillic.
constexpr ImWchar text_ranges[] = {
    0x0020, 0x017F, // Basic Latin, Latin-1, Latin Extended-A
    0x0218, 0x021B, // Romanian comma-below letters
    0x0384, 0x03CE, // Greek with tonos
    0x0400, 0x045F, // Cyrillic
    0x0490, 0x0491, // Ukrainian ghe with upturn
    0x2010, 0x2026, // dashes, quotes, ellipsis
    0x20AC, 0x20AC, // euro sign
    0,
};
// The headings are the pages' own fixed titles, in printable ASCII: at the
// larger size only those glyphs are rasterised, not the whole set again
// (that was two thirds of the start's font work).
constexpr ImWchar heading_ranges[] = {0x0020, 0x007E, 0};
// Drawn for every character outside those ranges, which stays in the text.
constexpr ImWchar replacement_mark_range[] = {0xFFFD, 0xFFFD, 0};

ImFont* add_font(ImFontAtlas& atlas, std::span<const std::byte> font, int index, float pixels, const ImWchar* ranges,
                 bool merge)
{
    ImFontConfig config;
    // Dear ImGui copies font data it does not own, the whole file, even a
    // system font of tens of megabytes for a few letters. Said to be its own,
    // the data is read where it is (the executable's read-only data, a mapped
    // file); load_ui_fonts takes it back before the atlas could free it.
    config.FontDataOwnedByAtlas = true;
    config.FontNo = index;
    config.OversampleH = 2;
    config.OversampleV = 1;
    config.MergeMode = merge;
    return atlas.AddFontFromMemoryTTF(const_cast<std::byte*>(font.data()), static_cast<int>(font.size()), pixels,
                                      &config, ranges);
}

ImFont* add_text_font(ImFontAtlas& atlas, float pixels, const ImWchar* ranges, std::span<const ExtraFontFace> extra)
{
    ImFont* font = add_font(atlas, payload::ui_font(), 0, pixels, ranges, false);
    add_font(atlas, payload::replacement_mark_font(), 0, pixels, replacement_mark_range, true);
    for (const ExtraFontFace& face : extra) // `face.owner` keeps the data
        add_font(atlas, face.data, face.index, pixels, face.ranges.data(), true);
    return font;
}

// The glyphs are in the texture now: the font data goes back to its owners
// unfreed, and the atlas forgets its inputs (load_ui_fonts gives them anew).
void release_font_data(ImFontAtlas& atlas)
{
    for (ImFontConfig& config : atlas.ConfigData) {
        config.FontData = nullptr;
        config.FontDataOwnedByAtlas = false;
    }
    atlas.ClearInputData();
}

} // namespace

BuiltFonts build_ui_fonts(float scale)
{
    BuiltFonts built{std::make_unique<ImFontAtlas>(), {}};
    built.fonts = load_ui_fonts(*built.atlas, scale);
    // The renderer uploads the atlas as RGBA. Converted here, the conversion
    // is done while the OpenGL driver loads instead of in the first frame.
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    built.atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
    return built;
}

UiFonts load_ui_fonts(ImFontAtlas& atlas, float scale, std::span<const ExtraFontFace> extra)
{
    atlas.Clear();
    // OpenGL takes any height: rounding up to a power of two only adds rows
    // to upload and keep.
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    UiFonts fonts;
    fonts.body = add_text_font(atlas, metrics::body_text * scale, text_ranges, extra);
    fonts.heading = add_text_font(atlas, metrics::heading_text * scale, heading_ranges, {});
    atlas.Build();
    release_font_data(atlas);
    return fonts;
}

} // namespace brisvane
