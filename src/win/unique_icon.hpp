#pragma once
#include <windows.h>

#include "win/unique_handle.hpp"

namespace brisvane::win {

// An icon made by LoadImageW (without LR_SHARED), destroyed with its owner. A
// window does not own the icons set on it: whoever replaces them must keep
// the new ones alive and may then let the old ones go.
struct IconTraits {
    using Handle = HICON;
    static Handle invalid() noexcept { return nullptr; }
    static void close(Handle icon) noexcept { DestroyIcon(icon); }
};
using UniqueIcon = BasicUniqueHandle<IconTraits>;

} // namespace brisvane::win
