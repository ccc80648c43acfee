#include "win/system_folders.hpp"

#include <windows.h>

#include <shlobj.h>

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

// FOLDERID_Fonts, spelled out here rather than taken from libuuid.
constexpr GUID fonts_folder_id = {0xFD228CB7, 0xAE11, 0x4AE3, {0x86, 0x4C, 0x16, 0xF3, 0x91, 0x0A, 0xB8, 0xFE}};

} // namespace

OsResult<std::wstring> fonts_folder()
{
    PWSTR path = nullptr;
    const HRESULT result = SHGetKnownFolderPath(fonts_folder_id, KF_FLAG_DEFAULT, nullptr, &path);
    std::wstring folder = SUCCEEDED(result) && path ? path : L"";
    CoTaskMemFree(path); // also when it failed, as the function asks
    if (!folder.empty())
        return folder;
    OsResult<std::wstring> windows = windows_directory();
    if (auto* found = std::get_if<std::wstring>(&windows))
        return *found + L"\\Fonts";
    return windows;
}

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
