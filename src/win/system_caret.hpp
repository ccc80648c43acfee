#pragma once
#include <windows.h>

#include <optional>
#include <utility>

namespace brisvane::win {

// The thread's system caret in a window, never shown: a program that draws
// its own text cursor places it there so that Magnifier and screen readers,
// which follow the system caret (GetGUIThreadInfo, OBJID_CARET), find the
// cursor. A thread has one caret; destroyed with its owner.
class SystemCaret {
public:
    // A caret of `size` pixels in `window`; none when Windows refuses it.
    static std::optional<SystemCaret> create(HWND window, SIZE size) noexcept;

    SystemCaret(SystemCaret&& other) noexcept : owned_(std::exchange(other.owned_, false)) {}
    SystemCaret& operator=(SystemCaret&& other) noexcept;
    SystemCaret(const SystemCaret&) = delete;
    SystemCaret& operator=(const SystemCaret&) = delete;
    ~SystemCaret();

    // Its top left corner, in the window's client pixels.
    bool move_to(POINT client) noexcept;

private:
    SystemCaret() noexcept = default;
    bool owned_ = false;
};

} // namespace brisvane::win
