#pragma once
#include <string>
#include <string_view>

namespace brisvane::win {

// One argument for a Windows command line, written so that the C runtime and
// CommandLineToArgvW read it back unchanged: enclosed in double quotes when it
// is empty or holds a blank or a tab; a quote inside is escaped with a
// backslash, and the backslashes right before a quote (or before the closing
// quote) are doubled.
std::wstring quote_argument(std::wstring_view argument);

} // namespace brisvane::win
