// Starts a program, waits for it and hands on its exit code as Windows
// reports it (GetExitCodeProcess), for the end-to-end tests:
//   exit_code_launcher <program> [arguments...]
// The program (a full path) gets the rest of this command line as it
// stands, and this process's standard handles. Its exit code is written to the file named by
// BRISVANE_EXIT_CODE_FILE (decimal, one line) before this process ends with
// the same code.
//
// Why not the Unix exit status of Wine's loader: once the last Windows
// thread of a process has ended, the wineserver gives the Unix process a
// moment to finish and then kills it (SIGKILL). On busy cores a program
// whose libraries still tidy up at exit (Mesa's threads, say) is seen by
// the shell as killed (137) although Windows recorded its real code. A
// Windows parent reads that code; so do the tests, through this.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "win/child_process.hpp"

namespace {

// Where the first word of a command line ends (quotes taken into account).
const wchar_t* end_of_first_word(const wchar_t* line)
{
    bool quoted = false;
    for (; *line; ++line) {
        if (*line == L'"')
            quoted = !quoted;
        else if (!quoted && (*line == L' ' || *line == L'\t'))
            break;
    }
    return line;
}

const wchar_t* skip_blanks(const wchar_t* line)
{
    while (*line == L' ' || *line == L'\t')
        ++line;
    return line;
}

} // namespace

int wmain()
{
    // The rest of this command line is the program's whole command line; its
    // first word, without quotes, is the program's full path.
    const std::wstring command_line = skip_blanks(end_of_first_word(GetCommandLineW()));
    std::wstring program(command_line.c_str(), end_of_first_word(command_line.c_str()));
    std::erase(program, L'"');
    if (program.empty()) {
        std::fputs("usage: exit_code_launcher <program> [arguments...]\n", stderr);
        return 2;
    }
    const brisvane::win::OsResult<std::uint32_t> ended = brisvane::win::run_and_wait(program, command_line);
    if (const auto* error = std::get_if<brisvane::win::OsError>(&ended)) {
        std::fprintf(stderr, "exit_code_launcher: the program could not be started or waited for (os error %u)\n",
                     static_cast<unsigned>(error->code));
        return 2;
    }
    const std::uint32_t exit_code = std::get<std::uint32_t>(ended);

    wchar_t file[MAX_PATH * 2] = {};
    if (GetEnvironmentVariableW(L"BRISVANE_EXIT_CODE_FILE", file, static_cast<DWORD>(std::size(file)))) {
        if (FILE* out = _wfopen(file, L"w")) {
            std::fprintf(out, "%u\n", static_cast<unsigned>(exit_code));
            std::fclose(out);
        }
    }
    return static_cast<int>(exit_code);
}
