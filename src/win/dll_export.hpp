#pragma once
#include <windows.h>

namespace brisvane::win {

// Points `target` at the export `name` of a loaded DLL; false (and null)
// when the DLL is not loaded or lacks the export.
template <class Function>
bool resolve_export(HMODULE module, const char* name, Function& target)
{
    target = module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
    return target != nullptr;
}

} // namespace brisvane::win
