#include "win/folder_listing.hpp"

#include <windows.h>

#include "win/unique_handle.hpp"

namespace brisvane::win {
namespace {

// FindFirstFileW: no search is INVALID_HANDLE_VALUE, ended with FindClose.
struct FindTraits {
    using Handle = HANDLE;
    static Handle invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void close(Handle handle) noexcept { FindClose(handle); }
};

} // namespace

std::vector<std::wstring> files_matching(const std::wstring& folder, const std::wstring& pattern)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const BasicUniqueHandle<FindTraits> search(
        FindFirstFileExW((folder + L"\\" + pattern).c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0));
    if (!search)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.emplace_back(found.cFileName);
    } while (FindNextFileW(search.get(), &found));
    return names;
}

} // namespace brisvane::win
