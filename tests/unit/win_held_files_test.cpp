#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include <windows.h>

#include "engine_test_support.hpp"
#include "win/file_comparison.hpp"
#include "win/file_facts.hpp"
#include "win/held_files.hpp"
#include "win/protected_file.hpp"
#include "win/unique_handle.hpp"

namespace brisvane::win {
namespace {

using test::ScratchFolder;

UniqueFile open_to_read(const std::wstring& path)
{
    return UniqueFile(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, 0, nullptr));
}

// The error of an open, or 0 when it succeeded.
std::uint32_t error_of(const OsResult<UniqueFile>& opened)
{
    const auto* error = std::get_if<OsError>(&opened);
    return error ? error->code : 0;
}

DWORD error_of_opening(const std::wstring& path, DWORD access, DWORD share)
{
    const UniqueFile file(CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr));
    return file ? 0 : GetLastError();
}

TEST(WriteProtectedFile, WritesEveryByteIntoANewFile)
{
    const ScratchFolder scratch(L"protected");
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65537}, std::size_t{2179072}}) {
        const std::wstring path = scratch.path() + L"\\package-" + std::to_wstring(size) + L".msi";
        const std::vector<std::byte> bytes = test::sample_package(size);

        const OsResult<FileIdentity> written = write_protected_file(path, bytes);
        ASSERT_TRUE(std::holds_alternative<FileIdentity>(written)) << std::get<OsError>(written).code;
        const std::string on_disk = test::read_file(path);
        ASSERT_EQ(on_disk.size(), size);
        EXPECT_EQ(std::memcmp(on_disk.data(), bytes.data(), size), 0);

        // The identity is that of the file now under the name.
        const OsResult<FileFacts> facts = facts_of(open_to_read(path));
        ASSERT_TRUE(std::holds_alternative<FileFacts>(facts));
        EXPECT_EQ(std::get<FileFacts>(facts).identity, std::get<FileIdentity>(written));
    }
}

TEST(WriteProtectedFile, NeverOpensWhatIsAlreadyThere)
{
    const ScratchFolder scratch(L"protected");
    const std::wstring elsewhere = scratch.path() + L"\\elsewhere.txt";
    test::write_file(elsewhere, "not to be touched");
    const std::wstring file = scratch.path() + L"\\file.msi";
    test::write_file(file, "planted");
    const std::wstring link = scratch.path() + L"\\link.msi";
    ASSERT_TRUE(CreateHardLinkW(link.c_str(), elsewhere.c_str(), nullptr));
    const std::wstring folder = scratch.path() + L"\\folder.msi";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));

    const std::vector<std::byte> bytes = test::sample_package(100);
    for (const std::wstring& taken : {file, link, folder}) {
        SCOPED_TRACE(test::to_utf8(taken));
        EXPECT_EQ(write_protected_file(taken, bytes), (OsResult<FileIdentity>{OsError{ERROR_FILE_EXISTS}}));
    }
    EXPECT_EQ(test::read_file(file), "planted");
    EXPECT_EQ(test::read_file(elsewhere), "not to be touched");
}

// Windows would also refuse a program without elevation the opening for
// writing after the setup lets go of the file, because of the file's access
// list; Wine keeps access lists but does not enforce them, so that part is not
// shown here.
TEST(OpenFileToHold, OthersMayReadButNotChangeWhileItIsHeld)
{
    const ScratchFolder scratch(L"held");
    const std::wstring path = scratch.path() + L"\\package.msi";
    test::write_file(path, "package");
    const OsResult<UniqueFile> held = open_file_to_hold(path);
    ASSERT_EQ(error_of(held), 0u);

    constexpr DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    // The Windows Installer opens its package for reading and denies writing.
    EXPECT_EQ(error_of_opening(path, GENERIC_READ, FILE_SHARE_READ), 0u);
    EXPECT_EQ(error_of_opening(path, GENERIC_WRITE, share_all), DWORD{ERROR_SHARING_VIOLATION});
    EXPECT_EQ(error_of_opening(path, DELETE, share_all), DWORD{ERROR_SHARING_VIOLATION});
    EXPECT_EQ(test::read_file(path), "package");
}

TEST(OpenFileToHold, RefusedWhileAnotherHandleMayStillWrite)
{
    const ScratchFolder scratch(L"held");
    const std::wstring path = scratch.path() + L"\\package.msi";
    test::write_file(path, "package");
    const UniqueFile writer(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(writer);
    EXPECT_EQ(error_of(open_file_to_hold(path)), std::uint32_t{ERROR_SHARING_VIOLATION});
}

TEST(OpenFolderToHold, TheFolderCannotBeRenamedButItsFilesStillChange)
{
    const ScratchFolder scratch(L"held");
    const std::wstring folder = scratch.path() + L"\\work";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const OsResult<UniqueFile> held = open_folder_to_hold(folder);
    ASSERT_TRUE(std::holds_alternative<UniqueFile>(held));

    EXPECT_FALSE(MoveFileW(folder.c_str(), (folder + L"-moved").c_str()));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_SHARING_VIOLATION});
    test::write_file(folder + L"\\file.txt", "made");
    EXPECT_TRUE(DeleteFileW((folder + L"\\file.txt").c_str()));

    // The held file's final path runs through the held folder's.
    const std::wstring path = folder + L"\\package.msi";
    test::write_file(path, "package");
    const OsResult<UniqueFile> file = open_file_to_hold(path);
    const OsResult<std::wstring> folder_path = final_path_of(std::get<UniqueFile>(held));
    const OsResult<std::wstring> file_path = final_path_of(std::get<UniqueFile>(file));
    ASSERT_TRUE(std::holds_alternative<std::wstring>(folder_path));
    ASSERT_TRUE(std::holds_alternative<std::wstring>(file_path));
    EXPECT_TRUE(same_path_text(std::get<std::wstring>(file_path), std::get<std::wstring>(folder_path) + L"\\PACKAGE.MSI"));
}

TEST(OpenFolderToHold, AFileIsNoFolder)
{
    const ScratchFolder scratch(L"held");
    const std::wstring path = scratch.path() + L"\\not a folder";
    test::write_file(path, "file");
    EXPECT_EQ(error_of(open_folder_to_hold(path)), std::uint32_t{ERROR_DIRECTORY});
}

TEST(FileHoldsExactly, EveryByteAndTheLengthCount)
{
    const ScratchFolder scratch(L"compare");
    const std::wstring path = scratch.path() + L"\\package.msi";
    const std::vector<std::byte> expected = test::sample_package(200000);
    const std::string same(reinterpret_cast<const char*>(expected.data()), expected.size());
    const auto changed_at = [&](std::size_t index) {
        std::string bytes = same;
        bytes[index] = static_cast<char>(bytes[index] ^ 0x01);
        return bytes;
    };

    const struct {
        const char* what;
        std::string on_disk;
        bool holds;
    } cases[] = {
        {"the same bytes", same, true},
        {"the first byte changed", changed_at(0), false},
        {"a byte in the middle changed", changed_at(100000), false},
        {"the last byte changed", changed_at(expected.size() - 1), false},
        {"one byte short", same.substr(0, same.size() - 1), false},
        {"one byte more", same + "x", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::write_file(path, c.on_disk);
        const OsResult<UniqueFile> held = open_file_to_hold(path);
        ASSERT_TRUE(std::holds_alternative<UniqueFile>(held));
        EXPECT_EQ(file_holds_exactly(std::get<UniqueFile>(held), expected), (OsResult<bool>{c.holds}));
    }
}

} // namespace
} // namespace brisvane::win
