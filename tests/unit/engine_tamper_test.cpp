// The package cannot be swapped between its extraction and the Windows
// Installer run. Real files and real child processes throughout: the stand-in
// tool takes msiexec's place and, told so through the environment, opens the
// package as the Windows Installer does, copies what it reads, and then acts
// as another program trying to change the package.
//
// Links: Wine 8 cannot make a symbolic link or junction (CreateSymbolicLinkW
// does nothing, FSCTL_SET_REPARSE_POINT is not supported) and follows a Unix
// symlink even when asked to open the link itself, so the refusal of a linked
// work folder and the removal of a linked package name cannot be shown here.
// Hard links can: the planted hard link below stands for them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>

#include <windows.h>

#include "engine/hold_package.hpp"
#include "engine/run_install.hpp"
#include "engine/write_package.hpp"
#include "engine_test_support.hpp"
#include "win/system_error_text.hpp"
#include "win/unique_handle.hpp"

namespace brisvane {
namespace {

using test::ScopedEnvironmentVariable;
using test::ScratchFolder;
using test::ScratchKey;

constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::string as_text(const std::vector<std::byte>& bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class PackageTamper : public ::testing::Test, public test::StandInInstallation {
protected:
    PackageTamper() : StandInInstallation(L"Tamper", 300000) {}

    std::wstring seen_by_installer = temp.path() + L"\\seen by the installer.msi";
    ScopedEnvironmentVariable copy_variable{L"BRISVANE_STAND_IN_PACKAGE_COPY", seen_by_installer};


    InstallRequest usual_request() const
    {
        InstallRequest request;
        request.install_folder = install_folder();
        request.lifetime = {0, 0, 5, 0};
        request.auto_clear_enabled = true;
        request.start_with_windows = false;
        return request;
    }

    void forget_earlier_runs() const
    {
        DeleteFileW(record.c_str());
        DeleteFileW(seen_by_installer.c_str());
    }
};

TEST_F(PackageTamper, WhileTheInstallerRunsNoOtherProgramCanChangeThePackage)
{
    ASSERT_EQ(test::message_of(run_install(usual_request(), environment)), "<succeeded>");

    // Codes as Wine gives them. Windows refuses the same attempts; for the
    // rename of the folder it may say ERROR_ACCESS_DENIED instead, as NTFS
    // also refuses to rename a folder with an open file inside.
    const std::vector<std::string> lines = lines_of(test::read_file(record));
    ASSERT_EQ(lines.size(), 8u) << test::read_file(record);
    EXPECT_EQ(lines[0], "\"taskkill.exe\" /IM brisvane.exe /F /T"); // no package: no probing
    EXPECT_EQ(lines[1], "\"msiexec.exe\" /i \"" + test::to_utf8(package_path()) +
                            "\" /qn /norestart /l*v \"" + test::to_utf8(work_folder() + L"\\Brisvane-install.log") + "\" INSTALLFOLDER=\"" + install_folder() + "\"");
    const std::vector<std::string> attempts(lines.begin() + 2, lines.end());
    EXPECT_EQ(attempts, (std::vector<std::string>{
                            "open for reading: 0",
                            "open for writing: " + std::to_string(ERROR_SHARING_VIOLATION),
                            "delete: " + std::to_string(ERROR_SHARING_VIOLATION),
                            "rename: " + std::to_string(ERROR_SHARING_VIOLATION),
                            "replace: " + std::to_string(ERROR_ACCESS_DENIED),
                            "rename folder: " + std::to_string(ERROR_SHARING_VIOLATION),
                        }));

    // What the installer read is the package; it is still there, byte for byte,
    // and no longer held once the run is over.
    EXPECT_TRUE(test::holds_exactly(seen_by_installer, package));
    EXPECT_TRUE(test::holds_exactly(package_path(), package));
    const win::UniqueFile writer(
        CreateFileW(package_path().c_str(), GENERIC_WRITE, SHARE_ALL, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_TRUE(writer);
}

TEST_F(PackageTamper, APlantedFileIsReplacedNotUsed)
{
    const std::wstring elsewhere = temp.path() + L"\\elsewhere.msi";
    const std::string crafted = "crafted package " + std::string(400000, 'c');
    std::string same_size = as_text(package);
    same_size[same_size.size() / 2] = static_cast<char>(same_size[same_size.size() / 2] ^ 0x20);

    const struct {
        const char* what;
        std::function<void(const std::wstring& path)> plant;
    } cases[] = {
        {"a crafted package", [&](const std::wstring& path) { test::write_file(path, crafted); }},
        {"a read-only crafted package",
         [&](const std::wstring& path) {
             test::write_file(path, crafted);
             SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
         }},
        {"a package of the same size with one byte changed",
         [&](const std::wstring& path) { test::write_file(path, same_size); }},
        {"the name in capitals",
         [&](const std::wstring& path) {
             test::write_file(path.substr(0, path.size() - 12) + L"BRISVANE.MSI", crafted);
         }},
        // Writing into it would have changed the file behind the link.
        {"a hard link to a file elsewhere",
         [&](const std::wstring& path) { CreateHardLinkW(path.c_str(), elsewhere.c_str(), nullptr); }},
    };
    CreateDirectoryW(work_folder().c_str(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        forget_earlier_runs();
        test::write_file(elsewhere, crafted);
        c.plant(package_path());

        EXPECT_EQ(test::message_of(run_install(usual_request(), environment)), "<succeeded>");
        EXPECT_TRUE(test::holds_exactly(seen_by_installer, package));
        EXPECT_TRUE(test::holds_exactly(package_path(), package));
        EXPECT_EQ(test::read_file(elsewhere), crafted);
    }
}

TEST_F(PackageTamper, WhatCannotBeReplacedEndsTheRunBeforeTheInstaller)
{
    const struct {
        const char* what;
        std::function<win::UniqueFile(const std::wstring& path)> plant;
        DWORD error;
    } cases[] = {
        {"a folder of that name",
         [](const std::wstring& path) {
             CreateDirectoryW(path.c_str(), nullptr);
             return win::UniqueFile();
         },
         ERROR_ACCESS_DENIED},
        // Another program keeps its planted file open, not allowing deletion.
        {"a planted file that stays open",
         [](const std::wstring& path) {
             test::write_file(path, "crafted");
             return win::UniqueFile(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                nullptr, OPEN_EXISTING, 0, nullptr));
         },
         ERROR_SHARING_VIOLATION},
    };
    CreateDirectoryW(work_folder().c_str(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        forget_earlier_runs();
        {
            const win::UniqueFile keeps_open = c.plant(package_path());
            EXPECT_EQ(run_install(usual_request(), environment),
                      InstallOutcome::failed("Could not extract MSI: " + win::system_error_text(c.error)));
        }
        EXPECT_FALSE(installer_started());
        RemoveDirectoryW(package_path().c_str());
        DeleteFileW(package_path().c_str());
    }
}

// Between writing and holding, the setup has let go of the file: the Windows
// Installer cannot open a package that a writing handle keeps open. What
// another program does to it in that moment is found before the installer
// starts. On Windows the file's access list refuses such changes to programs
// without elevation in the first place; Wine does not enforce access lists,
// which is what lets this test play that program.
TEST_F(PackageTamper, ChangesBetweenWritingAndHoldingAreFound)
{
    const auto write_at = [](const std::wstring& path, LONGLONG offset, const std::string& bytes,
                             bool cut_after) {
        const win::UniqueFile file(
            CreateFileW(path.c_str(), GENERIC_WRITE, SHARE_ALL, nullptr, OPEN_EXISTING, 0, nullptr));
        LARGE_INTEGER position{};
        position.QuadPart = offset;
        SetFilePointerEx(file.get(), position, nullptr, FILE_BEGIN);
        DWORD written = 0;
        WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        if (cut_after)
            SetEndOfFile(file.get());
    };
    const std::string mismatch = PACKAGE_MISMATCH_MESSAGE;
    const struct {
        const char* what;
        std::function<win::UniqueFile(const std::wstring& path)> tamper;
        std::string message;
    } cases[] = {
        {"nothing", [](const std::wstring&) { return win::UniqueFile(); }, "<succeeded>"},
        {"one byte changed in place",
         [&](const std::wstring& path) {
             write_at(path, 150000, "X", false);
             return win::UniqueFile();
         },
         mismatch},
        {"bytes added at the end",
         [&](const std::wstring& path) {
             write_at(path, 300000, "more", false);
             return win::UniqueFile();
         },
         mismatch},
        {"cut short",
         [&](const std::wstring& path) {
             write_at(path, 0, "", true);
             return win::UniqueFile();
         },
         mismatch},
        // Same bytes, but another file: what stands there now is not ours, and
        // whoever made it may change it later. Moved aside rather than deleted:
        // under Wine a new file takes over a deleted file's inode number, which
        // is all Wine's file id is; an NTFS file id has a sequence number that
        // changes when a record is reused, so on Windows deleting is found too.
        {"moved aside and replaced by a copy",
         [&](const std::wstring& path) {
             MoveFileW(path.c_str(), (path + L".aside").c_str());
             test::write_file(path, as_text(package));
             return win::UniqueFile();
         },
         mismatch},
        {"still open for writing",
         [](const std::wstring& path) {
             return win::UniqueFile(
                 CreateFileW(path.c_str(), GENERIC_WRITE, SHARE_ALL, nullptr, OPEN_EXISTING, 0, nullptr));
         },
         "Could not extract MSI: " + win::system_error_text(ERROR_SHARING_VIOLATION)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StepValue<WrittenPackage> written = write_package(environment);
        ASSERT_TRUE(std::holds_alternative<WrittenPackage>(written)) << std::get<StepFailure>(written).message;
        const win::UniqueFile keeps_open = c.tamper(package_path());

        const StepValue<ExtractedPackage> held =
            hold_package(std::move(std::get<WrittenPackage>(written)), environment.package);
        const auto* failure = std::get_if<StepFailure>(&held);
        EXPECT_EQ(failure ? failure->message : "<succeeded>", c.message);
    }
}

} // namespace
} // namespace brisvane
