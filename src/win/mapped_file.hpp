#pragma once
#include <cstddef>
#include <span>
#include <string>

#include <windows.h>

#include "win/os_error.hpp"
#include "win/unique_handle.hpp"

namespace brisvane::win {

// A file mapped read-only into memory: only the pages that are read come off
// the disk, so a large file costs what is looked at. The view stays valid for
// as long as the owner lives.
class MappedFile {
public:
    static OsResult<MappedFile> open(const std::wstring& path);

    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    std::span<const std::byte> bytes() const { return {view_, size_}; }

private:
    MappedFile(UniqueHandle mapping, const std::byte* view, std::size_t size);

    UniqueHandle mapping_;
    const std::byte* view_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace brisvane::win
