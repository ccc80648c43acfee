#include "win/shutdown_block.hpp"

namespace brisvane::win {

OsResult<ShutdownBlock> ShutdownBlock::create(HWND window, const wchar_t* reason)
{
    if (!ShutdownBlockReasonCreate(window, reason))
        return OsError{GetLastError()};
    return ShutdownBlock(window);
}

ShutdownBlock& ShutdownBlock::operator=(ShutdownBlock&& other) noexcept
{
    if (this != &other) {
        if (window_)
            ShutdownBlockReasonDestroy(window_);
        window_ = std::exchange(other.window_, nullptr);
    }
    return *this;
}

ShutdownBlock::~ShutdownBlock()
{
    if (window_)
        ShutdownBlockReasonDestroy(window_);
}

} // namespace brisvane::win
