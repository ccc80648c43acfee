#include <gtest/gtest.h>

#include <cstring>

#include <windows.h>

#include "engine/extract_package.hpp"
#include "engine_test_support.hpp"
#include "win/system_error_text.hpp"

namespace brisvane {
namespace {

using test::ScratchFolder;
using test::ScratchKey;

std::string message_of(const StepValue<ExtractedPackage>& value)
{
    if (const auto* failure = std::get_if<StepFailure>(&value))
        return failure->message;
    return "<succeeded>";
}

TEST(ExtractPackage, WritesThePackageIntoTheWorkFolder)
{
    const ScratchFolder temp(L"extract");
    const ScratchKey keys(L"Extract");
    const std::vector<std::byte> package = test::sample_package(2179072);
    const InstallEnvironment environment = test::stand_in_environment(temp, keys, package);

    const StepValue<ExtractedPackage> extracted = extract_package(environment);
    ASSERT_EQ(message_of(extracted), "<succeeded>");
    const std::wstring expected = temp.path() + L"\\Brisvane-Setup-" BRISVANE_BUILD_NUMBER_TEXT L"\\Brisvane.msi";
    EXPECT_EQ(std::get<ExtractedPackage>(extracted).path, expected);
    EXPECT_TRUE(test::holds_exactly(expected, package));
}

TEST(ExtractPackage, CreatesMissingFoldersAboveTheWorkFolder)
{
    const ScratchFolder scratch(L"extract");
    const ScratchKey keys(L"Extract");
    const std::vector<std::byte> package = test::sample_package(1000);
    InstallEnvironment environment = test::stand_in_environment(scratch, keys, package);
    environment.temp_folder = scratch.path() + L"\\not yet\\there\\";

    const StepValue<ExtractedPackage> extracted = extract_package(environment);
    ASSERT_EQ(message_of(extracted), "<succeeded>");
    EXPECT_TRUE(test::holds_exactly(scratch.path() + L"\\not yet\\there\\Brisvane-Setup-" BRISVANE_BUILD_NUMBER_TEXT L"\\Brisvane.msi", package));
}

TEST(ExtractPackage, ReplacesAnOlderPackageFromAnEarlierRun)
{
    const ScratchFolder temp(L"extract");
    const ScratchKey keys(L"Extract");
    const std::wstring work_folder = temp.path() + L"\\Brisvane-Setup-" BRISVANE_BUILD_NUMBER_TEXT;
    CreateDirectoryW(work_folder.c_str(), nullptr);
    test::write_file(work_folder + L"\\Brisvane.msi", std::string(3000000, 'o'));
    test::write_file(work_folder + L"\\left by others.txt", "stays");

    const std::vector<std::byte> package = test::sample_package(4096);
    const StepValue<ExtractedPackage> extracted = extract_package(test::stand_in_environment(temp, keys, package));
    ASSERT_EQ(message_of(extracted), "<succeeded>");
    EXPECT_TRUE(test::holds_exactly(work_folder + L"\\Brisvane.msi", package));
    EXPECT_EQ(test::read_file(work_folder + L"\\left by others.txt"), "stays");
}

TEST(ExtractPackage, FailureMessages)
{
    const ScratchFolder temp(L"extract");
    const ScratchKey keys(L"Extract");
    const std::vector<std::byte> package = test::sample_package(100);

    {
        SCOPED_TRACE("the temporary folder cannot be determined");
        InstallEnvironment environment = test::stand_in_environment(temp, keys, package);
        environment.temp_folder = win::OsError{ERROR_ENVVAR_NOT_FOUND};
        EXPECT_EQ(message_of(extract_package(environment)),
                  "Could not determine the temporary folder: " + win::system_error_text(ERROR_ENVVAR_NOT_FOUND));
    }
    {
        SCOPED_TRACE("the work folder cannot be created: a file has its name");
        test::write_file(temp.path() + L"\\Brisvane-Setup-" BRISVANE_BUILD_NUMBER_TEXT, "a file");
        EXPECT_EQ(message_of(extract_package(test::stand_in_environment(temp, keys, package))),
                  win::system_error_text(ERROR_ALREADY_EXISTS));
        DeleteFileW((temp.path() + L"\\Brisvane-Setup-" BRISVANE_BUILD_NUMBER_TEXT).c_str());
    }
    {
        SCOPED_TRACE("the package file cannot be written: a folder has its name");
        CreateDirectoryW((temp.path() + L"\\Brisvane-Setup-" BRISVANE_BUILD_NUMBER_TEXT).c_str(), nullptr);
        CreateDirectoryW((temp.path() + L"\\Brisvane-Setup-" BRISVANE_BUILD_NUMBER_TEXT L"\\Brisvane.msi").c_str(), nullptr);
        EXPECT_EQ(message_of(extract_package(test::stand_in_environment(temp, keys, package))),
                  "Could not extract MSI: " + win::system_error_text(ERROR_ACCESS_DENIED));
    }
}

// The package is handed over where it lies in the executable's read-only
// data: the span points into this program's own image, not into a copy.
TEST(ExtractPackage, TheRealPackageIsTakenFromTheExecutableImage)
{
    const InstallEnvironment environment = system_install_environment();
    if (environment.package.empty())
        GTEST_SKIP() << "this build embeds no package";
    const auto* image = reinterpret_cast<const std::byte*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
    const std::byte* image_end = image + nt->OptionalHeader.SizeOfImage;
    EXPECT_GE(environment.package.data(), image);
    EXPECT_LE(environment.package.data() + environment.package.size(), image_end);
}

} // namespace
} // namespace brisvane
