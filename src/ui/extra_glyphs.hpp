#pragma once
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include <imgui.h>

namespace brisvane {

// Letters of the texts a frame draws that the atlas has no glyph for. They
// are gathered during frames and looked up between them, once each: a letter
// no font has keeps the replacement mark and is not looked for again.
class MissingLetters {
public:
    // Notes the letters of `utf8` that `font` lacks and nobody has looked for yet.
    void note_text(const ImFont& font, std::string_view utf8);

    // The letters noted since the last call; from now on they count as looked for.
    std::vector<ImWchar> take_wanted();

    bool any_wanted() const { return !wanted_.empty(); }

private:
    std::vector<ImWchar> wanted_;
    std::vector<ImWchar> looked_for_; // sorted
};

// A face of a font file from the system, and the letters the atlas takes
// from it, merged into the body and the heading font.
struct ExtraFontFace {
    std::shared_ptr<const void> owner; // keeps `data` readable
    std::span<const std::byte> data;
    int index = 0;               // the face in a collection (.ttc)
    std::vector<ImWchar> ranges; // pairs of first and last letter, then 0
};

// Ranges for an atlas font made of these letters (any order, repeats allowed).
std::vector<ImWchar> ranges_of(std::span<const ImWchar> letters);

} // namespace brisvane
