#pragma once
#include <utility>

#include <windows.h>

#include "win/os_error.hpp"

namespace brisvane::win {

// Tells Windows that ending the session now would cut off work, with the
// reason it shows the user in its list of programs that keep the session
// from ending (ShutdownBlockReasonCreate); the reason goes with the owner.
// Made and destroyed on the window's own thread, as Windows requires.
class ShutdownBlock {
public:
    static OsResult<ShutdownBlock> create(HWND window, const wchar_t* reason);

    ShutdownBlock(ShutdownBlock&& other) noexcept : window_(std::exchange(other.window_, nullptr)) {}
    ShutdownBlock& operator=(ShutdownBlock&& other) noexcept;
    ShutdownBlock(const ShutdownBlock&) = delete;
    ShutdownBlock& operator=(const ShutdownBlock&) = delete;
    ~ShutdownBlock();

private:
    explicit ShutdownBlock(HWND window) noexcept : window_(window) {}

    HWND window_ = nullptr;
};

} // namespace brisvane::win
