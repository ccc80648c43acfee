#pragma once
#include <cstdint>
#include <string>

#include "win/os_error.hpp"

namespace brisvane::win {

// Runs `program` (a full path: nothing is searched) with `command_line` as its
// whole command line, without a console window, and waits for it without a
// time limit. The child inherits the environment, the current folder and the
// standard handles. Yields the exit code, or the error of starting, waiting or
// reading the code.
OsResult<std::uint32_t> run_and_wait(const std::wstring& program, const std::wstring& command_line);

// Starts `program` (a full path) with `command_line` and the given creation
// flags, inheriting the environment, current folder and standard handles, and
// lets go of it at once: nothing waits for it.
OsStatus start_detached(const std::wstring& program, const std::wstring& command_line, std::uint32_t creation_flags);

} // namespace brisvane::win
