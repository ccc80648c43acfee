#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <windows.h>

#include "win/os_error.hpp"

namespace brisvane::win {

// The user a process runs as, as a SID in text form ("S-1-5-21-...").
OsResult<std::wstring> process_user_sid(HANDLE process);

// The user this process runs as.
OsResult<std::wstring> own_user_sid();

// The user who sits at the desktop: the one the shell's process (Explorer, the
// owner of the shell window or else of the taskbar) runs as. Nothing when
// there is neither.
// When an administrator answered the elevation prompt for a standard user,
// this is the standard user, and own_user_sid the administrator.
OsResult<std::optional<std::wstring>> desktop_user_sid();

// "DOMAIN\name" for a SID. LookupAccountSidW may have to ask a domain
// controller, which can take seconds: never on the window's thread.
OsResult<std::wstring> account_name(std::wstring_view sid);

} // namespace brisvane::win
