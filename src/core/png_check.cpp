#include "core/png_check.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace brisvane {
namespace {

constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The CRC of PNG chunks (ISO 3309, as zlib's crc32), a table per byte.
constexpr std::array<std::uint32_t, 256> crc_table = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

std::uint32_t crc_of(const unsigned char* data, std::size_t size)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = crc_table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t big_endian(const unsigned char* at)
{
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
}

StartFailure damaged(const std::string& what) { return StartFailure{"image: the picture is damaged (" + what + ")"}; }

} // namespace

StartResult<PictureSize> check_png(std::span<const std::byte> png)
{
    const auto* data = reinterpret_cast<const unsigned char*>(png.data());
    const std::size_t size = png.size();
    if (size < sizeof(signature) || std::memcmp(data, signature, sizeof(signature)) != 0)
        return damaged("no PNG signature");
    PictureSize picture;
    bool first = true;
    for (std::size_t at = sizeof(signature); at < size;) {
        if (size - at < 12)
            return damaged("a chunk is cut off");
        const std::uint32_t length = big_endian(data + at);
        if (length > size - at - 12)
            return damaged("a chunk is cut off");
        const unsigned char* type = data + at + 4;
        const std::string name(reinterpret_cast<const char*>(type), 4);
        if (crc_of(type, 4 + length) != big_endian(type + 4 + length))
            return damaged("chunk " + name + " fails its CRC");
        if (first) {
            if (name != "IHDR" || length != 13)
                return damaged("IHDR does not come first");
            picture.width = static_cast<int>(big_endian(type + 4));
            picture.height = static_cast<int>(big_endian(type + 8));
            if (picture.width <= 0 || picture.height <= 0)
                return damaged("no size");
            first = false;
        }
        at += 12 + length;
        if (name == "IEND")
            return at == size ? StartResult<PictureSize>(picture) : damaged("data after IEND");
    }
    return damaged(first ? "no IHDR" : "no IEND");
}

} // namespace brisvane
