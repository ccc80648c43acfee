#pragma once
#include <string_view>

#include "win/os_error.hpp"

namespace brisvane::win {

// Whether any process of this session's view runs from a file of this name
// ("brisvane.exe"; letters compared without regard to case).
OsResult<bool> process_running(std::wstring_view image_name);

} // namespace brisvane::win
