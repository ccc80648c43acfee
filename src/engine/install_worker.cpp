#include "engine/install_worker.hpp"

#include <optional>
#include <thread>
#include <utility>

#include "engine/failure_messages.hpp"
#include "engine/run_install.hpp"

namespace brisvane {
namespace {

// An exception from any step (memory running out, a library's error) ends
// the run as a Failed outcome like any other failure: the window must learn
// of it, and the process must not end under the user's eyes.
InstallOutcome run_install_reporting_exceptions(const InstallRequest& request,
                                                const std::optional<InstallEnvironment>& environment)
{
    try {
        return environment ? run_install(request, *environment) : run_install(request);
    } catch (const std::exception& error) {
        return InstallOutcome::failed(unexpected_error_message(error.what()));
    } catch (...) {
        return InstallOutcome::failed(unexpected_error_message({}));
    }
}

// `environment` empty: take the real system's, on the worker thread, so the
// window's thread does not even make those few system calls.
OutcomeReceiver start_worker(InstallRequest request, std::optional<InstallEnvironment> environment)
{
    auto [sender, receiver] = make_outcome_channel();
    try {
        std::thread worker([request = std::move(request), environment = std::move(environment),
                            sender = std::move(sender)]() mutable {
            const InstallOutcome outcome = run_install_reporting_exceptions(request, environment);
            // The send is the worker's last act; the sending end goes with the thread.
            sender.send(outcome);
        });
        worker.detach();
    } catch (const std::system_error& error) {
        // The lambda, and the sender in it, are gone with the failed thread;
        // a fresh channel carries the failure instead.
        auto [failure_sender, failure_receiver] = make_outcome_channel();
        failure_sender.send(worker_not_started(error));
        return std::move(failure_receiver);
    }
    return std::move(receiver);
}

} // namespace

InstallOutcome worker_not_started(const std::system_error& error)
{
    return InstallOutcome::failed(thread_refused_message(error.what()));
}

OutcomeReceiver start_install_worker(InstallRequest request)
{
    return start_worker(std::move(request), std::nullopt);
}

OutcomeReceiver start_install_worker(InstallRequest request, InstallEnvironment environment)
{
    return start_worker(std::move(request), std::move(environment));
}

} // namespace brisvane
