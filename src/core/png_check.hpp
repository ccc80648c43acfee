#pragma once
#include <cstddef>
#include <span>

#include "core/start_failure.hpp"

namespace brisvane {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// Checks a PNG file whole without decoding it: the signature, every chunk's
// length and CRC, IHDR first and IEND last. Gives the picture's size, or
// "image: " and what is wrong. A few hundred kilobytes take well under a
// millisecond, against tens for decoding them.
StartResult<PictureSize> check_png(std::span<const std::byte> png);

} // namespace brisvane
