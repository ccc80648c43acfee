#pragma once
#include <optional>
#include <string>

namespace brisvane {

// The proposed installation folder from the values of ProgramW6432 and
// ProgramFiles (absent when unset or not valid Unicode): the first one
// present, even if empty, else "C:\Program Files", joined with Orlamede\Brisvane.
std::string default_install_folder_from(const std::optional<std::string>& program_w6432,
                                        const std::optional<std::string>& program_files);

} // namespace brisvane
