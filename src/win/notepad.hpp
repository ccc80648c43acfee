#pragma once
#include <string>

#include "win/os_error.hpp"

namespace brisvane::win {

// Opens `path` in notepad.exe from the system folder and lets it go, like
// start_explorer: nothing waits for it.
OsStatus open_in_notepad(const std::wstring& path);

} // namespace brisvane::win
