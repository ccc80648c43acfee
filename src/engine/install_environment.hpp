#pragma once
#include <cstddef>
#include <functional>
#include <string_view>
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
    std::wstring upgrade_code;      // whose installed versions the Windows Installer is asked about
    std::wstring install_lock_name; // the named mutex that lets one installation run at a time
    // taskkill.exe runs only while a process of this name runs (it costs a
    // process start); empty: it always runs.
    std::wstring running_product_image;
    // Called with each step's name before the step runs; empty in the real
    // run. Tests make it throw, to see that no step can end the worker silently.
    std::function<void(std::string_view step)> before_step;

    void entering(std::string_view step) const
    {
        if (before_step)
            before_step(step);
    }
};

// The embedded package, the system temporary folder, the tools in the system
// folder and the product's real registry keys.
InstallEnvironment system_install_environment();

} // namespace brisvane
