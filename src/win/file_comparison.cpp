#include "win/file_comparison.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#include <windows.h>

namespace brisvane::win {

OsResult<bool> file_holds_exactly(const UniqueFile& file, std::span<const std::byte> expected)
{
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size))
        return OsError{GetLastError()};
    if (static_cast<unsigned long long>(size.QuadPart) != expected.size())
        return false;
    if (!SetFilePointerEx(file.get(), LARGE_INTEGER{}, nullptr, FILE_BEGIN))
        return OsError{GetLastError()};

    std::vector<std::byte> piece(64 * 1024);
    while (!expected.empty()) {
        const auto wanted = static_cast<DWORD>(std::min(piece.size(), expected.size()));
        DWORD read = 0;
        if (!ReadFile(file.get(), piece.data(), wanted, &read, nullptr))
            return OsError{GetLastError()};
        // The end came before the size said it would.
        if (read == 0)
            return false;
        if (std::memcmp(piece.data(), expected.data(), read) != 0)
            return false;
        expected = expected.subspan(read);
    }
    return true;
}

} // namespace brisvane::win
