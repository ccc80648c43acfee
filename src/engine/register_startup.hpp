#pragma once
#include <string>
#include <string_view>

#include "engine/step_result.hpp"
#include "engine/install_request.hpp"
#include "win/registry_key.hpp"

namespace brisvane {

// Adds the product to the per-user Run key (of the user the request names) when the
// user chose to start it with Windows, and removes it otherwise.
// `executable` is where the Windows Installer put brisvane.exe.
StepResult register_startup(const InstallRequest& request, std::wstring_view executable, const std::wstring& run_key);

// The same, in an open Run key. Other values in the key are never touched.
StepResult write_startup_entry(const win::RegistryKey& key, const InstallRequest& request,
                               std::wstring_view executable);

// The executable's full path in double quotes, no arguments.
std::wstring startup_command(std::wstring_view executable);

} // namespace brisvane
