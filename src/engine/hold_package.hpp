#pragma once
#include <cstddef>
#include <span>
#include <string>

#include "engine/failure_messages.hpp"
#include "engine/step_result.hpp"
#include "engine/write_package.hpp"
#include "win/unique_handle.hpp"

namespace brisvane {

// The package on disk and what keeps it so. While this lives the file is open
// for reading and shared for reading only: no other program can write,
// replace, rename or delete it, nor rename the work folder, while the Windows
// Installer (which opens its package the same way) can read it.
struct ExtractedPackage {
    std::wstring path;
    win::UniqueFile work_folder;
    win::UniqueFile file;
};

// Takes hold of the written package and checks, through the held handle, that
// it is the very file that was written, directly in the held work folder, and
// that it holds `package` byte for byte. Between writing and holding, the file
// was closed, because the Windows Installer cannot open a package that a
// handle with write access keeps open; meanwhile its access list kept programs
// without elevation from writing it, and these checks find anything else.
StepValue<ExtractedPackage> hold_package(WrittenPackage written, std::span<const std::byte> package);

} // namespace brisvane
