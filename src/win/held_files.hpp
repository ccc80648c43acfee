#pragma once
#include <string>

#include "win/os_error.hpp"
#include "win/unique_handle.hpp"

namespace brisvane::win {

// Opens the folder at `path` itself (a link is not followed) so that, while
// the handle lives, no program can rename or delete it. Files inside can still
// be made and removed. Something other than a folder is ERROR_DIRECTORY.
OsResult<UniqueFile> open_folder_to_hold(const std::wstring& path);

// Opens the file at `path` itself (a link is not followed) for reading, shared
// for reading only: while the handle lives, no program can open it for
// writing, rename, replace or delete it, and it fails with a sharing violation
// while any program still has it open for writing. Readers that refuse to
// share writing themselves, as the Windows Installer does with its package,
// can still open it.
OsResult<UniqueFile> open_file_to_hold(const std::wstring& path);

} // namespace brisvane::win
