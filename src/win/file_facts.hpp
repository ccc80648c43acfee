#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "win/os_error.hpp"
#include "win/unique_handle.hpp"

namespace brisvane::win {

// Which file a handle refers to, whatever name led to it: two handles with
// equal identities are open on the same file, two names with different ones
// are different files even if their bytes agree.
struct FileIdentity {
    std::uint32_t volume = 0;
    std::uint64_t index = 0;

    bool operator==(const FileIdentity&) const = default;
};

struct FileFacts {
    FileIdentity identity;
    std::uint32_t attributes = 0; // FILE_ATTRIBUTE_*

    bool is_folder() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    // A symbolic link, junction or other reparse point: only seen as such on
    // a handle opened with FILE_FLAG_OPEN_REPARSE_POINT.
    bool is_link() const { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }
};

OsResult<FileFacts> facts_of(const UniqueFile& file);

// The path of the open file in the system's own spelling ("\\?\C:\..."), with
// every link on the way resolved.
OsResult<std::wstring> final_path_of(const UniqueFile& file);

// Windows compares path names without regard to case.
bool same_path_text(std::wstring_view left, std::wstring_view right);

} // namespace brisvane::win
