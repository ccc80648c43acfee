#pragma once
#include <windows.h>

namespace brisvane::win {

// Frees memory that a Windows call allocated with LocalAlloc (SDDL strings,
// security descriptors, SIDs in text form), for std::unique_ptr.
struct LocalMemoryFree {
    void operator()(void* memory) const noexcept { LocalFree(memory); }
};

} // namespace brisvane::win
