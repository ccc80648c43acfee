#pragma once
#include <optional>
#include <string>

#include "win/os_error.hpp"
#include "win/unique_handle.hpp"

namespace brisvane::win {

// Ownership of a named mutex, released by the thread that took it when this
// goes out of scope, so only one holder at a time runs what it guards, across
// processes and sessions ("Global\..." names).
class HeldMutex {
public:
    explicit HeldMutex(UniqueHandle mutex) noexcept : mutex_(std::move(mutex)) {}
    HeldMutex(HeldMutex&&) noexcept = default;
    HeldMutex& operator=(HeldMutex&&) = delete;
    HeldMutex(const HeldMutex&) = delete;
    HeldMutex& operator=(const HeldMutex&) = delete;
    ~HeldMutex()
    {
        if (mutex_)
            ReleaseMutex(mutex_.get());
    }

private:
    UniqueHandle mutex_;
};

// Takes the mutex without waiting. Empty when another holder has it; an error
// when the mutex cannot be made or opened. A holder that ended without
// releasing it leaves it free to take.
OsResult<std::optional<HeldMutex>> try_hold_named_mutex(const std::wstring& name);

} // namespace brisvane::win
