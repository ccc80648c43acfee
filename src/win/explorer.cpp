#include "win/explorer.hpp"

#include "win/system_folders.hpp"
#include "win/system_program.hpp"

namespace brisvane::win {

OsStatus start_explorer(const std::wstring& path)
{
    // Explorer runs on its own; the setup keeps no hold on it.
    return start_with_argument(windows_directory(), L"explorer.exe", path);
}

} // namespace brisvane::win
