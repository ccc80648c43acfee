#pragma once
#include <string>
#include <string_view>

#include "win/os_error.hpp"

namespace brisvane::win {

// Starts `program_name` from `folder` (a folder the system reported, so
// nothing is searched) with `argument` as its one, quoted argument, and lets
// it go: nothing waits for it. It inherits the environment and the standard
// handles.
OsStatus start_with_argument(const OsResult<std::wstring>& folder, std::wstring_view program_name,
                             const std::wstring& argument);

} // namespace brisvane::win
