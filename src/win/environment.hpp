#pragma once
#include <optional>
#include <string>

namespace brisvane::win {

// The value of an environment variable as UTF-8; absent when the variable is
// unset or its value is not valid UTF-16 (an unpaired surrogate).
std::optional<std::string> environment_variable(const wchar_t* name);

} // namespace brisvane::win
