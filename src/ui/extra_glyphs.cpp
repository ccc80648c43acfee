/*
 * Finds the letters that drawn texts need and a font lacks, and builds glyph ranges from such
 * letters. A letter waits in one list from note_text until take_wanted hands it out and moves it
 * to the looked-for list, so it is handed out once.
 */
#include "ui/extra_glyphs.hpp"

#include <algorithm>

#include <imgui_internal.h>

namespace brisvane {

void MissingLetters::note_text(const ImFont& font, std::string_view utf8)
{
    const char* next = utf8.data();
    const char* end = utf8.data() + utf8.size();
    while (next < end) {
        unsigned int letter = 0;
        next += ImTextCharFromUtf8(&letter, next, end);
        // Beyond what an ImWchar holds, Dear ImGui draws the replacement mark anyway.
        if (letter < 0x20 || letter > IM_UNICODE_CODEPOINT_MAX || font.FindGlyphNoFallback(static_cast<ImWchar>(letter)))
            continue;
        const auto wanted = static_cast<ImWchar>(letter);
        if (std::binary_search(looked_for_.begin(), looked_for_.end(), wanted) ||
            std::find(wanted_.begin(), wanted_.end(), wanted) != wanted_.end())
            continue;
        wanted_.push_back(wanted);
    }
}

std::vector<ImWchar> MissingLetters::take_wanted()
{
    std::vector<ImWchar> taken = std::move(wanted_);
    wanted_.clear();
    // The append breaks the order that note_text's binary search relies on, so the sort must
    // follow.
    looked_for_.insert(looked_for_.end(), taken.begin(), taken.end());
    std::sort(looked_for_.begin(), looked_for_.end());
    return taken;
}

std::vector<ImWchar> ranges_of(std::span<const ImWchar> letters)
{
    ImFontGlyphRangesBuilder builder;
    for (const ImWchar letter : letters)
        builder.AddChar(letter);
    ImVector<ImWchar> built;
    // The builder keeps one bit per letter, which drops repeats and order: C, A, B, A becomes A,
    // C, 0.
    builder.BuildRanges(&built);
    return {built.begin(), built.end()};
}

} // namespace brisvane
