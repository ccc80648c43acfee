#pragma once
#include <cstdint>

#include <windows.h>

#include "win/unique_handle.hpp"

namespace brisvane::win {

struct MemoryDcTraits {
    using Handle = HDC;
    static Handle invalid() noexcept { return nullptr; }
    static void close(Handle dc) noexcept { DeleteDC(dc); }
};
using UniqueMemoryDc = BasicUniqueHandle<MemoryDcTraits>;

struct BitmapTraits {
    using Handle = HBITMAP;
    static Handle invalid() noexcept { return nullptr; }
    static void close(Handle bitmap) noexcept { DeleteObject(bitmap); }
};
using UniqueBitmap = BasicUniqueHandle<BitmapTraits>;

// A top-down 32-bit DIB section selected into a memory DC of its own: pixels
// B, G, R, X in memory that GDI copies onto a window with BitBlt.
class DibSection {
public:
    DibSection() = default;
    // Empty (false) when GDI cannot make one of that size.
    DibSection(int width, int height);
    DibSection(DibSection&& other) noexcept;
    DibSection& operator=(DibSection&& other) noexcept;
    DibSection(const DibSection&) = delete;
    DibSection& operator=(const DibSection&) = delete;
    ~DibSection();

    explicit operator bool() const { return pixels_ != nullptr; }
    std::uint32_t* pixels() const { return pixels_; }
    int width() const { return width_; }
    int height() const { return height_; }
    HDC dc() const { return dc_.get(); }

private:
    void unselect();

    UniqueMemoryDc dc_; // deleted after the bitmap is selected out
    UniqueBitmap bitmap_;
    HGDIOBJ replaced_ = nullptr; // the DC's own bitmap, selected back before either goes
    std::uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

} // namespace brisvane::win
