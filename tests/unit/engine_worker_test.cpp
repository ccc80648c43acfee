#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include <windows.h>

#include "engine/install_worker.hpp"
#include "win/running_processes.hpp"
#include "engine_test_support.hpp"

namespace brisvane {
namespace {

using test::ScopedEnvironmentVariable;
using test::ScratchFolder;
using test::ScratchKey;

// The step the worker entered last and when: a worker that never sends says
// where it stayed (a child process that never ended, a step that never
// returned) instead of only that it did not send.
class StepWatch {
public:
    void watch(InstallEnvironment& environment)
    {
        environment.before_step = [state = state_](std::string_view step) {
            const std::lock_guard lock(state->mutex);
            state->step = step;
            state->since = std::chrono::steady_clock::now();
        };
    }

    std::string where() const
    {
        const std::lock_guard lock(state_->mutex);
        if (state_->step.empty())
            return "the worker entered no step";
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() -
                                                                              state_->since);
        const win::OsResult<bool> child = win::process_running(L"stand_in_tool.exe");
        const bool* running = std::get_if<bool>(&child);
        return "the worker entered step '" + state_->step + "' " + std::to_string(seconds.count()) +
               " s ago; a stand-in tool " +
               (running == nullptr ? "may or may not be" : *running ? "is" : "is not") + " running";
    }

private:
    struct State {
        std::mutex mutex;
        std::string step;
        std::chrono::steady_clock::time_point since;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Polls as the window does, every few milliseconds rather than every frame;
// a poll that only yielded kept a whole core busy, which the worker and its
// child processes then missed on a loaded machine. The limit is far above
// what any of these installations takes; it only turns a worker that never
// sends into a failed test instead of a hang.
InstallOutcome wait_for_outcome(OutcomeReceiver& receiver, const StepWatch* steps = nullptr)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (std::chrono::steady_clock::now() < limit) {
        if (std::optional<InstallOutcome> outcome = receiver.try_receive())
            return *outcome;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return InstallOutcome::failed("<no outcome within two minutes: " +
                                  (steps != nullptr ? steps->where() : std::string("no steps watched")) + ">");
}

InstallRequest usual_request()
{
    InstallRequest request;
    request.install_folder = "C:\\Program Files\\Orlamede\\Brisvane";
    request.lifetime = {0, 0, 5, 0};
    return request;
}

TEST(InstallWorker, SendsTheOneOutcomeOfARefusedRequest)
{
    InstallRequest request = usual_request();
    request.lifetime = {0, 0, 0, 0};
    OutcomeReceiver receiver = start_install_worker(request);
    EXPECT_EQ(wait_for_outcome(receiver),
              InstallOutcome::failed("Choose a clipboard lifetime of at least one second."));
    EXPECT_EQ(receiver.try_receive(), std::nullopt);
}

TEST(InstallWorker, RunsTheWholeInstallationOnItsOwnThread)
{
    test::StandInInstallation stand_in(L"Worker", 100);
    StepWatch steps;
    steps.watch(stand_in.environment);
    InstallRequest request = usual_request();
    request.install_folder = stand_in.install_folder();
    OutcomeReceiver receiver = start_install_worker(request, stand_in.environment);
    EXPECT_EQ(test::message_of(wait_for_outcome(receiver, &steps)), "<succeeded>");
    EXPECT_TRUE(test::read_value(stand_in.keys.child(L"Run"), L"Brisvane"));
}

TEST(InstallWorker, FailuresArriveAsOutcomes)
{
    const ScratchFolder temp(L"worker");
    const ScratchKey keys(L"Worker");
    const std::vector<std::byte> package = test::sample_package(100);
    const ScopedEnvironmentVariable exit_code(L"BRISVANE_STAND_IN_EXIT_CODE", L"1");
    OutcomeReceiver receiver = start_install_worker(usual_request(), test::stand_in_environment(temp, keys, package));
    EXPECT_EQ(test::message_of(wait_for_outcome(receiver)), "Windows Installer returned code 1.");
}

// The window may let go of its end (it closed); the worker still completes
// every step and ends quietly. The Run entry is its last write.
TEST(InstallWorker, CompletesWhenNobodyListensAnyMore)
{
    const test::StandInInstallation stand_in(L"Worker", 100);
    InstallRequest request = usual_request();
    request.install_folder = stand_in.install_folder();
    { OutcomeReceiver dropped = start_install_worker(request, stand_in.environment); }
    const std::wstring run_key = stand_in.keys.child(L"Run");
    for (int i = 0; i < 3000 && !test::read_value(run_key, L"Brisvane"); ++i)
        Sleep(10);
    ASSERT_TRUE(test::read_value(run_key, L"Brisvane")) << "no Run entry within 30 s";
    EXPECT_EQ(test::read_value(stand_in.keys.child(L"Settings"), L"Minutes"), test::dword_value(5));
}

TEST(InstallWorker, RefusedThreadBecomesAFailedOutcome)
{
    const std::system_error refused(std::make_error_code(std::errc::resource_unavailable_try_again));
    const InstallOutcome outcome = worker_not_started(refused);
    ASSERT_TRUE(outcome.is_failed());
    EXPECT_EQ(outcome.message, std::string("Could not start the installation: the system refused to create a thread (") +
                                   refused.what() + ").");
}

TEST(InstallWorker, AnExceptionInAnyStepBecomesAFailedOutcome)
{
    for (const char* failing_step : {"extract", "stop", "install", "locate", "settings", "startup"}) {
        SCOPED_TRACE(failing_step);
        test::StandInInstallation stand_in(L"Worker", 100);
        stand_in.environment.before_step = [failing_step](std::string_view step) {
            if (step == failing_step)
                throw std::runtime_error("the disk went away");
        };
        InstallRequest request = usual_request();
        request.install_folder = stand_in.install_folder();
        OutcomeReceiver receiver = start_install_worker(request, stand_in.environment);
        EXPECT_EQ(wait_for_outcome(receiver),
                  InstallOutcome::failed("Setup met an unexpected error and stopped: the disk went away. Parts of the "
                                         "installation may already be done; run Setup again to complete it."));
    }
}

} // namespace
} // namespace brisvane
