#include "engine/run_install.hpp"

#include "engine/extract_package.hpp"
#include "engine/failure_messages.hpp"
#include "engine/installed_product.hpp"
#include "engine/installer_log.hpp"
#include "engine/product_files.hpp"
#include "engine/register_startup.hpp"
#include "engine/save_settings.hpp"
#include "engine/validate_request.hpp"
#include "engine/windows_tools.hpp"
#include "win/file_system.hpp"
#include "win/named_mutex.hpp"
#include "win/text_conversion.hpp"

namespace brisvane {

InstallOutcome run_install(const InstallRequest& request, const InstallEnvironment& environment)
{
    if (StepResult failure = validate_request(request))
        return InstallOutcome::failed(std::move(failure->message));

    // Two setups at once would write the same package file and run two
    // Windows Installers: the second waits for nobody and changes nothing.
    auto lock = win::try_hold_named_mutex(environment.install_lock_name);
    if (const auto* error = std::get_if<win::OsError>(&lock))
        return InstallOutcome::failed(install_lock_message(*error));
    if (!std::get<std::optional<win::HeldMutex>>(lock))
        return InstallOutcome::failed(install_in_progress_message());

    // Before anything is written: the package would refuse a downgrade only
    // after its log and work folder exist, and only with a bare code.
    const std::wstring version = package_version();
    if (const auto newer = newer_installed_product(environment.upgrade_code, version))
        return InstallOutcome::failed(newer_version_message(win::to_utf8(newer->version), win::to_utf8(version)));
    // The same version again is a repair: missing or damaged files come back.
    const bool reinstall = version_installed(environment.upgrade_code, version);

    InstallerRun installer;
    std::string log_path;
    bool product_was_running = false;
    {
        // taskkill.exe runs while the package is written and checked: both
        // must be done before the Windows Installer starts.
        environment.entering("stop");
        StoppingProduct stopping = start_stopping_product(environment);
        product_was_running = stopping.found_running();

        // Held from writing until the Windows Installer has finished, so that
        // what it installs is what was checked; then the file is left as it is.
        environment.entering("extract");
        StepValue<ExtractedPackage> package = extract_package(environment);
        if (auto* failure = std::get_if<StepFailure>(&package))
            return InstallOutcome::failed(std::move(failure->message));
        const ExtractedPackage& held = std::get<ExtractedPackage>(package);

        environment.entering("log");
        const std::wstring work_folder = held.path.substr(0, held.path.find_last_of(L'\\'));
        StepValue<std::wstring> log = prepare_installer_log(work_folder);
        if (auto* failure = std::get_if<StepFailure>(&log))
            return InstallOutcome::failed(std::move(failure->message));

        environment.entering("wait");
        stopping.wait();

        environment.entering("install");
        StepValue<InstallerRun> run = run_windows_installer(environment, held.path, std::get<std::wstring>(log),
                                                            request.install_folder, reinstall);
        if (auto* failure = std::get_if<StepFailure>(&run))
            return InstallOutcome::failed(std::move(failure->message), std::move(failure->log_path));
        installer = std::get<InstallerRun>(run);
        log_path = win::to_utf8(std::get<std::wstring>(log));
    }

    // Where the product really is: Windows keeps an installed product in its
    // folder when the same version runs again, whatever folder was typed.
    // Success is believed only with the file there: a maintenance run that
    // changed nothing also ends with 0, and no Run entry may point at nothing.
    environment.entering("locate");
    const std::wstring executable = installed_product_executable(environment.upgrade_code)
                                        .value_or(typed_product_executable(request.install_folder));
    const win::OsResult<bool> present = win::is_file(executable);
    if (const auto* error = std::get_if<win::OsError>(&present))
        return InstallOutcome::failed(product_check_message(win::to_utf8(executable), *error), log_path);
    if (!std::get<bool>(present))
        return InstallOutcome::failed(product_missing_message(win::to_utf8(executable)), log_path);

    environment.entering("settings");
    if (StepResult failure = save_settings(request, environment.settings_key))
        return InstallOutcome::failed(std::move(failure->message));
    environment.entering("startup");
    if (StepResult failure = register_startup(request, executable, environment.run_key))
        return InstallOutcome::failed(std::move(failure->message));
    InstallOutcome outcome = InstallOutcome::succeeded(win::to_utf8(executable), installer.restart_required);
    outcome.product_was_running = product_was_running;
    return outcome;
}

InstallOutcome run_install(const InstallRequest& request)
{
    return run_install(request, system_install_environment());
}

} // namespace brisvane
