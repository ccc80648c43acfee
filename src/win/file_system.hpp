#pragma once
#include <cstddef>
#include <span>
#include <string>

#include "win/os_error.hpp"

namespace brisvane::win {

// Creates `path` and any missing folders above it. A folder that is already
// there is success; a file in its place is not.
OsStatus create_folder_tree(const std::wstring& path);

// Creates or truncates the file at `path` and writes `bytes` into it straight
// from where they lie. A partly written file is left behind on failure.
OsStatus write_whole_file(const std::wstring& path, std::span<const std::byte> bytes);

} // namespace brisvane::win
