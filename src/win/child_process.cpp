#include "win/child_process.hpp"

#include <windows.h>

#include "win/unique_handle.hpp"

namespace brisvane::win {

namespace {

struct StartedProcess {
    UniqueHandle process;
    UniqueHandle thread;
};

OsResult<StartedProcess> start_process(const std::wstring& program, const std::wstring& command_line,
                                       DWORD creation_flags)
{
    // An empty program would make CreateProcessW fall back to searching for the
    // first word of the command line, which must never happen here.
    if (program.empty())
        return OsError{ERROR_FILE_NOT_FOUND};

    // The child gets the setup's standard handles; inheritance must be on for
    // them to be usable there. The setup itself makes no other handle
    // inheritable, so nothing else leaks into the child.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);

    // CreateProcessW may write into the command line buffer.
    std::wstring writable_command_line = command_line;
    PROCESS_INFORMATION created{};
    if (!CreateProcessW(program.c_str(), writable_command_line.data(), nullptr, nullptr, TRUE, creation_flags,
                        nullptr, nullptr, &startup, &created))
        return OsError{GetLastError()};
    return StartedProcess{UniqueHandle(created.hProcess), UniqueHandle(created.hThread)};
}

} // namespace

OsStatus start_detached(const std::wstring& program, const std::wstring& command_line, std::uint32_t creation_flags)
{
    OsResult<StartedProcess> started = start_process(program, command_line, creation_flags);
    if (const OsError* error = std::get_if<OsError>(&started))
        return *error;
    return std::nullopt; // the handles close here
}

OsResult<RunningProcess> start_without_window(const std::wstring& program, const std::wstring& command_line)
{
    OsResult<StartedProcess> started = start_process(program, command_line, CREATE_NO_WINDOW);
    if (const OsError* error = std::get_if<OsError>(&started))
        return *error;
    return RunningProcess(std::move(std::get<StartedProcess>(started).process));
}

OsResult<std::uint32_t> RunningProcess::wait()
{
    const UniqueHandle process = std::move(process_);
    if (!process)
        return OsError{ERROR_INVALID_HANDLE};
    if (WaitForSingleObject(process.get(), INFINITE) == WAIT_FAILED)
        return OsError{GetLastError()};
    DWORD exit_code = 0;
    if (!GetExitCodeProcess(process.get(), &exit_code))
        return OsError{GetLastError()};
    return static_cast<std::uint32_t>(exit_code);
}

OsResult<std::uint32_t> run_and_wait(const std::wstring& program, const std::wstring& command_line)
{
    OsResult<RunningProcess> started = start_without_window(program, command_line);
    if (const OsError* error = std::get_if<OsError>(&started))
        return *error;
    return std::get<RunningProcess>(started).wait();
}

} // namespace brisvane::win
