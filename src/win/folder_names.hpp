#pragma once
#include <string_view>

namespace brisvane::win {

// True when both texts name the same folder as Windows compares names: letters
// without regard to case (the system's own case table, every script), and one
// trailing backslash ignored ("C:\Apps\" is "C:\Apps"; a drive's root keeps
// its own: "C:\" is not "C:"). UTF-8.
bool same_folder(std::string_view a, std::string_view b);

} // namespace brisvane::win
