#include <gtest/gtest.h>

#include <windows.h>

#include "engine_test_support.hpp"
#include "win/folder_picker.hpp"

namespace brisvane {
namespace {

// The picker starts where the typed folder is, or, when it is not made yet
// (the default folder never is), in the nearest folder above it that exists.
TEST(FolderPicker, StartsInTheNearestExistingFolder)
{
    const test::ScratchFolder scratch(L"picker");
    const std::wstring root = scratch.path();
    CreateDirectoryW((root + L"\\Apps").c_str(), nullptr);
    test::write_file(root + L"\\a file", "not a folder");
    const struct {
        std::wstring typed;
        std::wstring start;
    } cases[] = {
        {root + L"\\Apps", root + L"\\Apps"},
        {root + L"\\Apps\\", root + L"\\Apps\\"},
        {root + L"\\Apps\\Orlamede\\Brisvane", root + L"\\Apps"},
        {root + L"\\Apps\\Orlamede\\Brisvane\\", root + L"\\Apps"},
        {root + L"\\Apps/Orlamede/Brisvane", root + L"\\Apps"},
        {root + L"\\a file\\Brisvane", root},
        {L"C:\\Brisvane Picker Nowhere\\Deep", L"C:\\"},
        {L"Q:\\Brisvane", L""}, // no such drive
        {L"Brisvane", L""},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(win::nearest_existing_folder(c.typed), c.start) << test::to_utf8(c.typed);
}

} // namespace
} // namespace brisvane
