#pragma once
#include "engine/install_environment.hpp"
#include "engine/install_outcome.hpp"
#include "engine/install_request.hpp"

namespace brisvane {

// The whole installation: validate, write out the package, end a running
// product, run the Windows Installer, save the settings, register startup.
// The package file is guarded against other programs from its writing until
// the Windows Installer has finished.
// Stops at the first failure and rolls nothing back. Blocks for as long as the
// child processes run, so it must never run on the window's thread.
InstallOutcome run_install(const InstallRequest& request, const InstallEnvironment& environment);

// The same against the real system.
InstallOutcome run_install(const InstallRequest& request);

} // namespace brisvane
