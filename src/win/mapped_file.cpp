#include "win/mapped_file.hpp"

#include <utility>

namespace brisvane::win {

OsResult<MappedFile> MappedFile::open(const std::wstring& path)
{
    // Others may read it, and even replace it: the mapping keeps this copy.
    const UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return OsError{GetLastError()};
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size))
        return OsError{GetLastError()};
    if (size.QuadPart == 0) // an empty file cannot be mapped
        return MappedFile(UniqueHandle(), nullptr, 0);
    UniqueHandle mapping(CreateFileMappingW(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (!mapping)
        return OsError{GetLastError()};
    const void* view = MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0);
    if (!view)
        return OsError{GetLastError()};
    return MappedFile(std::move(mapping), static_cast<const std::byte*>(view), static_cast<std::size_t>(size.QuadPart));
}

MappedFile::MappedFile(UniqueHandle mapping, const std::byte* view, std::size_t size)
    : mapping_(std::move(mapping)), view_(view), size_(size)
{
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : mapping_(std::move(other.mapping_)), view_(std::exchange(other.view_, nullptr)),
      size_(std::exchange(other.size_, 0))
{
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept
{
    if (this != &other) {
        if (view_)
            UnmapViewOfFile(view_);
        mapping_ = std::move(other.mapping_);
        view_ = std::exchange(other.view_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

MappedFile::~MappedFile()
{
    if (view_)
        UnmapViewOfFile(view_);
}

} // namespace brisvane::win
