#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/folder_check.hpp"
#include "win/os_error.hpp"

namespace brisvane {

// The words the user reads when an installation cannot go on, all written
// here in one voice. Failures of the operating system arrive as their error
// code and are worded here with the system's own text for it.

// The system's text for the code alone, where the step speaks for itself.
std::string os_failure_message(win::OsError error);

// Auto Clear on with a lifetime of nothing.
std::string lifetime_message();

// Writing the package out.
std::string temp_folder_message(win::OsError error);
std::string package_write_message(win::OsError error);
std::string work_folder_link_message(std::wstring_view work_folder);
inline constexpr const char* PACKAGE_MISMATCH_MESSAGE =
    "The extracted installer package does not match the one inside Setup; it may have been changed by another "
    "program.";
std::string installer_log_message(win::OsError error);

// Starting or waiting for the Windows Installer.
std::string installer_start_message(win::OsError error);

// The registry of the user at the desktop is not there (signed out meanwhile).
std::string user_hive_message(std::string_view user_sid, win::OsError error);

// One of the six settings values.
std::string settings_write_message(win::OsError error);

// The lock that lets one installation run at a time.
std::string install_lock_message(win::OsError error);

// The system would not give the worker its thread.
std::string thread_refused_message(std::string_view what);

// Why the typed folder was refused, and what to type instead.
std::string folder_refusal_message(const FolderCheck& check);

// "Windows Installer returned code N." and, for the codes users meet, one
// sentence on what it means and what to do.
std::string installer_exit_message(std::uint32_t exit_code);

// The Windows Installer reported success, yet brisvane.exe is not where it
// says (or, when it cannot say, in the folder typed).
std::string product_missing_message(std::string_view executable);
std::string product_check_message(std::string_view executable, win::OsError error);

// A newer version is installed; Setup leaves it alone.
std::string newer_version_message(std::string_view installed_version, std::string_view setup_version);

// Another Brisvane Setup is installing right now.
std::string install_in_progress_message();

// A step ended with an exception instead of a result.
std::string unexpected_error_message(std::string_view what);

} // namespace brisvane
