#include "win/protected_file.hpp"

#include <algorithm>
#include <memory>

#include <windows.h>

#include <sddl.h>

#include "win/local_memory.hpp"
#include "win/unique_handle.hpp"

namespace brisvane::win {
namespace {

// Full control for the system and administrators, reading for users. "P"
// protects it from the folder's inherited entries: the folder lies in the
// user's temporary folder, where a program without elevation could otherwise
// open the file for writing the moment the setup lets go of it.
constexpr wchar_t PROTECTED_FILE_ACCESS[] = L"D:P(A;;FA;;;SY)(A;;FA;;;BA)(A;;FR;;;BU)";

} // namespace

OsResult<FileIdentity> write_protected_file(const std::wstring& path, std::span<const std::byte> bytes)
{
    PSECURITY_DESCRIPTOR raw_descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(PROTECTED_FILE_ACCESS, SDDL_REVISION_1, &raw_descriptor,
                                                              nullptr))
        return OsError{GetLastError()};
    const std::unique_ptr<void, LocalMemoryFree> descriptor(raw_descriptor);
    SECURITY_ATTRIBUTES security{sizeof security, descriptor.get(), FALSE};

    // CREATE_NEW: an existing name, link or not, is refused rather than opened.
    const UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES, FILE_SHARE_READ, &security,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return OsError{GetLastError()};

    while (!bytes.empty()) {
        // WriteFile takes a 32-bit count; stay well below it.
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file.get(), bytes.data(), chunk, &written, nullptr))
            return OsError{GetLastError()};
        // A disk file never reports success with nothing written; if it did,
        // looping on would never end.
        if (written == 0)
            return OsError{ERROR_WRITE_FAULT};
        bytes = bytes.subspan(written);
    }

    const OsResult<FileFacts> facts = facts_of(file);
    if (const auto* error = std::get_if<OsError>(&facts))
        return *error;
    return std::get<FileFacts>(facts).identity;
}

} // namespace brisvane::win
