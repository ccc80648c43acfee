// Stands in for msiexec.exe or taskkill.exe in the engine tests, so that the
// engine's real process code runs against a real child whose behaviour the
// test chooses. It appends its whole command line (UTF-8, one line) to the
// file named by BRISVANE_STAND_IN_RECORD, if set, and exits with the unsigned
// 32-bit code in BRISVANE_STAND_IN_EXIT_CODE (default 0). Both come through
// the environment because the engine's command lines are fixed.
//
// With BRISVANE_STAND_IN_WAIT_FOR set to a file path, it waits (at most a
// minute) until that file exists before it exits: an installer that is still
// running while the test does something else.
//
// With BRISVANE_STAND_IN_DELAY_MS set it takes that long before it exits,
// and with BRISVANE_STAND_IN_RECORD_END set it adds "ended: <first word of
// its command line>" to the record as its last act: the order of starts and
// ends shows what ran side by side.
//
// With BRISVANE_STAND_IN_INSTALL_PRODUCT set and an INSTALLFOLDER="..." on
// its command line, it installs as msiexec.exe would: it makes that folder
// and an empty brisvane.exe in it (before it exits with its code, whatever
// that is). Unset, it installs nothing, as a maintenance run of the Windows
// Installer that changes nothing.
//
// With BRISVANE_STAND_IN_PACKAGE_COPY set and a package named after /i, it
// also plays the Windows Installer and another program at once: it opens the
// package the way the Windows Installer does (reading, shared for reading
// only) and copies what it reads to that path, then tries to write, delete,
// rename and replace the package and to rename its folder. Each attempt adds
// a line "<attempt>: <error code>" (0 for success) to the record; whatever
// succeeded is put back, so a failing test leaves no moved files behind.
#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include <windows.h>

#include "win/file_system.hpp"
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

void record_line(const std::wstring& record_path, const std::string& text)
{
    if (record_path.empty())
        return;
    const brisvane::win::UniqueFile file(CreateFileW(record_path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ,
                                                     nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return;
    const std::string line = text + "\n";
    DWORD written = 0;
    WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

// The text between the double quotes after "/i ", or empty.
std::wstring package_argument(const std::wstring& command_line)
{
    const std::size_t option = command_line.find(L" /i \"");
    if (option == std::wstring::npos)
        return {};
    const std::size_t start = option + 5;
    const std::size_t end = command_line.find(L'"', start);
    return end == std::wstring::npos ? std::wstring{} : command_line.substr(start, end - start);
}

// The text between the double quotes after "INSTALLFOLDER=", or empty.
std::wstring install_folder_argument(const std::wstring& command_line)
{
    const std::wstring property = L" INSTALLFOLDER=\"";
    const std::size_t option = command_line.find(property);
    if (option == std::wstring::npos)
        return {};
    const std::size_t start = option + property.size();
    const std::size_t end = command_line.find(L'"', start);
    return end == std::wstring::npos ? std::wstring{} : command_line.substr(start, end - start);
}

void install_product(const std::wstring& folder)
{
    (void)brisvane::win::create_folder_tree(folder);
    const std::wstring executable = folder + (folder.back() == L'\\' ? L"" : L"\\") + L"brisvane.exe";
    const brisvane::win::UniqueFile file(CreateFileW(executable.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                                     FILE_ATTRIBUTE_NORMAL, nullptr));
}

DWORD error_of(BOOL succeeded)
{
    return succeeded ? 0 : GetLastError();
}

// Opens the package as the Windows Installer does and copies it to `copy_path`.
DWORD copy_as_installer(const std::wstring& package, const std::wstring& copy_path)
{
    const brisvane::win::UniqueFile source(
        CreateFileW(package.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!source)
        return GetLastError();
    const brisvane::win::UniqueFile copy(
        CreateFileW(copy_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!copy)
        return GetLastError();
    std::vector<char> piece(64 * 1024);
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(source.get(), piece.data(), static_cast<DWORD>(piece.size()), &read, nullptr))
            return GetLastError();
        if (read == 0)
            return 0;
        DWORD written = 0;
        if (!WriteFile(copy.get(), piece.data(), read, &written, nullptr))
            return GetLastError();
    }
}

// What another program might do to the package while the installer runs.
// Opening for writing shares everything, so only the setup's own handles can
// refuse it.
void try_to_tamper(const std::wstring& package, const std::wstring& record_path)
{
    const auto report = [&](const char* attempt, DWORD error) {
        record_line(record_path, std::string(attempt) + ": " + std::to_string(error));
    };

    {
        const brisvane::win::UniqueFile writer(CreateFileW(package.c_str(), GENERIC_WRITE,
                                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                           nullptr, OPEN_EXISTING, 0, nullptr));
        report("open for writing", writer ? 0 : GetLastError());
    }

    const DWORD deleted = error_of(DeleteFileW(package.c_str()));
    report("delete", deleted);

    const std::wstring moved = package + L".moved";
    const DWORD renamed = error_of(MoveFileW(package.c_str(), moved.c_str()));
    report("rename", renamed);
    if (renamed == 0)
        MoveFileW(moved.c_str(), package.c_str());

    const std::wstring decoy = package + L".decoy";
    {
        const brisvane::win::UniqueFile decoy_file(
            CreateFileW(decoy.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        WriteFile(decoy_file.get(), "decoy", 5, &written, nullptr);
    }
    report("replace", error_of(MoveFileExW(decoy.c_str(), package.c_str(), MOVEFILE_REPLACE_EXISTING)));
    DeleteFileW(decoy.c_str());

    const std::wstring folder = package.substr(0, package.find_last_of(L'\\'));
    const std::wstring moved_folder = folder + L".moved";
    const DWORD folder_renamed = error_of(MoveFileW(folder.c_str(), moved_folder.c_str()));
    report("rename folder", folder_renamed);
    if (folder_renamed == 0)
        MoveFileW(moved_folder.c_str(), folder.c_str());
}

} // namespace

int main()
{
    const std::wstring record_path = environment_value(L"BRISVANE_STAND_IN_RECORD");
    record_line(record_path, brisvane::win::to_utf8(GetCommandLineW()));

    const std::wstring copy_path = environment_value(L"BRISVANE_STAND_IN_PACKAGE_COPY");
    if (const std::wstring package = package_argument(GetCommandLineW()); !copy_path.empty() && !package.empty()) {
        record_line(record_path, "open for reading: " + std::to_string(copy_as_installer(package, copy_path)));
        try_to_tamper(package, record_path);
    }

    if (!environment_value(L"BRISVANE_STAND_IN_INSTALL_PRODUCT").empty())
        if (const std::wstring folder = install_folder_argument(GetCommandLineW()); !folder.empty())
            install_product(folder);

    if (const std::wstring wait_for = environment_value(L"BRISVANE_STAND_IN_WAIT_FOR"); !wait_for.empty())
        for (int i = 0; i < 600 && GetFileAttributesW(wait_for.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
            Sleep(100);

    if (const std::wstring delay = environment_value(L"BRISVANE_STAND_IN_DELAY_MS"); !delay.empty())
        Sleep(static_cast<DWORD>(std::wcstoul(delay.c_str(), nullptr, 10)));
    if (!environment_value(L"BRISVANE_STAND_IN_RECORD_END").empty()) {
        const std::string line = brisvane::win::to_utf8(GetCommandLineW());
        record_line(record_path, "ended: " + line.substr(0, line.find(' ')));
    }

    const std::wstring code_text = environment_value(L"BRISVANE_STAND_IN_EXIT_CODE");
    const auto code = static_cast<UINT>(std::wcstoul(code_text.c_str(), nullptr, 10));
    // ExitProcess rather than returning from main: the whole 32 bits reach
    // GetExitCodeProcess whatever the C runtime does with main's int.
    ExitProcess(code);
}
