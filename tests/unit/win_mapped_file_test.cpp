// Font files are mapped and listed by pattern; here against Wine's real file
// system in a scratch folder.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine_test_support.hpp"
#include "win/folder_listing.hpp"
#include "win/mapped_file.hpp"

namespace brisvane::win {
namespace {

std::string text_of(const MappedFile& file)
{
    const std::span<const std::byte> bytes = file.bytes();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

TEST(MappedFile, ShowsTheFilesBytesAndOutlivesItsMove)
{
    const test::ScratchFolder folder(L"mapped-file");
    const std::string content = "OTTO and some more bytes\n";
    test::write_file(folder.path() + L"\\a.otf", content);
    test::write_file(folder.path() + L"\\empty.ttf", "");

    OsResult<MappedFile> opened = MappedFile::open(folder.path() + L"\\a.otf");
    ASSERT_TRUE(std::holds_alternative<MappedFile>(opened));
    const MappedFile moved = std::move(std::get<MappedFile>(opened));
    EXPECT_EQ(text_of(moved), content);

    OsResult<MappedFile> empty = MappedFile::open(folder.path() + L"\\empty.ttf");
    ASSERT_TRUE(std::holds_alternative<MappedFile>(empty));
    EXPECT_TRUE(std::get<MappedFile>(empty).bytes().empty());

    const OsResult<MappedFile> missing = MappedFile::open(folder.path() + L"\\missing.ttf");
    ASSERT_TRUE(std::holds_alternative<OsError>(missing));
    EXPECT_EQ(std::get<OsError>(missing).code, static_cast<std::uint32_t>(ERROR_FILE_NOT_FOUND));
}

TEST(FolderListing, FilesMatchingAPatternWithoutFolders)
{
    const test::ScratchFolder folder(L"folder-listing");
    for (const wchar_t* name : {L"one.ttf", L"two.TTF", L"three.ttc", L"note.txt"})
        test::write_file(folder.path() + L"\\" + name, "x");
    CreateDirectoryW((folder.path() + L"\\folder.ttf").c_str(), nullptr);

    std::vector<std::wstring> names = files_matching(folder.path(), L"*.ttf");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"one.ttf", L"two.TTF"}));
    EXPECT_EQ(files_matching(folder.path(), L"three.ttc"), std::vector<std::wstring>{L"three.ttc"});
    EXPECT_TRUE(files_matching(folder.path() + L"\\missing", L"*.ttf").empty());
}

} // namespace
} // namespace brisvane::win
