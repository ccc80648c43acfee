#pragma once
#include <string>

#include "engine/failure_messages.hpp"
#include "engine/step_result.hpp"
#include "win/registry_key.hpp"

namespace brisvane {

// Creates or opens `path` below HKEY_CURRENT_USER with every access right and
// hands the open key to `write`, which yields the step's result. A key that
// cannot be opened ends the step with the system's text for the error alone.
// The key is closed when `write` returns, whatever happened.
template <class Write>
StepResult write_in_current_user_key(const std::wstring& path, Write write)
{
    win::OsResult<win::RegistryKey> key = win::RegistryKey::current_user().create_subkey(path, KEY_ALL_ACCESS);
    if (const auto* error = std::get_if<win::OsError>(&key))
        return StepFailure{os_failure_message(*error)};
    return write(std::get<win::RegistryKey>(key));
}

} // namespace brisvane
