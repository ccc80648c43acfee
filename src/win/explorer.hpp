#pragma once
#include <string>

#include "win/os_error.hpp"

namespace brisvane::win {

// Starts explorer.exe from the Windows directory with `path` as its one
// argument, and lets it go: the handles of the new process and its thread are
// closed at once, nothing waits for it. Explorer inherits the environment and
// the standard handles.
OsStatus start_explorer(const std::wstring& path);

} // namespace brisvane::win
