#pragma once
#include <windows.h>

#include <string>

namespace brisvane {

// "<what> (os error N)" with the calling thread's last error, for the message
// the setup prints when its window cannot be made.
inline std::string last_error_description(const char* what)
{
    return std::string(what) + " (os error " + std::to_string(GetLastError()) + ")";
}

} // namespace brisvane
