#pragma once
#include <system_error>

#include "engine/install_environment.hpp"
#include "engine/install_outcome.hpp"
#include "engine/install_request.hpp"
#include "engine/outcome_channel.hpp"

namespace brisvane {

// Starts `run_install` on a new thread that is let go at once (never joined)
// and returns the receiving end of a fresh channel. Exactly one outcome
// arrives on it, as the worker's last act. If the system refuses the thread,
// the channel already holds a Failed outcome, so the window never waits for a
// worker that does not exist.
OutcomeReceiver start_install_worker(InstallRequest request);

// The same against a given environment.
OutcomeReceiver start_install_worker(InstallRequest request, InstallEnvironment environment);

// What the window shows when the worker's thread could not be created.
InstallOutcome worker_not_started(const std::system_error& error);

} // namespace brisvane
