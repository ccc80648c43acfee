#pragma once
#include <optional>
#include <string>

namespace brisvane {

// The SID (UTF-8) of the user at the desktop when Setup runs as another user:
// a standard user started it and an administrator typed their password at
// the elevation prompt. The settings and the Run entry are theirs, so they go
// to that user's hive. Nothing when the desktop's user is Setup's own, or
// cannot be told (no shell window, a token that cannot be read): then
// HKEY_CURRENT_USER, as ever.
std::optional<std::string> other_desktop_user_sid();

// "DOMAIN\name" of the account (UTF-8), or the SID itself when Windows cannot
// name it. May take seconds on a domain machine: never on the window's thread.
std::string account_display_name(const std::string& sid);

} // namespace brisvane
