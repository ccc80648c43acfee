#include "win/dib_section.hpp"

#include <utility>

namespace brisvane::win {

DibSection::DibSection(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down: row 0 is the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_.reset(CreateCompatibleDC(nullptr));
    if (!dc_)
        return;
    void* bits = nullptr;
    bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap_ || !bits)
        return;
    replaced_ = SelectObject(dc_.get(), bitmap_.get());
    if (!replaced_ || replaced_ == HGDI_ERROR) {
        replaced_ = nullptr;
        return;
    }
    pixels_ = static_cast<std::uint32_t*>(bits);
    width_ = width;
    height_ = height;
}

DibSection::DibSection(DibSection&& other) noexcept
    : dc_(std::move(other.dc_)), bitmap_(std::move(other.bitmap_)), replaced_(std::exchange(other.replaced_, nullptr)),
      pixels_(std::exchange(other.pixels_, nullptr)), width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0))
{
}

DibSection& DibSection::operator=(DibSection&& other) noexcept
{
    if (this != &other) {
        unselect();
        bitmap_.reset();
        dc_.reset();
        dc_ = std::move(other.dc_);
        bitmap_ = std::move(other.bitmap_);
        replaced_ = std::exchange(other.replaced_, nullptr);
        pixels_ = std::exchange(other.pixels_, nullptr);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
    }
    return *this;
}

DibSection::~DibSection() { unselect(); }

void DibSection::unselect()
{
    if (replaced_ && dc_)
        SelectObject(dc_.get(), replaced_);
    replaced_ = nullptr;
}

} // namespace brisvane::win
