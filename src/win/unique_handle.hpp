#pragma once
#include <utility>

#include <windows.h>

namespace brisvane::win {

// Owns one handle and lets it go in the destructor, so no path can leak it or
// release it twice. Windows marks "no handle" and releases handles
// differently per kind, hence one owner type per kind: `Traits` names the
// handle type, its "none" value and how it is released.
template <class Traits>
class BasicUniqueHandle {
public:
    using Handle = typename Traits::Handle;

    BasicUniqueHandle() noexcept = default;
    explicit BasicUniqueHandle(Handle handle) noexcept : handle_(handle) {}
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

    [[nodiscard]] Handle get() const noexcept { return handle_; }
    [[nodiscard]] bool valid() const noexcept { return handle_ != Traits::invalid(); }
    explicit operator bool() const noexcept { return valid(); }

    Handle release() noexcept { return std::exchange(handle_, Traits::invalid()); }

    void reset(Handle handle = Traits::invalid()) noexcept
    {
        const Handle old = std::exchange(handle_, handle);
        if (old != Traits::invalid())
            Traits::close(old);
    }

private:
    Handle handle_ = Traits::invalid();
};

// Processes, threads and most other kernel objects: no handle is null.
struct NullIsInvalid {
    using Handle = HANDLE;
    static Handle invalid() noexcept { return nullptr; }
    static void close(Handle handle) noexcept { CloseHandle(handle); }
};

// CreateFileW: no handle is INVALID_HANDLE_VALUE.
struct MinusOneIsInvalid {
    using Handle = HANDLE;
    static Handle invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void close(Handle handle) noexcept { CloseHandle(handle); }
};

using UniqueHandle = BasicUniqueHandle<NullIsInvalid>;
using UniqueFile = BasicUniqueHandle<MinusOneIsInvalid>;

} // namespace brisvane::win
