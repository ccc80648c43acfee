#pragma once
#include <string>

#include <windows.h>

#include "win/os_error.hpp"

namespace brisvane::win {

// Text from a Windows function that writes into the caller's buffer and, when
// the buffer is too small, says how much it needs. `query(buffer, size)`
// returns the length written (without the NUL), the size needed (with the
// NUL) when `size` was too small, or 0 on failure with the last error set.
template <class Query>
OsResult<std::wstring> read_growing_text(Query query)
{
    std::wstring buffer(MAX_PATH + 1, L'\0');
    for (;;) {
        const DWORD length = query(buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return OsError{GetLastError()};
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(length);
    }
}

} // namespace brisvane::win
