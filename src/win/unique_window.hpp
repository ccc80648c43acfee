#pragma once
#include <utility>

#include <windows.h>

#include "win/unique_handle.hpp"

namespace brisvane::win {

// A top-level window, destroyed with its owner unless it is already gone
// (the user closed it and it destroyed itself).
struct WindowTraits {
    using Handle = HWND;
    static Handle invalid() noexcept { return nullptr; }
    static void close(Handle window) noexcept
    {
        if (IsWindow(window))
            DestroyWindow(window);
    }
};
using UniqueWindow = BasicUniqueHandle<WindowTraits>;

// Owns a window class registration and unregisters it in the destructor.
// Declare it before the windows of the class: they must be gone first.
class UniqueWindowClass {
public:
    UniqueWindowClass() noexcept = default;
    UniqueWindowClass(HINSTANCE instance, const wchar_t* name, ATOM atom) noexcept
        : instance_(instance), name_(name), atom_(atom)
    {
    }
    UniqueWindowClass(UniqueWindowClass&& other) noexcept
        : instance_(other.instance_), name_(other.name_), atom_(std::exchange(other.atom_, 0))
    {
    }
    UniqueWindowClass& operator=(UniqueWindowClass&& other) noexcept
    {
        if (this != &other) {
            reset();
            instance_ = other.instance_;
            name_ = other.name_;
            atom_ = std::exchange(other.atom_, 0);
        }
        return *this;
    }
    UniqueWindowClass(const UniqueWindowClass&) = delete;
    UniqueWindowClass& operator=(const UniqueWindowClass&) = delete;
    ~UniqueWindowClass() { reset(); }

    [[nodiscard]] const wchar_t* name() const noexcept { return name_; }
    explicit operator bool() const noexcept { return atom_ != 0; }

    void reset() noexcept
    {
        if (atom_)
            UnregisterClassW(name_, instance_);
        atom_ = 0;
    }

private:
    HINSTANCE instance_ = nullptr;
    const wchar_t* name_ = L"";
    ATOM atom_ = 0;
};

} // namespace brisvane::win
