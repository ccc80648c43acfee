#include "shell/text_caret.hpp"

#include <algorithm>

namespace brisvane {

void TextCaret::follow(std::optional<RECT> cursor) noexcept
{
    if (!cursor || GetFocus() != window_) {
        caret_.reset();
        return;
    }
    const SIZE size{std::max<LONG>(1, cursor->right - cursor->left), std::max<LONG>(1, cursor->bottom - cursor->top)};
    const POINT at{cursor->left, cursor->top};
    if (!caret_ || size.cx != size_.cx || size.cy != size_.cy) {
        caret_.reset(); // one caret per thread: the old one goes first
        caret_ = win::SystemCaret::create(window_, size);
        size_ = size;
        at_ = {-1, -1};
    }
    if (caret_ && (at.x != at_.x || at.y != at_.y) && caret_->move_to(at))
        at_ = at;
}

} // namespace brisvane
