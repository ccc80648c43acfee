#pragma once
#include <string>

#include "engine/failure_messages.hpp"
#include "engine/step_result.hpp"
#include "win/registry_key.hpp"
#include "win/text_conversion.hpp"

namespace brisvane {

// Creates or opens `path` in the registry of the user the settings are for,
// with every access right, and hands the open key to `write`, which yields
// the step's result. `user_sid` empty: HKEY_CURRENT_USER, the user Setup runs
// as. Else HKEY_USERS\<user_sid>, the hive Windows loads while that user is
// signed in; it is opened, never made, so a user who is not signed in ends
// the step instead of leaving a stray key under HKEY_USERS. A key that cannot
// be opened ends the step with the system's text for the error. Keys are
// closed when `write` returns, whatever happened.
template <class Write>
StepResult write_in_user_key(const std::string& user_sid, const std::wstring& path, Write write)
{
    win::RegistryKey root = win::RegistryKey::current_user();
    if (!user_sid.empty()) {
        win::OsResult<win::RegistryKey> hive =
            win::RegistryKey::users().open_subkey(win::to_utf16(user_sid), KEY_READ | KEY_CREATE_SUB_KEY);
        if (const auto* error = std::get_if<win::OsError>(&hive))
            return StepFailure{user_hive_message(user_sid, *error)};
        root = std::move(std::get<win::RegistryKey>(hive));
    }
    win::OsResult<win::RegistryKey> key = root.create_subkey(path, KEY_ALL_ACCESS);
    if (const auto* error = std::get_if<win::OsError>(&key))
        return StepFailure{os_failure_message(*error)};
    return write(std::get<win::RegistryKey>(key));
}

} // namespace brisvane
