/*
 * Runs folder creation and file removal against the real file system, inside a scratch folder made
 * for each test. Both functions return an empty optional on success and a Windows error code
 * otherwise, so the tests compare that result and, where it matters, look at the disk to see what
 * was created, removed or left alone.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "engine_test_support.hpp"
#include "win/file_system.hpp"
#include "win/unique_handle.hpp"

namespace brisvane::win {
namespace {

using test::ScratchFolder;

TEST(CreateFolderTree, CreatesEveryMissingFolder)
{
    const ScratchFolder scratch(L"folders");
    const std::wstring deep = scratch.path() + L"\\one\\two words\\three";
    // None of the three levels exists yet, so one call has to make them from the top down.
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

    // The error is the same whether the file stands at the end of the path or in the middle, where
    // a plain CreateDirectoryW would report ERROR_PATH_NOT_FOUND.
    EXPECT_EQ(create_folder_tree(file), OsError{ERROR_ALREADY_EXISTS});
    EXPECT_EQ(create_folder_tree(file + L"\\below"), OsError{ERROR_ALREADY_EXISTS});
}

TEST(RemoveFileOrLink, ClearsTheNameOfWhateverFileIsThere)
{
    const ScratchFolder scratch(L"remove");
    const std::wstring name = scratch.path() + L"\\Brisvane.msi";
    const std::wstring elsewhere = scratch.path() + L"\\elsewhere.txt";

    const struct {
        const char* what;
        void (*plant)(const std::wstring& name, const std::wstring& elsewhere);
    } cases[] = {
        {"nothing", [](const std::wstring&, const std::wstring&) {}},
        {"a file", [](const std::wstring& name, const std::wstring&) { test::write_file(name, "planted"); }},
        {"a read-only file",
         [](const std::wstring& name, const std::wstring&) {
             test::write_file(name, "planted");
             // A plain DeleteFileW refuses a read-only file with ERROR_ACCESS_DENIED, so this row
             // passes only if the removal copes with the attribute.
             SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_READONLY);
         }},
        {"an empty file", [](const std::wstring& name, const std::wstring&) { test::write_file(name, ""); }},
        // Only the name goes: the file behind it keeps its other name and bytes.
        {"a hard link to a file elsewhere",
         [](const std::wstring& name, const std::wstring& elsewhere) {
             CreateHardLinkW(name.c_str(), elsewhere.c_str(), nullptr);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to come before planting, because a hard link needs an existing file to point at.
        test::write_file(elsewhere, "not to be touched");
        c.plant(name, elsewhere);

        EXPECT_EQ(remove_file_or_link(name), std::nullopt);
        EXPECT_EQ(GetFileAttributesW(name.c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(test::read_file(elsewhere), "not to be touched");
    }
}

TEST(RemoveFileOrLink, WhatCannotBeClearedIsReported)
{
    const ScratchFolder scratch(L"remove");

    {
        SCOPED_TRACE("a real folder is left as it is");
        const std::wstring folder = scratch.path() + L"\\a folder";
        ASSERT_EQ(create_folder_tree(folder), std::nullopt);
        test::write_file(folder + L"\\inside.txt", "kept");
        EXPECT_EQ(remove_file_or_link(folder), OsError{ERROR_ACCESS_DENIED});
        EXPECT_EQ(test::read_file(folder + L"\\inside.txt"), "kept");
    }
    {
        SCOPED_TRACE("a file that another handle holds without allowing deletion");
        const std::wstring file = scratch.path() + L"\\held.msi";
        test::write_file(file, "held");
        // Without FILE_SHARE_DELETE in the share mode, Windows refuses deletion while this handle
        // is open, so it has to live through the call below. FILE_SHARE_READ still lets the last
        // check read the file.
        const UniqueFile holder(
            CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(holder);
        EXPECT_EQ(remove_file_or_link(file), OsError{ERROR_SHARING_VIOLATION});
        EXPECT_EQ(test::read_file(file), "held");
    }
    {
        SCOPED_TRACE("a missing folder on the way");
        // A missing file counts as success, as the first row of the table above shows, but a
        // missing parent folder is an error.
        EXPECT_EQ(remove_file_or_link(scratch.path() + L"\\missing\\file"), OsError{ERROR_PATH_NOT_FOUND});
    }
}

} // namespace
} // namespace brisvane::win
