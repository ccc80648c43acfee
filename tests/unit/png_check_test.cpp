/*
 * Runs the picture check on the three embedded PNGs, which must pass with their known sizes, and
 * on copies of the logo that each carry one defect. A helper turns either result into text, so
 * sizes and failure messages go through the same comparison, and the exact message shows which
 * check stopped the picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/png_check.hpp"
#include "payload/payload.hpp"

namespace brisvane {
namespace {

std::vector<std::byte> bytes_of(std::span<const std::byte> png) { return {png.begin(), png.end()}; }

std::string outcome_of(const std::vector<std::byte>& png)
{
    const StartResult<PictureSize> checked = check_png(png);
    if (const auto* size = std::get_if<PictureSize>(&checked))
        return std::to_string(size->width) + " x " + std::to_string(size->height);
    return std::get<StartFailure>(checked).description;
}

// The start checks the pictures whole instead of decoding all three: a
// picture spoiled anywhere must still stop it, as decoding would have.
TEST(PngCheck, TheEmbeddedPicturesPassAndASpoiledOneIsCaught)
{
    EXPECT_EQ(outcome_of(bytes_of(payload::logo_png())), "298 x 96");
    EXPECT_EQ(outcome_of(bytes_of(payload::light_png())), "680 x 720");
    EXPECT_EQ(outcome_of(bytes_of(payload::dark_png())), "680 x 720");

    const std::vector<std::byte> logo = bytes_of(payload::logo_png());
    const auto idat = std::search(logo.begin(), logo.end(), std::begin("IDAT"), std::end("IDAT") - 1,
                                  [](std::byte b, char c) { return b == static_cast<std::byte>(c); });
    ASSERT_NE(idat, logo.end());
    // The match starts at the chunk's four type letters, so 4 more bytes lead to its first data
    // byte.
    const std::size_t data = static_cast<std::size_t>(idat - logo.begin()) + 4;
    struct Case {
        const char* what;
        std::vector<std::byte> png;
        std::string expected;
    };
    std::vector<Case> cases;
    auto spoiled = logo;
    spoiled[data] ^= std::byte{0xff}; // what the broken-picture test does to the real executable
    cases.push_back({"a byte of the image data", spoiled, "image: the picture is damaged (chunk IDAT fails its CRC)"});
    spoiled = logo;
    // The closing IEND chunk takes 12 bytes and the CRC before it 4, so 30 from the end is still
    // image data, 14 bytes ahead of that CRC.
    spoiled[logo.size() - 30] ^= std::byte{0x01};
    cases.push_back({"a bit near the end", spoiled, "image: the picture is damaged (chunk IDAT fails its CRC)"});
    // Takes away IEND's 12 bytes, the 4 of the CRC before it and the last 4 of the image data.
    cases.push_back({"cut short", {logo.begin(), logo.end() - 20}, "image: the picture is damaged (a chunk is cut off)"});
    cases.push_back({"empty", {}, "image: the picture is damaged (no PNG signature)"});
    spoiled = logo;
    spoiled[1] = std::byte{'J'};
    cases.push_back({"another signature", spoiled, "image: the picture is damaged (no PNG signature)"});
    spoiled = logo;
    spoiled.push_back(std::byte{0});
    cases.push_back({"data after the end", spoiled, "image: the picture is damaged (data after IEND)"});
    // The signature is 8 bytes and IHDR 25 (length 4, type 4, data 13, CRC 4), so cuts at 8 and 33
    // fall between chunks and report a missing chunk, not one cut off.
    cases.push_back({"the signature alone", {logo.begin(), logo.begin() + 8}, "image: the picture is damaged (no IHDR)"});
    // Signature and IHDR only: no end.
    cases.push_back({"no IEND", {logo.begin(), logo.begin() + 33}, "image: the picture is damaged (no IEND)"});
    for (const Case& c : cases)
        EXPECT_EQ(outcome_of(c.png), c.expected) << c.what;
}

} // namespace
} // namespace brisvane
