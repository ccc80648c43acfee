#include "win/system_folders.hpp"

#include <windows.h>

namespace brisvane::win {
namespace {

// Both calls share one contract: they return the length without the NUL, or the
// size needed (NUL included) when the buffer is too small, or 0 on failure.
template <class Query>
OsResult<std::wstring> query_path(Query query)
{
    std::wstring buffer(MAX_PATH + 1, L'\0');
    for (;;) {
        const DWORD length = query(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length == 0)
            return OsError{GetLastError()};
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(length);
    }
}

using GetTempPath2Function = DWORD(WINAPI*)(DWORD, LPWSTR);

// GetTempPath2W arrived with Windows 11 and late Windows 10 builds; older
// systems (and Wine 8) lack it, so it is looked up rather than linked.
GetTempPath2Function find_get_temp_path2()
{
    const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    if (kernel32 == nullptr)
        return nullptr;
    const FARPROC proc = GetProcAddress(kernel32, "GetTempPath2W");
    return reinterpret_cast<GetTempPath2Function>(reinterpret_cast<void (*)()>(proc));
}

} // namespace

OsResult<std::wstring> system_directory()
{
    return query_path([](DWORD size, wchar_t* buffer) { return GetSystemDirectoryW(buffer, size); });
}

OsResult<std::wstring> windows_directory()
{
    return query_path([](DWORD size, wchar_t* buffer) { return GetWindowsDirectoryW(buffer, size); });
}

OsResult<std::wstring> temp_folder()
{
    if (const GetTempPath2Function get_temp_path2 = find_get_temp_path2())
        return query_path([get_temp_path2](DWORD size, wchar_t* buffer) { return get_temp_path2(size, buffer); });
    return query_path([](DWORD size, wchar_t* buffer) { return GetTempPathW(size, buffer); });
}

} // namespace brisvane::win
