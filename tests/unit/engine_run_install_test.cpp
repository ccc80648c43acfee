#include <gtest/gtest.h>

#include <windows.h>

#include "engine/run_install.hpp"
#include "engine_test_support.hpp"
#include "win/system_error_text.hpp"

namespace brisvane {
namespace {

using test::dword_value;
using test::read_value;
using test::ScopedEnvironmentVariable;
using test::ScratchFolder;
using test::ScratchKey;
using test::string_value;

// The whole sequence against real files, registry keys and child processes;
// the two Windows tools are the stand-in tool, told by the environment how to
// exit, and recording the command lines it was started with.
class RunInstall : public ::testing::Test {
protected:
    ScratchFolder temp{L"run"};
    ScratchKey keys{L"Run"};
    std::vector<std::byte> package = test::sample_package(5000);
    InstallEnvironment environment = test::stand_in_environment(temp, keys, package);
    std::wstring record = temp.path() + L"\\record.txt";
    ScopedEnvironmentVariable record_variable{L"BRISVANE_STAND_IN_RECORD", record};

    std::wstring work_folder() const { return temp.path() + L"\\Brisvane-Setup-" BRISVANE_BUILD_NUMBER_TEXT; }
    std::wstring package_path() const { return work_folder() + L"\\Brisvane.msi"; }

    static InstallRequest usual_request()
    {
        InstallRequest request;
        request.install_folder = "C:\\Program Files\\Orlamede\\Brisvane";
        request.lifetime = {0, 1, 30, 0};
        request.auto_clear_enabled = true;
        request.start_with_windows = true;
        request.theme = ThemePreference::Dark;
        return request;
    }

    std::string expected_record() const
    {
        return "\"taskkill.exe\" /IM brisvane.exe /F /T\n"
               "\"msiexec.exe\" /i \"" +
               test::to_utf8(package_path()) +
               "\" /qn /norestart INSTALLFOLDER=\"C:\\Program Files\\Orlamede\\Brisvane\"\n";
    }

    // Nothing written, nothing started.
    void expect_untouched() const
    {
        EXPECT_FALSE(test::folder_exists(work_folder()));
        EXPECT_FALSE(test::file_exists(record));
        EXPECT_FALSE(test::key_exists(environment.settings_key));
        EXPECT_FALSE(test::key_exists(environment.run_key));
    }
};

TEST_F(RunInstall, RunsEveryStepInOrder)
{
    EXPECT_EQ(run_install(usual_request(), environment), InstallOutcome::succeeded());

    EXPECT_EQ(test::read_file(package_path()).size(), package.size());
    EXPECT_EQ(test::read_file(record), expected_record());
    EXPECT_EQ(read_value(environment.settings_key, L"Hours"), dword_value(1));
    EXPECT_EQ(read_value(environment.settings_key, L"Minutes"), dword_value(30));
    EXPECT_EQ(read_value(environment.settings_key, L"Theme"), string_value(L"dark"));
    EXPECT_EQ(read_value(environment.run_key, L"Brisvane"),
              string_value(L"\"C:\\Program Files\\Orlamede\\Brisvane\\brisvane.exe\""));
}

TEST_F(RunInstall, RefusedRequestsTouchNothing)
{
    const struct {
        const char* folder;
        ClipboardLifetime lifetime;
        const char* message;
    } cases[] = {
        {"C:\\Program Files\\Orlamede\\Brisvane", {0, 0, 0, 0}, "Choose a clipboard lifetime of at least one second."},
        {"C:\\Brisvane\" /quiet ADDLOCAL=\"x", {0, 0, 5, 0},
         "The installation folder cannot contain a double quote (\")."},
    };
    for (const auto& c : cases) {
        InstallRequest request = usual_request();
        request.install_folder = c.folder;
        request.lifetime = c.lifetime;
        EXPECT_EQ(run_install(request, environment), InstallOutcome::failed(c.message));
        expect_untouched();
    }
}

TEST_F(RunInstall, OnlyExitCodeZeroOfTheInstallerGoesOn)
{
    for (const auto& [code, message] : {std::pair{L"1603", "Windows Installer returned code 1603."},
                                        std::pair{L"3010", "Windows Installer returned code 3010."},
                                        std::pair{L"1641", "Windows Installer returned code 1641."}}) {
        const ScopedEnvironmentVariable exit_code(L"BRISVANE_STAND_IN_EXIT_CODE", code);
        EXPECT_EQ(run_install(usual_request(), environment), InstallOutcome::failed(message));
        // The package stays; the registry steps did not run.
        EXPECT_TRUE(test::file_exists(package_path()));
        EXPECT_FALSE(test::key_exists(environment.settings_key));
        EXPECT_FALSE(test::key_exists(environment.run_key));
    }
}

TEST_F(RunInstall, TaskkillNeverStopsTheRun)
{
    environment.taskkill_program = temp.path() + L"\\missing\\taskkill.exe";
    EXPECT_EQ(run_install(usual_request(), environment), InstallOutcome::succeeded());
    EXPECT_EQ(test::read_file(record), expected_record().substr(expected_record().find('\n') + 1));
}

TEST_F(RunInstall, FailureMessagesOfEachStep)
{
    {
        SCOPED_TRACE("no temporary folder");
        InstallEnvironment broken = environment;
        broken.temp_folder = win::OsError{ERROR_ENVVAR_NOT_FOUND};
        EXPECT_EQ(run_install(usual_request(), broken),
                  InstallOutcome::failed("Could not determine the temporary folder: " +
                                         win::system_error_text(ERROR_ENVVAR_NOT_FOUND)));
        expect_untouched();
    }
    {
        SCOPED_TRACE("work folder cannot be created");
        test::write_file(work_folder(), "a file in the way");
        EXPECT_EQ(run_install(usual_request(), environment),
                  InstallOutcome::failed(win::system_error_text(ERROR_ALREADY_EXISTS)));
        EXPECT_FALSE(test::file_exists(record));
        DeleteFileW(work_folder().c_str());
    }
    {
        SCOPED_TRACE("package cannot be written");
        CreateDirectoryW(work_folder().c_str(), nullptr);
        CreateDirectoryW(package_path().c_str(), nullptr);
        EXPECT_EQ(run_install(usual_request(), environment),
                  InstallOutcome::failed("Could not extract MSI: " + win::system_error_text(ERROR_ACCESS_DENIED)));
        EXPECT_FALSE(test::file_exists(record));
        RemoveDirectoryW(package_path().c_str());
    }
    {
        SCOPED_TRACE("installer missing");
        InstallEnvironment broken = environment;
        broken.msiexec_program = temp.path() + L"\\msiexec.exe";
        EXPECT_EQ(run_install(usual_request(), broken),
                  InstallOutcome::failed("Could not start Windows Installer: " +
                                         win::system_error_text(ERROR_FILE_NOT_FOUND)));
        EXPECT_FALSE(test::key_exists(environment.settings_key));
    }
    {
        SCOPED_TRACE("settings key refused: the product stays installed, the Run entry is not made");
        test::create_write_protected_key(environment.settings_key);
        EXPECT_EQ(run_install(usual_request(), environment),
                  InstallOutcome::failed(win::system_error_text(ERROR_ACCESS_DENIED)));
        EXPECT_FALSE(test::key_exists(environment.run_key));
        RegDeleteKeyW(HKEY_CURRENT_USER, environment.settings_key.c_str());
    }
    {
        SCOPED_TRACE("Run key refused: the settings stay written");
        test::create_write_protected_key(environment.run_key);
        EXPECT_EQ(run_install(usual_request(), environment),
                  InstallOutcome::failed(win::system_error_text(ERROR_ACCESS_DENIED)));
        EXPECT_EQ(read_value(environment.settings_key, L"Theme"), string_value(L"dark"));
    }
}

} // namespace
} // namespace brisvane
