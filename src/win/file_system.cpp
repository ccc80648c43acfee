#include "win/file_system.hpp"

#include <windows.h>

#include "win/unique_handle.hpp"

namespace brisvane::win {
namespace {

// The folder above `path`, or empty when `path` is a root ("C:\", "C:",
// "\\server\share") or has no separator.
std::wstring parent_of(std::wstring path)
{
    while (!path.empty() && (path.back() == L'\\' || path.back() == L'/'))
        path.pop_back();
    const std::size_t last = path.find_last_of(L"\\/");
    if (last == std::wstring::npos || last == 0)
        return {};
    std::wstring parent = path.substr(0, last);
    if (parent.size() == 2 && parent[1] == L':')
        return {};
    if (parent.starts_with(L"\\\\") && parent.find_first_of(L"\\/", 2) == std::wstring::npos)
        return {};
    return parent;
}

} // namespace

bool is_folder(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

OsStatus create_folder_tree(const std::wstring& path)
{
    if (CreateDirectoryW(path.c_str(), nullptr))
        return std::nullopt;
    DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS)
        return is_folder(path) ? OsStatus{} : OsStatus{OsError{error}};
    if (error != ERROR_PATH_NOT_FOUND)
        return OsError{error};

    const std::wstring parent = parent_of(path);
    if (parent.empty())
        return OsError{error};
    if (const OsStatus parent_failure = create_folder_tree(parent))
        return parent_failure;

    if (CreateDirectoryW(path.c_str(), nullptr))
        return std::nullopt;
    error = GetLastError();
    // Another process may have made it meanwhile; that is what was wanted.
    if (error == ERROR_ALREADY_EXISTS && is_folder(path))
        return std::nullopt;
    return OsError{error};
}

OsStatus remove_file_or_link(const std::wstring& path)
{
    // Opened as what the name itself is: a link is removed, never followed, and
    // a hard link loses only this name, so a file behind either stays as it is.
    const UniqueFile entry(CreateFileW(path.c_str(), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!entry) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return std::nullopt;
        return OsError{error};
    }

    FILE_BASIC_INFO basic{};
    if (!GetFileInformationByHandleEx(entry.get(), FileBasicInfo, &basic, sizeof basic))
        return OsError{GetLastError()};
    // Emptying a real folder is not ours to do; report what creating a file
    // over it would have reported.
    if ((basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
        (basic.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return OsError{ERROR_ACCESS_DENIED};
    // A read-only file refuses deletion; in the setup's own work folder the
    // attribute is no reason to keep a file the setup did not write.
    if ((basic.FileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        FILE_BASIC_INFO writable{}; // zero times: left as they are
        writable.FileAttributes = FILE_ATTRIBUTE_NORMAL;
        if (!SetFileInformationByHandle(entry.get(), FileBasicInfo, &writable, sizeof writable))
            return OsError{GetLastError()};
    }

    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    if (!SetFileInformationByHandle(entry.get(), FileDispositionInfo, &disposition, sizeof disposition))
        return OsError{GetLastError()};
    return std::nullopt; // the name goes when `entry` closes
}

OsResult<bool> is_file(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return false;
    return OsError{error};
}

} // namespace brisvane::win
