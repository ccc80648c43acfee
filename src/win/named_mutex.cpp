#include "win/named_mutex.hpp"

namespace brisvane::win {

OsResult<std::optional<HeldMutex>> try_hold_named_mutex(const std::wstring& name)
{
    UniqueHandle mutex(CreateMutexW(nullptr, FALSE, name.c_str()));
    if (!mutex)
        return OsError{GetLastError()};
    switch (WaitForSingleObject(mutex.get(), 0)) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED: // its last holder ended without letting go: nothing runs under it now
        return std::optional<HeldMutex>(HeldMutex(std::move(mutex)));
    case WAIT_TIMEOUT:
        return std::optional<HeldMutex>();
    default:
        return OsError{GetLastError()};
    }
}

} // namespace brisvane::win
