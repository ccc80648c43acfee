#include "win/notepad.hpp"

#include "core/path_join.hpp"
#include "win/argument_quoting.hpp"
#include "win/child_process.hpp"
#include "win/system_folders.hpp"

namespace brisvane::win {

OsStatus open_in_notepad(const std::wstring& path)
{
    const OsResult<std::wstring> folder = system_directory();
    if (const OsError* error = std::get_if<OsError>(&folder))
        return *error;
    return start_detached(join_path(std::get<std::wstring>(folder), L"notepad.exe"),
                          L"\"notepad.exe\" " + quote_argument(path), 0);
}

} // namespace brisvane::win
