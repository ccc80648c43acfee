#include "win/running_processes.hpp"

#include <windows.h>

#include <tlhelp32.h>

#include "win/unique_handle.hpp"

namespace brisvane::win {

OsResult<bool> process_running(std::wstring_view image_name)
{
    const UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        return OsError{GetLastError()};
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        const std::wstring_view name(entry.szExeFile);
        if (CompareStringOrdinal(name.data(), static_cast<int>(name.size()), image_name.data(),
                                 static_cast<int>(image_name.size()), TRUE) == CSTR_EQUAL)
            return true;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_NO_MORE_FILES)
        return OsError{error};
    return false;
}

} // namespace brisvane::win
