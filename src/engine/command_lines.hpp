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
// `reinstall`: the same version is installed already, and the run repairs it
// (see REINSTALL_PROPERTIES).
std::wstring msiexec_command_line(std::wstring_view package_path, std::wstring_view log_path,
                                  std::wstring_view install_folder, bool reinstall = false);

// With the same version installed, a plain /i is a maintenance run that
// changes nothing, so a deleted or damaged brisvane.exe would stay so. These
// ask for every feature again ("ALL"), for files that are missing or of an
// equal or older version ("e": a damaged file of the same version too; the
// default "o" takes only older ones), with the machine's and the user's
// registry data ("m", "u") and the shortcuts ("s") written again.
inline constexpr std::wstring_view REINSTALL_PROPERTIES = L"REINSTALL=ALL REINSTALLMODE=emus";

} // namespace brisvane
