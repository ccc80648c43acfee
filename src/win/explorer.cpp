#include "win/explorer.hpp"

#include <windows.h>

#include "core/path_join.hpp"
#include "win/argument_quoting.hpp"
#include "win/child_process.hpp"
#include "win/system_folders.hpp"

namespace brisvane::win {

OsStatus start_explorer(const std::wstring& path)
{
    const OsResult<std::wstring> folder = windows_directory();
    if (const OsError* error = std::get_if<OsError>(&folder))
        return *error;
    // Explorer runs on its own; the setup keeps no hold on it.
    return start_detached(join_path(std::get<std::wstring>(folder), L"explorer.exe"),
                          L"\"explorer.exe\" " + quote_argument(path), 0);
}

} // namespace brisvane::win
