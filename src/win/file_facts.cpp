#include "win/file_facts.hpp"

#include <windows.h>

#include "win/growing_buffer.hpp"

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
    return read_growing_text([&file](wchar_t* buffer, DWORD size) {
        return GetFinalPathNameByHandleW(file.get(), buffer, size, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    });
}

bool same_path_text(std::wstring_view left, std::wstring_view right)
{
    return CompareStringOrdinal(left.data(), static_cast<int>(left.size()), right.data(),
                                static_cast<int>(right.size()), TRUE) == CSTR_EQUAL;
}

} // namespace brisvane::win
