#include <gtest/gtest.h>

#include <windows.h>

#include "engine_test_support.hpp"
#include "win/child_process.hpp"

namespace brisvane::win {
namespace {

using test::ScopedEnvironmentVariable;
using test::ScratchFolder;
using test::stand_in_tool_path;

// The codes reach us whole through GetExitCodeProcess (bash would see them
// modulo 256).
TEST(RunAndWait, YieldsTheChildsWholeExitCode)
{
    const std::uint32_t codes[] = {0, 1, 2, 1603, 1619, 1641, 3010, 0xC0000135u, 0xFFFFFFFFu};
    for (const std::uint32_t code : codes) {
        const ScopedEnvironmentVariable exit_code(L"BRISVANE_STAND_IN_EXIT_CODE", std::to_wstring(code));
        const OsResult<std::uint32_t> run = run_and_wait(stand_in_tool_path(), L"\"tool.exe\"");
        // The error as the setup words it, so a start that Wine refuses shows as such.
        ASSERT_TRUE(std::holds_alternative<std::uint32_t>(run))
            << code << ": not started (os error " << std::get<OsError>(run).code << ")";
        EXPECT_EQ(std::get<std::uint32_t>(run), code);
    }
}

TEST(RunAndWait, PassesTheCommandLineUnchanged)
{
    const ScratchFolder scratch(L"child");
    const std::wstring record = scratch.path() + L"\\record.txt";
    const ScopedEnvironmentVariable record_variable(L"BRISVANE_STAND_IN_RECORD", record);
    const std::wstring line = L"\"msiexec.exe\" /i \"C:\\a b\\x.msi\" /qn INSTALLFOLDER=\"C:\\Program Files\\\"";

    ASSERT_TRUE(std::holds_alternative<std::uint32_t>(run_and_wait(stand_in_tool_path(), line)));
    EXPECT_EQ(test::read_file(record),
              "\"msiexec.exe\" /i \"C:\\a b\\x.msi\" /qn INSTALLFOLDER=\"C:\\Program Files\\\"\n");
}

TEST(RunAndWait, ReportsAProgramThatCannotBeStarted)
{
    const ScratchFolder scratch(L"child");
    const struct {
        std::wstring program;
        std::uint32_t error;
    } cases[] = {
        {scratch.path() + L"\\missing.exe", ERROR_FILE_NOT_FOUND},
        {scratch.path() + L"\\no folder\\missing.exe", ERROR_PATH_NOT_FOUND},
        // Never a search for the first word of the command line.
        {L"", ERROR_FILE_NOT_FOUND},
    };
    for (const auto& c : cases) {
        const OsResult<std::uint32_t> run = run_and_wait(c.program, L"\"tool.exe\"");
        EXPECT_EQ(run, (OsResult<std::uint32_t>{OsError{c.error}})) << c.error;
    }
}

} // namespace
} // namespace brisvane::win
