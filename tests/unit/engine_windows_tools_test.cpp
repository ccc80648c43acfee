#include <gtest/gtest.h>

#include <windows.h>

#include "engine/command_lines.hpp"
#include "engine/windows_tools.hpp"
#include "win/child_process.hpp"
#include "engine_test_support.hpp"
#include "win/system_error_text.hpp"
#include "win/system_folders.hpp"

namespace brisvane {
namespace {

using test::ScopedEnvironmentVariable;
using test::ScratchFolder;
using test::ScratchKey;

class WindowsTools : public ::testing::Test, public test::StandInInstallation {
protected:
    WindowsTools() : StandInInstallation(L"Tools", 16) {}

};

// The stand-in tool records the command line it was given.
TEST_F(WindowsTools, TaskkillGetsItsCommandLine)
{
    start_stopping_product(environment).wait();
    EXPECT_EQ(test::read_file(record), "\"taskkill.exe\" /IM brisvane.exe /F /T\n");
}

// Nothing about taskkill can stop the run: the function has no failure to
// report, and returns whatever the tool does. (Wine's own taskkill rejects
// /T with exit code 1 and ends nothing; on Windows /T is accepted. The
// command line stays as Windows wants it.)
TEST_F(WindowsTools, TaskkillOutcomeIsIgnored)
{
    for (const wchar_t* code : {L"0", L"1", L"128"}) {
        const ScopedEnvironmentVariable exit_code(L"BRISVANE_STAND_IN_EXIT_CODE", code);
        start_stopping_product(environment).wait();
    }
    environment.taskkill_program = temp.path() + L"\\missing\\taskkill.exe";
    start_stopping_product(environment).wait();
    environment.taskkill_program = win::OsError{ERROR_PATH_NOT_FOUND};
    start_stopping_product(environment).wait();
    // Three runs of the stand-in; the missing programs started nothing.
    EXPECT_EQ(test::read_file(record), "\"taskkill.exe\" /IM brisvane.exe /F /T\n"
                                       "\"taskkill.exe\" /IM brisvane.exe /F /T\n"
                                       "\"taskkill.exe\" /IM brisvane.exe /F /T\n");
}

// The real taskkill.exe with the setup's command line and no product running
// ends with a failure code, which the installation ignores: Windows answers
// 128 (no such process); Wine 8's taskkill rejects /T and answers 1.
TEST_F(WindowsTools, RealTaskkillWithNothingRunning)
{
    const std::wstring taskkill = std::get<std::wstring>(win::system_directory()) + L"\\taskkill.exe";
    const win::OsResult<std::uint32_t> run = win::run_and_wait(taskkill, taskkill_command_line());
    ASSERT_TRUE(std::holds_alternative<std::uint32_t>(run));
    const std::uint32_t code = std::get<std::uint32_t>(run);
    EXPECT_TRUE(code == 128 || code == 1) << code;
}

TEST_F(WindowsTools, MsiexecGetsPackageAndFolderBetweenQuotes)
{
    const struct {
        const char* folder;
        const char* recorded;
    } cases[] = {
        {"C:\\Program Files\\Orlamede\\Brisvane",
         "\"msiexec.exe\" /i \"C:\\pkg dir\\Brisvane.msi\" /qn /norestart /l*v \"C:\\logs\\i.log\" INSTALLFOLDER=\"C:\\Program "
         "Files\\Orlamede\\Brisvane\"\n"},
        {"D:\\Apps\\",
         "\"msiexec.exe\" /i \"C:\\pkg dir\\Brisvane.msi\" /qn /norestart /l*v \"C:\\logs\\i.log\" INSTALLFOLDER=\"D:\\Apps\\\"\n"},
        {"C:\\B\xc3\xbcro Tools",
         "\"msiexec.exe\" /i \"C:\\pkg dir\\Brisvane.msi\" /qn /norestart /l*v \"C:\\logs\\i.log\" INSTALLFOLDER=\"C:\\B\xc3\xbcro Tools\"\n"},
    };
    for (const auto& c : cases) {
        DeleteFileW(record.c_str());
        EXPECT_EQ(test::message_of(run_windows_installer(environment, L"C:\\pkg dir\\Brisvane.msi", L"C:\\logs\\i.log", c.folder)),
                  "<succeeded>");
        EXPECT_EQ(test::read_file(record), c.recorded);
    }
}

// 0 is success; so are a restart needed (3010) or started (1641), where the
// product is installed. Every other code is a failure.
TEST_F(WindowsTools, ExitCodesOfSuccessAndFailure)
{
    const struct {
        const wchar_t* code;
        const char* message;
    } cases[] = {
        {L"0", "<succeeded>"},
        {L"3010", "<succeeded, restart required>"},
        {L"1641", "<succeeded, restart required>"},
        {L"1", "Windows Installer returned code 1."},
        {L"1603", "Windows Installer returned code 1603. The installation failed; the installer log below tells what "
                  "went wrong."},
        {L"4294967295", "Windows Installer returned code 4294967295."},
    };
    for (const auto& c : cases) {
        const ScopedEnvironmentVariable exit_code(L"BRISVANE_STAND_IN_EXIT_CODE", c.code);
        EXPECT_EQ(test::message_of(run_windows_installer(environment, L"C:\\x\\Brisvane.msi", L"C:\\logs\\i.log", "C:\\Target")),
                  c.message);
    }
}

TEST_F(WindowsTools, InstallerThatCannotBeStarted)
{
    environment.msiexec_program = temp.path() + L"\\msiexec.exe";
    EXPECT_EQ(test::message_of(run_windows_installer(environment, L"C:\\x\\Brisvane.msi", L"C:\\logs\\i.log", "C:\\Target")),
              "Could not start Windows Installer: " + win::system_error_text(ERROR_FILE_NOT_FOUND));

    environment.msiexec_program = temp.path() + L"\\no such folder\\msiexec.exe";
    EXPECT_EQ(test::message_of(run_windows_installer(environment, L"C:\\x\\Brisvane.msi", L"C:\\logs\\i.log", "C:\\Target")),
              "Could not start Windows Installer: " + win::system_error_text(ERROR_PATH_NOT_FOUND));

    // The system folder itself could not be found.
    environment.msiexec_program = win::OsError{ERROR_INSUFFICIENT_BUFFER};
    EXPECT_EQ(test::message_of(run_windows_installer(environment, L"C:\\x\\Brisvane.msi", L"C:\\logs\\i.log", "C:\\Target")),
              "Could not start Windows Installer: " + win::system_error_text(ERROR_INSUFFICIENT_BUFFER));
}

// The real msiexec.exe with a package that is not there. Windows answers 1619
// (ERROR_INSTALL_PACKAGE_OPEN_FAILED); Wine 8's msiexec answers 2.
TEST_F(WindowsTools, RealInstallerWithAMissingPackage)
{
    environment.msiexec_program = std::get<std::wstring>(win::system_directory()) + L"\\msiexec.exe";
    const std::string message = test::message_of(
        run_windows_installer(environment, temp.path() + L"\\absent\\Brisvane.msi", L"C:\\logs\\i.log", "C:\\Brisvane Missing"));
    EXPECT_TRUE(message == "Windows Installer returned code 1619." || message == "Windows Installer returned code 2.")
        << message;
    EXPECT_FALSE(test::folder_exists(L"C:\\Brisvane Missing"));
}

} // namespace
} // namespace brisvane
