/*
 * Checks the PE headers of the built setup program by reading the file's bytes, without loading or
 * running it. nt_headers finds the main headers; file_offset uses them and the section table to
 * turn the addresses stored in the image into positions in the file. The first test looks at the
 * target platform, the hardening flags and the absence of a signature, the second at the names in
 * the import table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <set>
#include <string>

#include "exe_image.hpp"

namespace brisvane::test {
namespace {

// The DOS header at the start of the file holds the offset of the NT headers in e_lfanew. Both are
// copied out with memcpy, so their alignment within the byte vector does not matter.
IMAGE_NT_HEADERS64 nt_headers(const std::vector<unsigned char>& image)
{
    IMAGE_DOS_HEADER dos;
    std::memcpy(&dos, image.data(), sizeof(dos));
    IMAGE_NT_HEADERS64 nt;
    std::memcpy(&nt, image.data() + dos.e_lfanew, sizeof(nt));
    return nt;
}

TEST(SetupImage, IsAnUnsignedX64GuiProgramWithTheHardeningFlags)
{
    const auto image = read_file(setup_exe_path());
    // read_file returns an empty vector when the file cannot be opened; this stops the test before
    // any header is read from it.
    ASSERT_GT(image.size(), 4096u);
    const IMAGE_NT_HEADERS64 nt = nt_headers(image);
    EXPECT_EQ(nt.Signature, IMAGE_NT_SIGNATURE);
    EXPECT_EQ(nt.FileHeader.Machine, IMAGE_FILE_MACHINE_AMD64);
    EXPECT_EQ(nt.OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR64_MAGIC);
    EXPECT_EQ(nt.OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
    // Version 6.0 is Windows Vista, the oldest Windows that the header lets the program start on.
    EXPECT_EQ(nt.OptionalHeader.MajorSubsystemVersion, 6);
    EXPECT_EQ(nt.OptionalHeader.MinorSubsystemVersion, 0);

    const WORD flags = nt.OptionalHeader.DllCharacteristics;
    // High-entropy addresses only take effect together with DYNAMIC_BASE, so both flags are
    // checked.
    EXPECT_TRUE(flags & IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA);
    EXPECT_TRUE(flags & IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE);
    EXPECT_TRUE(flags & IMAGE_DLLCHARACTERISTICS_NX_COMPAT);
    EXPECT_TRUE(flags & IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE);
    EXPECT_FALSE(nt.FileHeader.Characteristics & IMAGE_FILE_RELOCS_STRIPPED) << "ASLR needs relocations";

    // An embedded Authenticode signature would be listed in this directory entry; a size of 0
    // means there is none.
    const IMAGE_DATA_DIRECTORY signature = nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_SECURITY];
    EXPECT_EQ(signature.Size, 0u) << "no code signature";
}

// Maps a relative virtual address to its offset in the file.
std::size_t file_offset(const std::vector<unsigned char>& image, DWORD rva)
{
    IMAGE_DOS_HEADER dos;
    std::memcpy(&dos, image.data(), sizeof(dos));
    const IMAGE_NT_HEADERS64 nt = nt_headers(image);
    // The section table follows the optional header, whose size is stored in the file header. With
    // e_lfanew 0x100 and an optional header of 240 bytes it starts at 0x100 + 24 + 240 = 0x208.
    const std::size_t sections = dos.e_lfanew + offsetof(IMAGE_NT_HEADERS64, OptionalHeader) +
                                 nt.FileHeader.SizeOfOptionalHeader;
    for (WORD i = 0; i < nt.FileHeader.NumberOfSections; ++i) {
        IMAGE_SECTION_HEADER section;
        std::memcpy(&section, image.data() + sections + i * sizeof(section), sizeof(section));
        // For a section at address 0x2000 with its data at file offset 0x1400, the address 0x2010
        // gives 0x1410.
        if (rva >= section.VirtualAddress && rva < section.VirtualAddress + section.Misc.VirtualSize)
            return rva - section.VirtualAddress + section.PointerToRawData;
    }
    // No section contains the address.
    return 0;
}

std::string lower(std::string text)
{
    // tolower needs a value in the range of unsigned char, hence the lambda's parameter type; a
    // plain char may be negative.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A DLL named in the import table is looked up by the loader before any code
// of ours runs, so only DLLs that Windows always maps from the system folder
// (its KnownDLLs) may appear there; everything else is loaded explicitly from
// the system folder at run time.
TEST(SetupImage, ImportsOnlyDllsThatWindowsAlwaysLoadsFromTheSystemFolder)
{
    // The names must be in lower case here, because the imported ones are lowered before the
    // lookup: KERNEL32.dll is found as kernel32.dll.
    const std::set<std::string> known_dlls = {
        "advapi32.dll", "clbcatq.dll", "combase.dll", "comdlg32.dll", "coml2.dll", "difxapi.dll", "gdi32.dll",
        "gdiplus.dll", "imagehlp.dll", "imm32.dll", "kernel32.dll", "msctf.dll", "msvcrt.dll", "normaliz.dll",
        "nsi.dll", "ole32.dll", "oleaut32.dll", "psapi.dll", "rpcrt4.dll", "sechost.dll", "setupapi.dll",
        "shcore.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "wldap32.dll", "ws2_32.dll", "ntdll.dll",
    };
    const auto image = read_file(setup_exe_path());
    const IMAGE_NT_HEADERS64 nt = nt_headers(image);

    const IMAGE_DATA_DIRECTORY imports = nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    ASSERT_NE(imports.VirtualAddress, 0u);
    std::vector<std::string> names;
    // The import table stores no count; a descriptor whose Name is 0 ends it.
    for (std::size_t at = file_offset(image, imports.VirtualAddress);; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        IMAGE_IMPORT_DESCRIPTOR descriptor;
        std::memcpy(&descriptor, image.data() + at, sizeof(descriptor));
        if (descriptor.Name == 0)
            break;
        // Name is itself a relative virtual address, that of a NUL-terminated string.
        names.push_back(lower(reinterpret_cast<const char*>(image.data() + file_offset(image, descriptor.Name))));
    }
    // Without this check an empty list would pass the loop below unnoticed.
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names)
        EXPECT_TRUE(known_dlls.contains(name)) << name << " is not loaded from the system folder by Windows itself";
    // Not in known_dlls, so the loop above already rejects it; this check states the rule for this
    // DLL by itself.
    EXPECT_FALSE(std::count(names.begin(), names.end(), "opengl32.dll"));

    // No delay-loaded DLLs either: the delay-load helper searches the usual way.
    EXPECT_EQ(nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT].Size, 0u);
}

} // namespace
} // namespace brisvane::test
