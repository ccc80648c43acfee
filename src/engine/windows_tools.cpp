#include "engine/windows_tools.hpp"

#include "engine/command_lines.hpp"
#include "engine/failure_messages.hpp"
#include "win/child_process.hpp"
#include "win/running_processes.hpp"
#include "win/text_conversion.hpp"

namespace brisvane {
namespace {

constexpr std::uint32_t success_restart_required = 3010; // ERROR_SUCCESS_REBOOT_REQUIRED
constexpr std::uint32_t success_restart_started = 1641;  // ERROR_SUCCESS_REBOOT_INITIATED

} // namespace

StoppingProduct start_stopping_product(const InstallEnvironment& environment)
{
    const auto* program = std::get_if<std::wstring>(&environment.taskkill_program);
    if (!program)
        return {};
    try {
        // Nothing to end: spare the process start. Should the check itself
        // fail, taskkill.exe runs as ever.
        bool found_running = false;
        if (!environment.running_product_image.empty()) {
            const win::OsResult<bool> running = win::process_running(environment.running_product_image);
            if (const bool* found = std::get_if<bool>(&running); found && !*found)
                return {};
            found_running = std::holds_alternative<bool>(running);
        }
        win::OsResult<win::RunningProcess> started = win::start_without_window(*program, taskkill_command_line());
        if (auto* taskkill = std::get_if<win::RunningProcess>(&started))
            return StoppingProduct(std::move(*taskkill), found_running);
    } catch (...) {
        // Out of memory for a command line: the installation goes on, as when taskkill fails.
    }
    return {};
}

void StoppingProduct::wait()
{
    if (taskkill_) {
        (void)taskkill_->wait();
        taskkill_.reset();
    }
}

StepValue<InstallerRun> run_windows_installer(const InstallEnvironment& environment, std::wstring_view package_path,
                                              std::wstring_view log_path, std::string_view install_folder,
                                              bool reinstall)
{
    if (const auto* error = std::get_if<win::OsError>(&environment.msiexec_program))
        return StepFailure{installer_start_message(*error)};

    const std::wstring command_line = msiexec_command_line(package_path, log_path, win::to_utf16(install_folder), reinstall);
    const win::OsResult<std::uint32_t> run =
        win::run_and_wait(std::get<std::wstring>(environment.msiexec_program), command_line);
    if (const auto* error = std::get_if<win::OsError>(&run))
        return StepFailure{installer_start_message(*error)};

    switch (const std::uint32_t exit_code = std::get<std::uint32_t>(run)) {
    case 0:
        return InstallerRun{};
    case success_restart_required:
    case success_restart_started:
        return InstallerRun{.restart_required = true};
    default:
        return StepFailure{installer_exit_message(exit_code), win::to_utf8(log_path)};
    }
}

} // namespace brisvane
