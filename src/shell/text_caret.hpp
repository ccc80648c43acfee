#pragma once
#include <windows.h>

#include <optional>

#include "win/system_caret.hpp"

namespace brisvane {

// The system caret kept at the text cursor of the field being typed into,
// for Magnifier and screen readers; there is none while no field edits or
// while the window does not have the keyboard. Windows itself tells readers
// where the caret moves (EVENT_OBJECT_LOCATIONCHANGE for OBJID_CARET).
class TextCaret {
public:
    explicit TextCaret(HWND window) noexcept : window_(window) {}

    // After each frame: the text cursor's rectangle in client pixels, or none.
    void follow(std::optional<RECT> cursor) noexcept;

private:
    HWND window_;
    std::optional<win::SystemCaret> caret_;
    SIZE size_{};
    POINT at_{};
};

} // namespace brisvane
