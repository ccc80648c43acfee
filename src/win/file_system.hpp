#pragma once
#include <string>

#include "win/os_error.hpp"

namespace brisvane::win {

// Creates `path` and any missing folders above it. A folder that is already
// there is success; a file in its place is not.
OsStatus create_folder_tree(const std::wstring& path);

// Removes the file at `path` so that a new one can be made in its place: a
// read-only file too, and a link itself rather than what it points to. Nothing
// there is success. A real folder stays and yields ERROR_ACCESS_DENIED; a file
// that another program holds without allowing deletion yields its sharing
// error.
OsStatus remove_file_or_link(const std::wstring& path);

// Whether a file (not a folder) is at `path`: false when nothing is there or
// the path's folder is missing; the error when Windows cannot tell.
OsResult<bool> is_file(const std::wstring& path);

// Whether a folder is at `path` (false also when Windows cannot tell).
bool is_folder(const std::wstring& path);

} // namespace brisvane::win
