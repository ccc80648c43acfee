#pragma once
#include <utility>

#include <windows.h>

namespace brisvane::win {

// Owns one kernel handle and closes it in the destructor, so no path can leak
// it or close it twice. Windows marks "no handle" differently per API, hence
// one owner type per kind.
template <class Traits>
class BasicUniqueHandle {
public:
    BasicUniqueHandle() noexcept = default;
    explicit BasicUniqueHandle(HANDLE handle) noexcept : handle_(handle) {}
    BasicUniqueHandle(BasicUniqueHandle&& other) noexcept : handle_(other.release()) {}
    BasicUniqueHandle& operator=(BasicUniqueHandle&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    BasicUniqueHandle(const BasicUniqueHandle&) = delete;
    BasicUniqueHandle& operator=(const BasicUniqueHandle&) = delete;
    ~BasicUniqueHandle() { reset(); }

    [[nodiscard]] HANDLE get() const noexcept { return handle_; }
    [[nodiscard]] bool valid() const noexcept { return handle_ != Traits::invalid(); }
    explicit operator bool() const noexcept { return valid(); }

    HANDLE release() noexcept { return std::exchange(handle_, Traits::invalid()); }

    void reset(HANDLE handle = Traits::invalid()) noexcept
    {
        const HANDLE old = std::exchange(handle_, handle);
        if (old != Traits::invalid())
            CloseHandle(old);
    }

private:
    HANDLE handle_ = Traits::invalid();
};

// Processes, threads and most other kernel objects: no handle is null.
struct NullIsInvalid {
    static HANDLE invalid() noexcept { return nullptr; }
};

// CreateFileW: no handle is INVALID_HANDLE_VALUE.
struct MinusOneIsInvalid {
    static HANDLE invalid() noexcept { return INVALID_HANDLE_VALUE; }
};

using UniqueHandle = BasicUniqueHandle<NullIsInvalid>;
using UniqueFile = BasicUniqueHandle<MinusOneIsInvalid>;

} // namespace brisvane::win
