#include <gtest/gtest.h>

#include <cstring>

#include <windows.h>

#include "engine_test_support.hpp"
#include "win/file_system.hpp"

namespace brisvane::win {
namespace {

using test::ScratchFolder;

std::span<const std::byte> as_span(const std::vector<std::byte>& bytes)
{
    return bytes;
}

TEST(CreateFolderTree, CreatesEveryMissingFolder)
{
    const ScratchFolder scratch(L"folders");
    const std::wstring deep = scratch.path() + L"\\one\\two words\\three";
    EXPECT_EQ(create_folder_tree(deep), std::nullopt);
    EXPECT_TRUE(test::folder_exists(deep));

    // Already there is what was wanted; so is a trailing backslash.
    EXPECT_EQ(create_folder_tree(deep), std::nullopt);
    EXPECT_EQ(create_folder_tree(deep + L"\\"), std::nullopt);
}

TEST(CreateFolderTree, AFileInTheWayIsAnError)
{
    const ScratchFolder scratch(L"folders");
    const std::wstring file = scratch.path() + L"\\taken";
    test::write_file(file, "not a folder");

    EXPECT_EQ(create_folder_tree(file), OsError{ERROR_ALREADY_EXISTS});
    EXPECT_EQ(create_folder_tree(file + L"\\below"), OsError{ERROR_ALREADY_EXISTS});
}

TEST(WriteWholeFile, WritesEveryByte)
{
    const ScratchFolder scratch(L"files");
    const std::wstring path = scratch.path() + L"\\package.msi";
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65537}, std::size_t{2179072}}) {
        const std::vector<std::byte> bytes = test::sample_package(size);
        ASSERT_EQ(write_whole_file(path, as_span(bytes)), std::nullopt);
        const std::string written = test::read_file(path);
        ASSERT_EQ(written.size(), size);
        EXPECT_EQ(std::memcmp(written.data(), bytes.data(), size), 0);
    }
}

TEST(WriteWholeFile, ReplacesALongerFile)
{
    const ScratchFolder scratch(L"files");
    const std::wstring path = scratch.path() + L"\\package.msi";
    test::write_file(path, std::string(10000, 'x'));

    const std::vector<std::byte> bytes = test::sample_package(100);
    ASSERT_EQ(write_whole_file(path, as_span(bytes)), std::nullopt);
    const std::string written = test::read_file(path);
    ASSERT_EQ(written.size(), 100u);
    EXPECT_EQ(std::memcmp(written.data(), bytes.data(), 100), 0);
}

TEST(WriteWholeFile, ReportsWhyTheFileCannotBeWritten)
{
    const ScratchFolder scratch(L"files");
    const std::wstring folder = scratch.path() + L"\\a folder";
    ASSERT_EQ(create_folder_tree(folder), std::nullopt);
    const std::vector<std::byte> bytes = test::sample_package(10);

    EXPECT_EQ(write_whole_file(folder, as_span(bytes)), OsError{ERROR_ACCESS_DENIED});
    EXPECT_EQ(write_whole_file(scratch.path() + L"\\missing\\file", as_span(bytes)), OsError{ERROR_PATH_NOT_FOUND});
}

} // namespace
} // namespace brisvane::win
