#include "win/system_folders.hpp"

#include <windows.h>

#include "win/growing_buffer.hpp"

namespace brisvane::win {
namespace {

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
    return read_growing_text([](wchar_t* buffer, DWORD size) { return GetSystemDirectoryW(buffer, size); });
}

OsResult<std::wstring> windows_directory()
{
    return read_growing_text([](wchar_t* buffer, DWORD size) { return GetWindowsDirectoryW(buffer, size); });
}

OsResult<std::wstring> temp_folder()
{
    if (const GetTempPath2Function get_temp_path2 = find_get_temp_path2())
        return read_growing_text([get_temp_path2](wchar_t* buffer, DWORD size) { return get_temp_path2(size, buffer); });
    return read_growing_text([](wchar_t* buffer, DWORD size) { return GetTempPathW(size, buffer); });
}

} // namespace brisvane::win
