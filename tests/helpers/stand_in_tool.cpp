// Stands in for msiexec.exe or taskkill.exe in the engine tests, so that the
// engine's real process code runs against a real child whose behaviour the
// test chooses. It appends its whole command line (UTF-8, one line) to the
// file named by BRISVANE_STAND_IN_RECORD, if set, and exits with the unsigned
// 32-bit code in BRISVANE_STAND_IN_EXIT_CODE (default 0). Both come through
// the environment because the engine's command lines are fixed.
#include <cstdint>
#include <cwchar>
#include <string>

#include <windows.h>

#include "win/text_conversion.hpp"
#include "win/unique_handle.hpp"

namespace {

std::wstring environment_value(const wchar_t* name)
{
    const DWORD needed = GetEnvironmentVariableW(name, nullptr, 0);
    if (needed == 0)
        return {};
    std::wstring value(needed, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), needed));
    return value;
}

void record_command_line(const std::wstring& record_path)
{
    const brisvane::win::UniqueFile file(CreateFileW(record_path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ,
                                                     nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return;
    const std::string line = brisvane::win::to_utf8(GetCommandLineW()) + "\n";
    DWORD written = 0;
    WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

} // namespace

int main()
{
    if (const std::wstring record_path = environment_value(L"BRISVANE_STAND_IN_RECORD"); !record_path.empty())
        record_command_line(record_path);
    const std::wstring code_text = environment_value(L"BRISVANE_STAND_IN_EXIT_CODE");
    const auto code = static_cast<UINT>(std::wcstoul(code_text.c_str(), nullptr, 10));
    // ExitProcess rather than returning from main: the whole 32 bits reach
    // GetExitCodeProcess whatever the C runtime does with main's int.
    ExitProcess(code);
}
