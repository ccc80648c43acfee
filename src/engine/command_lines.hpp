#pragma once
#include <string>
#include <string_view>

namespace brisvane {

// Ends every running copy of the product, with the processes it started.
std::wstring taskkill_command_line();

// Installs `package_path` silently into `install_folder`, never restarting
// Windows on its own, with a verbose log to `log_path`. The values go between
// double quotes unchanged: nothing is escaped or trimmed, so a folder with
// blanks arrives whole and a trailing backslash stays right before the
// closing quote. A folder holding a quote is refused before this point.
std::wstring msiexec_command_line(std::wstring_view package_path, std::wstring_view log_path,
                                  std::wstring_view install_folder);

} // namespace brisvane
