#include "win/notepad.hpp"

#include "win/system_folders.hpp"
#include "win/system_program.hpp"

namespace brisvane::win {

OsStatus open_in_notepad(const std::wstring& path)
{
    return start_with_argument(system_directory(), L"notepad.exe", path);
}

} // namespace brisvane::win
