#pragma once
#include <string>

#include "engine/step_result.hpp"

namespace brisvane {

// Makes a fresh, empty log file "<work folder>\Brisvane-install.log" for the
// Windows Installer to write into and yields its path. Whatever had that name
// (last run's log, a file somebody planted, read-only or a link) is removed
// first, never written through, and the new file may be changed only by
// administrators and the system, so nobody can turn the elevated installer's
// writing elsewhere. The work folder must be held by the caller.
StepValue<std::wstring> prepare_installer_log(const std::wstring& work_folder);

} // namespace brisvane
