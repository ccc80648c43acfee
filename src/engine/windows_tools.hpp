#pragma once
#include <string>
#include <string_view>

#include "engine/install_environment.hpp"
#include "engine/step_result.hpp"

namespace brisvane {

// Runs taskkill.exe against the product and waits for it. Whatever happens,
// the installation goes on: usually no copy is running at all.
void stop_running_product(const InstallEnvironment& environment);

// Runs msiexec.exe silently and waits for it without a time limit. Only exit
// code 0 is success: 3010 and 1641 (restart needed or started) are failures too.
StepResult run_windows_installer(const InstallEnvironment& environment, std::wstring_view package_path,
                                 std::string_view install_folder);

} // namespace brisvane
