#pragma once
#include <cstddef>
#include <span>
#include <string>

#include "win/os_error.hpp"

namespace brisvane {

// What the installation takes from the system around it. The real run asks
// Windows for all of it; tests replace single entries with real stand-ins (a
// temporary folder of their own, a helper program in place of msiexec.exe, a
// scratch registry key) so that the steps themselves run unchanged.
struct InstallEnvironment {
    std::span<const std::byte> package;       // written out as it lies in memory
    win::OsResult<std::wstring> temp_folder;  // where the work folder goes
    win::OsResult<std::wstring> taskkill_program; // full paths: nothing is searched
    win::OsResult<std::wstring> msiexec_program;
    std::wstring settings_key; // both under HKEY_CURRENT_USER
    std::wstring run_key;
};

// The embedded package, the system temporary folder, the tools in the system
// folder and the product's real registry keys.
InstallEnvironment system_install_environment();

} // namespace brisvane
