#pragma once
#include "engine/step_result.hpp"
#include "engine/install_request.hpp"

namespace brisvane {

// Refuses a request that must not reach the system, before anything is
// written or started.
StepResult validate_request(const InstallRequest& request);

} // namespace brisvane
