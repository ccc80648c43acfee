#include "win/held_files.hpp"

#include <windows.h>

#include "win/file_facts.hpp"

namespace brisvane::win {

OsResult<UniqueFile> open_folder_to_hold(const std::wstring& path)
{
    // Listing access takes part in sharing checks where attribute access alone
    // would not, so the missing FILE_SHARE_DELETE keeps renames out.
    UniqueFile folder(CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!folder)
        return OsError{GetLastError()};
    const OsResult<FileFacts> facts = facts_of(folder);
    if (const auto* error = std::get_if<OsError>(&facts))
        return *error;
    if (!std::get<FileFacts>(facts).is_folder())
        return OsError{ERROR_DIRECTORY};
    return folder;
}

OsResult<UniqueFile> open_file_to_hold(const std::wstring& path)
{
    // Read access only: a handle that may write would make the Windows
    // Installer's own deny-write open of the package fail.
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file)
        return OsError{GetLastError()};
    return file;
}

} // namespace brisvane::win
