#include "engine/run_install.hpp"

#include "engine/extract_package.hpp"
#include "engine/register_startup.hpp"
#include "engine/save_settings.hpp"
#include "engine/validate_request.hpp"
#include "engine/windows_tools.hpp"

namespace brisvane {

InstallOutcome run_install(const InstallRequest& request, const InstallEnvironment& environment)
{
    if (StepResult failure = validate_request(request))
        return InstallOutcome::failed(std::move(failure->message));

    {
        // Held from writing until the Windows Installer has finished, so that
        // what it installs is what was checked; then the file is left as it is.
        StepValue<ExtractedPackage> package = extract_package(environment);
        if (auto* failure = std::get_if<StepFailure>(&package))
            return InstallOutcome::failed(std::move(failure->message));
        const ExtractedPackage& held = std::get<ExtractedPackage>(package);

        stop_running_product(environment);

        if (StepResult failure = run_windows_installer(environment, held.path, request.install_folder))
            return InstallOutcome::failed(std::move(failure->message));
    }
    if (StepResult failure = save_settings(request, environment.settings_key))
        return InstallOutcome::failed(std::move(failure->message));
    if (StepResult failure = register_startup(request, environment.run_key))
        return InstallOutcome::failed(std::move(failure->message));
    return InstallOutcome::succeeded();
}

InstallOutcome run_install(const InstallRequest& request)
{
    return run_install(request, system_install_environment());
}

} // namespace brisvane
