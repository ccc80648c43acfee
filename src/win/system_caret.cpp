#include "win/system_caret.hpp"

namespace brisvane::win {

std::optional<SystemCaret> SystemCaret::create(HWND window, SIZE size) noexcept
{
    // A solid caret of that size; it stays hidden (no ShowCaret): the
    // program's own cursor is what the user sees.
    if (!CreateCaret(window, nullptr, size.cx, size.cy))
        return std::nullopt;
    SystemCaret caret;
    caret.owned_ = true;
    return caret;
}

SystemCaret& SystemCaret::operator=(SystemCaret&& other) noexcept
{
    if (this != &other) {
        if (owned_)
            DestroyCaret();
        owned_ = std::exchange(other.owned_, false);
    }
    return *this;
}

SystemCaret::~SystemCaret()
{
    if (owned_)
        DestroyCaret();
}

bool SystemCaret::move_to(POINT client) noexcept
{
    return owned_ && SetCaretPos(client.x, client.y);
}

} // namespace brisvane::win
