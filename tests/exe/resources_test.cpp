/*
 * Checks the resources built into the setup program: which ones exist, the icon images, the
 * version record and the manifest. The fixture maps the program as data for each test and frees it
 * afterwards. The first test collects resource identifiers through nested enumeration callbacks;
 * the others fetch one resource at a time with resource_bytes and compare its contents field by
 * field or as a whole. The expectations are exact, so a deliberate change to the program's
 * resources has to be repeated here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "exe_image.hpp"

namespace brisvane::test {
namespace {

// 0x0409, the language identifier of US English.
constexpr WORD english_us = 1033;

class SetupResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These flags map the file for resource access only: its code does not run and its imports
        // are not loaded.
        module_ = LoadLibraryExW(setup_exe_path().c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        // A fatal failure here skips the test body, but TearDown still runs, hence its check for
        // null.
        ASSERT_NE(module_, nullptr) << "BRISVANE_SETUP_EXE must name the built setup";
    }
    void TearDown() override
    {
        if (module_)
            FreeLibrary(module_);
    }
    HMODULE module_ = nullptr;
};

// Every resource as (type, name, language).
BOOL CALLBACK add_language(HMODULE, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR found)
{
    // found carries the address of the test's vector through all three callbacks. Type and name
    // are stored as integers, which suits resources identified by number; a resource named by a
    // string would show up as a pointer value and not match the expected list.
    auto& all = *reinterpret_cast<std::vector<std::tuple<ULONG_PTR, ULONG_PTR, WORD>>*>(found);
    all.emplace_back(reinterpret_cast<ULONG_PTR>(type), reinterpret_cast<ULONG_PTR>(name), language);
    // TRUE keeps the enumeration going; FALSE would end it after the first language.
    return TRUE;
}
BOOL CALLBACK add_name(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR found)
{
    // The inner result is passed on, so an inner enumeration that fails also stops the outer one.
    return EnumResourceLanguagesW(module, type, name, add_language, found);
}
BOOL CALLBACK add_type(HMODULE module, LPWSTR type, LONG_PTR found)
{
    return EnumResourceNamesW(module, type, add_name, found);
}

TEST_F(SetupResources, HoldsExactlyTheIconsTheVersionAndTheManifestInEnglish)
{
    std::vector<std::tuple<ULONG_PTR, ULONG_PTR, WORD>> found;
    EnumResourceTypesW(module_, add_type, reinterpret_cast<LONG_PTR>(&found));
    std::vector<std::tuple<ULONG_PTR, ULONG_PTR, WORD>> expected;
    for (ULONG_PTR id = 1; id <= 9; ++id)
        expected.emplace_back(3, id, english_us); // RT_ICON
    expected.emplace_back(14, 1, english_us);     // RT_GROUP_ICON
    expected.emplace_back(16, 1, english_us);     // RT_VERSION
    expected.emplace_back(24, 1, english_us);     // RT_MANIFEST
    // Tuples sort by type, then name, then language. The expected list is already built in that
    // order, so only the found one needs sorting, and the comparison does not depend on the
    // enumeration order.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
}

TEST_F(SetupResources, IconGroupListsNinePngImagesFrom16To256)
{
    const auto group = resource_bytes(module_, RT_GROUP_ICON, MAKEINTRESOURCEW(1), english_us);
    // A 6-byte header and nine entries of 14 bytes, 132 bytes in all. The fixed offsets below rely
    // on this size.
    ASSERT_EQ(group.size(), 6u + 9u * 14u);
    EXPECT_EQ(group[2] | group[3] << 8, 1);  // type: icon
    EXPECT_EQ(group[4] | group[5] << 8, 9);  // count
    const int sizes[] = {16, 20, 24, 32, 40, 48, 64, 128, 256};
    const unsigned char png_signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 9; ++i) {
        // Entry i starts at 6 + 14 * i, so the third one is at 34.
        const unsigned char* entry = &group[6 + i * 14];
        const int size = sizes[i];
        EXPECT_EQ(entry[0], size == 256 ? 0 : size) << size; // width, 0 meaning 256
        EXPECT_EQ(entry[1], size == 256 ? 0 : size) << size;
        EXPECT_EQ(entry[2], 0) << "colour count";
        EXPECT_EQ(entry[4] | entry[5] << 8, 1) << "planes";
        EXPECT_EQ(entry[6] | entry[7] << 8, 32) << "bits per pixel";
        // The last two bytes of an entry hold the RT_ICON identifier of its image, which is how
        // the group leads to the picture data.
        const int id = entry[12] | entry[13] << 8;
        EXPECT_EQ(id, i + 1);

        const auto image = resource_bytes(module_, RT_ICON, MAKEINTRESOURCEW(id), english_us);
        // 33 bytes are the 8-byte PNG signature and the whole IHDR chunk: 4 for its length, 4 for
        // its type, 13 of data and 4 of checksum. The reads below stay within them.
        ASSERT_GT(image.size(), 33u);
        // The entry repeats the image's size in bytes, lowest byte first.
        EXPECT_EQ(static_cast<DWORD>(entry[8] | entry[9] << 8 | entry[10] << 16 | entry[11] << 24), image.size());
        EXPECT_TRUE(std::equal(std::begin(png_signature), std::end(png_signature), image.begin())) << size;
        // PNG stores its numbers highest byte first, unlike the icon directory: 256 is 00 00 01
        // 00.
        const auto be32 = [&](std::size_t at) {
            return image[at] << 24 | image[at + 1] << 16 | image[at + 2] << 8 | image[at + 3];
        };
        // The IHDR data starts at 16, after the signature and the chunk's length and type.
        EXPECT_EQ(be32(16), size);  // IHDR width
        EXPECT_EQ(be32(20), size);  // IHDR height
        EXPECT_EQ(image[24], 8);    // bit depth
        EXPECT_EQ(image[25], 6);    // colour type RGBA
    }
}

TEST_F(SetupResources, VersionRecordCarriesExactlyTheFixedFieldsAndFiveStrings)
{
    const auto bytes = resource_bytes(module_, RT_VERSION, MAKEINTRESOURCEW(1), english_us);
    const auto root = parse_version_record(bytes);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->key, L"VS_VERSION_INFO");
    // Has to be fatal: the memcpy below reads exactly this many bytes.
    ASSERT_EQ(root->value.size(), sizeof(VS_FIXEDFILEINFO));
    VS_FIXEDFILEINFO fixed;
    std::memcpy(&fixed, root->value.data(), sizeof(fixed));
    EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
    // The high word is the major number and the low word the minor one; the LS field holds the
    // next two numbers in the same way.
    EXPECT_EQ(fixed.dwFileVersionMS, 0x00010000u); // 1.0
    EXPECT_EQ(fixed.dwFileVersionLS, 0x00000000u); // .0.0
    EXPECT_EQ(fixed.dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed.dwProductVersionLS, 0x00000000u);
    EXPECT_EQ(fixed.dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed.dwFileFlags, 0u);
    EXPECT_EQ(fixed.dwFileOS, 0x40004u);
    EXPECT_EQ(fixed.dwFileType, 1u);
    EXPECT_EQ(fixed.dwFileSubtype, 0u);
    EXPECT_EQ(fixed.dwFileDateMS, 0u);
    EXPECT_EQ(fixed.dwFileDateLS, 0u);

    ASSERT_EQ(root->children.size(), 2u);
    const VersionNode& strings = root->children[0];
    EXPECT_EQ(strings.key, L"StringFileInfo");
    ASSERT_EQ(strings.children.size(), 1u);
    // The key is the language and the code page in hexadecimal: 0000 for neutral and 04b0, which
    // is 1200, for UTF-16.
    EXPECT_EQ(strings.children[0].key, L"000004b0");
    std::map<std::wstring, std::wstring> values;
    for (const VersionNode& entry : strings.children[0].children) {
        // The value is kept as bytes, so its size is halved to count UTF-16 characters.
        std::wstring text(reinterpret_cast<const wchar_t*>(entry.value.data()), entry.value.size() / 2);
        // The stored value can include its terminating NUL, which would make the comparison with
        // the literals fail.
        while (!text.empty() && text.back() == L'\0')
            text.pop_back();
        values[entry.key] = text;
    }
    const std::map<std::wstring, std::wstring> expected = {
        {L"CompanyName", L"Orlamede"},
        {L"FileDescription", L"Brisvane guided setup by Orlamede"},
        {L"FileVersion", L"1.0.0." BRISVANE_BUILD_NUMBER_TEXT},
        {L"ProductName", L"Brisvane Setup"},
        {L"ProductVersion", L"1.00 Build " BRISVANE_BUILD_NUMBER_TEXT},
    };
    EXPECT_EQ(values, expected);

    const VersionNode& variables = root->children[1];
    EXPECT_EQ(variables.key, L"VarFileInfo");
    ASSERT_EQ(variables.children.size(), 1u);
    EXPECT_EQ(variables.children[0].key, L"Translation");
    // The same language and code page as in the string table's key, here as two little-endian
    // words: 0x0000 and 0x04B0.
    EXPECT_EQ(variables.children[0].value, (std::vector<unsigned char>{0x00, 0x00, 0xB0, 0x04}));
}

TEST_F(SetupResources, ManifestAsksForAdministratorAndPerMonitorScaling)
{
    const auto bytes = resource_bytes(module_, RT_MANIFEST, MAKEINTRESOURCEW(1), english_us);
    const std::string manifest(bytes.begin(), bytes.end());
    // Compared byte for byte, so indentation, line ends and the final newline count too.
    const std::string expected =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
  <assemblyIdentity version="1.0.0.0" processorArchitecture="amd64" name="Orlamede.Brisvane.Setup" type="win32"/>
  <description>Brisvane Setup</description>
  <trustInfo xmlns="urn:schemas-microsoft-com:asm.v3">
    <security>
      <requestedPrivileges>
        <requestedExecutionLevel level="requireAdministrator" uiAccess="false"/>
      </requestedPrivileges>
    </security>
  </trustInfo>
  <application xmlns="urn:schemas-microsoft-com:asm.v3">
    <windowsSettings>
      <dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>
      <dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2,PerMonitor</dpiAwareness>
    </windowsSettings>
  </application>
</assembly>
)";
    EXPECT_EQ(manifest, expected);
    // The comparison above already implies these two checks. They still hold the manifest to
    // having no compatibility section and no Common-Controls dependency if the expected text is
    // edited.
    EXPECT_EQ(manifest.find("compatibility"), std::string::npos);
    EXPECT_EQ(manifest.find("Common-Controls"), std::string::npos);
}

} // namespace
} // namespace brisvane::test
