#pragma once
#include <cstdint>
#include <string>

#include "win/os_error.hpp"
#include "win/unique_handle.hpp"

namespace brisvane::win {

// Runs `program` (a full path: nothing is searched) with `command_line` as its
// whole command line, without a console window, and waits for it without a
// time limit. The child inherits the environment, the current folder and the
// standard handles. Yields the exit code, or the error of starting, waiting or
// reading the code.
OsResult<std::uint32_t> run_and_wait(const std::wstring& program, const std::wstring& command_line);

// A child started without a console window, to be waited for later: its
// handles are held until then, and closed whatever happens.
class RunningProcess {
public:
    RunningProcess() = default;
    explicit RunningProcess(UniqueHandle process) noexcept : process_(std::move(process)) {}

    // Waits without a time limit and yields the exit code, or the error of
    // starting, waiting or reading it. Once only.
    OsResult<std::uint32_t> wait();

private:
    UniqueHandle process_;
};

// Starts `program` (a full path: nothing is searched) with `command_line` as
// its whole command line, like run_and_wait, without waiting for it.
OsResult<RunningProcess> start_without_window(const std::wstring& program, const std::wstring& command_line);

// Starts `program` (a full path) with `command_line` and the given creation
// flags, inheriting the environment, current folder and standard handles, and
// lets go of it at once: nothing waits for it.
OsStatus start_detached(const std::wstring& program, const std::wstring& command_line, std::uint32_t creation_flags);

} // namespace brisvane::win
