#pragma once
#include <utility>

#include <windows.h>

namespace brisvane::win {

// Owns an icon made by LoadImageW (without LR_SHARED) and destroys it in the
// destructor. A window does not own the icons set on it: whoever replaces
// them must keep the new ones alive and may then let the old ones go.
class UniqueIcon {
public:
    UniqueIcon() noexcept = default;
    explicit UniqueIcon(HICON icon) noexcept : icon_(icon) {}
    UniqueIcon(UniqueIcon&& other) noexcept : icon_(std::exchange(other.icon_, nullptr)) {}
    UniqueIcon& operator=(UniqueIcon&& other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.icon_, nullptr));
        return *this;
    }
    UniqueIcon(const UniqueIcon&) = delete;
    UniqueIcon& operator=(const UniqueIcon&) = delete;
    ~UniqueIcon() { reset(); }

    [[nodiscard]] HICON get() const noexcept { return icon_; }
    explicit operator bool() const noexcept { return icon_ != nullptr; }

    void reset(HICON icon = nullptr) noexcept
    {
        const HICON old = std::exchange(icon_, icon);
        if (old)
            DestroyIcon(old);
    }

private:
    HICON icon_ = nullptr;
};

} // namespace brisvane::win
