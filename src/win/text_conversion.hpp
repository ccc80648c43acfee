#pragma once
#include <string>
#include <string_view>

namespace brisvane::win {

// UTF-8 <-> UTF-16 for the Windows API boundary. Invalid input becomes U+FFFD
// instead of failing, so a path the user picked is never silently dropped.
std::wstring to_utf16(std::string_view text);
std::string to_utf8(std::wstring_view text);

} // namespace brisvane::win
