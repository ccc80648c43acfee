#pragma once
#include <string>

#include "engine/install_environment.hpp"
#include "engine/step_result.hpp"
#include "win/file_facts.hpp"
#include "win/unique_handle.hpp"

namespace brisvane {

// The package file as it was just written and closed, and the work folder,
// still held so that it cannot be renamed away under the file.
struct WrittenPackage {
    std::wstring path;
    win::UniqueFile work_folder;
    win::FileIdentity identity; // of the file that was written
};

// Writes the package as a new file "<temp>\Brisvane-Setup-<build>\Brisvane.msi".
// Whatever had that name before (an older package, a file somebody planted,
// read-only or a link) is removed first, never written into; a real folder of
// that name ends the run. The work folder must be a real folder, not a link.
StepValue<WrittenPackage> write_package(const InstallEnvironment& environment);

} // namespace brisvane
