#include "win/file_system.hpp"

#include <algorithm>

#include <windows.h>

#include "win/unique_handle.hpp"

namespace brisvane::win {
namespace {

bool is_folder(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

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

OsStatus write_whole_file(const std::wstring& path, std::span<const std::byte> bytes)
{
    const UniqueFile file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return OsError{GetLastError()};

    while (!bytes.empty()) {
        // WriteFile takes a 32-bit count; stay well below it.
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file.get(), bytes.data(), chunk, &written, nullptr))
            return OsError{GetLastError()};
        // A disk file never reports success with nothing written; if it did,
        // looping on would never end.
        if (written == 0)
            return OsError{ERROR_WRITE_FAULT};
        bytes = bytes.subspan(written);
    }
    return std::nullopt;
}

} // namespace brisvane::win
