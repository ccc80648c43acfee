#pragma once
#include <windows.h>

namespace brisvane::win {

// Runs the calling thread at the lowest priority of its class for as long as
// it lives, then at the priority it had before.
class LoweredThreadPriority {
public:
    LoweredThreadPriority() noexcept : before_(GetThreadPriority(GetCurrentThread()))
    {
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST);
    }
    ~LoweredThreadPriority()
    {
        if (before_ != THREAD_PRIORITY_ERROR_RETURN)
            SetThreadPriority(GetCurrentThread(), before_);
    }
    LoweredThreadPriority(const LoweredThreadPriority&) = delete;
    LoweredThreadPriority& operator=(const LoweredThreadPriority&) = delete;

private:
    int before_;
};

} // namespace brisvane::win
