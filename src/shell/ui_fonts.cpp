#include "shell/ui_fonts.hpp"

#include "pages/theme.hpp"
#include "payload/payload.hpp"

namespace brisvane {
namespace {

constexpr ImWchar glyph_ranges[] = {
    0x0020, 0x024F, // Basic Latin, Latin-1, Latin Extended-A and -B
    0x0370, 0x03FF, // Greek
    0x0400, 0x04FF, // Cyrillic
    0x2010, 0x2044, // dashes, quotes, ellipsis
    0x20AC, 0x20AC, // euro sign
    0xFFFD, 0xFFFD, // replacement mark for everything else
    0,
};

ImFont* add_font(ImFontAtlas& atlas, float pixels)
{
    const auto font = payload::ui_font();
    ImFontConfig config;
    // The font lives in the executable's read-only data; the atlas must not free it.
    config.FontDataOwnedByAtlas = false;
    config.OversampleH = 2;
    config.OversampleV = 1;
    return atlas.AddFontFromMemoryTTF(const_cast<std::byte*>(font.data()), static_cast<int>(font.size()), pixels,
                                      &config, glyph_ranges);
}

} // namespace

UiFonts load_ui_fonts(ImFontAtlas& atlas, float scale)
{
    atlas.Clear();
    UiFonts fonts;
    fonts.body = add_font(atlas, metrics::body_text * scale);
    fonts.heading = add_font(atlas, metrics::heading_text * scale);
    atlas.Build();
    return fonts;
}

} // namespace brisvane
