#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/folder_check.hpp"

namespace brisvane {

// The words the user reads when an installation cannot go on. Every message
// that tells the user what to do next is written here, in one voice.

// Why the typed folder was refused, and what to type instead.
std::string folder_refusal_message(const FolderCheck& check);

// "Windows Installer returned code N." and, for the codes users meet, one
// sentence on what it means and what to do.
std::string installer_exit_message(std::uint32_t exit_code);

// A newer version is installed; Setup leaves it alone.
std::string newer_version_message(std::string_view installed_version, std::string_view setup_version);

// Another Brisvane Setup is installing right now.
std::string install_in_progress_message();

// A step ended with an exception instead of a result.
std::string unexpected_error_message(std::string_view what);

} // namespace brisvane
