#pragma once
#include "engine/hold_package.hpp"
#include "engine/install_environment.hpp"
#include "engine/step_result.hpp"

namespace brisvane {

// Writes the package into "<temp>\Brisvane-Setup-<build>\Brisvane.msi", takes
// hold of it and checks it against the embedded one. Keep the result alive
// until the Windows Installer has finished: until then nobody can change the
// file. The file and folder stay after the run, whatever happens.
StepValue<ExtractedPackage> extract_package(const InstallEnvironment& environment);

} // namespace brisvane
