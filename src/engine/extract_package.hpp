#pragma once
#include <string>

#include "engine/install_environment.hpp"
#include "engine/step_result.hpp"

namespace brisvane {

// Writes the package into "<temp>\Brisvane-Setup-<build>\Brisvane.msi" and
// yields that path. The file and folder stay after the run, whatever happens.
StepValue<std::wstring> extract_package(const InstallEnvironment& environment);

} // namespace brisvane
