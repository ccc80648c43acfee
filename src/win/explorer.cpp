#include "win/explorer.hpp"

#include <windows.h>

#include "core/path_join.hpp"
#include "win/argument_quoting.hpp"
#include "win/unique_handle.hpp"

namespace brisvane::win {
namespace {

OsResult<std::wstring> windows_directory()
{
    std::wstring buffer(MAX_PATH + 1, L'\0');
    for (;;) {
        const UINT length = GetWindowsDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
        if (length == 0)
            return OsError{GetLastError()};
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(length); // too small: length is the size needed
    }
}

} // namespace

OsStatus start_explorer(const std::wstring& path)
{
    const OsResult<std::wstring> folder = windows_directory();
    if (const OsError* error = std::get_if<OsError>(&folder))
        return *error;
    const std::wstring program = join_path(std::get<std::wstring>(folder), L"explorer.exe");
    std::wstring command_line = L"\"explorer.exe\" " + quote_argument(path);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION created{};
    if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &created))
        return OsError{GetLastError()};
    // Explorer runs on its own; the setup keeps no hold on it.
    const UniqueHandle process(created.hProcess);
    const UniqueHandle thread(created.hThread);
    return std::nullopt;
}

} // namespace brisvane::win
