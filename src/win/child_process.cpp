#include "win/child_process.hpp"

#include <windows.h>

#include "win/unique_handle.hpp"

namespace brisvane::win {

OsResult<std::uint32_t> run_and_wait(const std::wstring& program, const std::wstring& command_line)
{
    // An empty program would make CreateProcessW fall back to searching for the
    // first word of the command line, which must never happen here.
    if (program.empty())
        return OsError{ERROR_FILE_NOT_FOUND};

    // The child gets the setup's standard handles; inheritance must be on for
    // them to be usable there. The setup itself makes no other handle
    // inheritable, so nothing else leaks into the tools.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);

    // CreateProcessW may write into the command line buffer.
    std::wstring writable_command_line = command_line;
    PROCESS_INFORMATION created{};
    if (!CreateProcessW(program.c_str(), writable_command_line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &created))
        return OsError{GetLastError()};
    const UniqueHandle process(created.hProcess);
    const UniqueHandle thread(created.hThread);

    if (WaitForSingleObject(process.get(), INFINITE) == WAIT_FAILED)
        return OsError{GetLastError()};
    DWORD exit_code = 0;
    if (!GetExitCodeProcess(process.get(), &exit_code))
        return OsError{GetLastError()};
    return static_cast<std::uint32_t>(exit_code);
}

} // namespace brisvane::win
