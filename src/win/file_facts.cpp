#include "win/file_facts.hpp"

#include <windows.h>

namespace brisvane::win {

OsResult<FileFacts> facts_of(const UniqueFile& file)
{
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file.get(), &information))
        return OsError{GetLastError()};
    return FileFacts{
        .identity = {information.dwVolumeSerialNumber,
                     (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow},
        .attributes = information.dwFileAttributes,
    };
}

OsResult<std::wstring> final_path_of(const UniqueFile& file)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(file.get(), path.data(), static_cast<DWORD>(path.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0)
            return OsError{GetLastError()};
        // Too small a buffer: the length returned counts the terminating null.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(length);
    }
}

bool same_path_text(std::wstring_view left, std::wstring_view right)
{
    return CompareStringOrdinal(left.data(), static_cast<int>(left.size()), right.data(),
                                static_cast<int>(right.size()), TRUE) == CSTR_EQUAL;
}

} // namespace brisvane::win
