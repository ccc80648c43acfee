#pragma once
#include <utility>

#include <unknwn.h>

namespace brisvane::win {

// Owns one reference to a COM interface and releases it in the destructor.
template <class Interface>
class ComPtr {
public:
    ComPtr() noexcept = default;
    ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.pointer_, nullptr));
        return *this;
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr() { reset(); }

    Interface* get() const noexcept { return pointer_; }
    Interface* operator->() const noexcept { return pointer_; }
    explicit operator bool() const noexcept { return pointer_ != nullptr; }

    // For the out-parameter of a call that hands over a new reference.
    Interface** put() noexcept
    {
        reset();
        return &pointer_;
    }

    void reset(Interface* pointer = nullptr) noexcept
    {
        if (Interface* old = std::exchange(pointer_, pointer))
            old->Release();
    }

private:
    Interface* pointer_ = nullptr;
};

} // namespace brisvane::win
