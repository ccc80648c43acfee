#include "engine/validate_request.hpp"

namespace brisvane {

StepResult validate_request(const InstallRequest& request)
{
    const ClipboardLifetime& lifetime = request.lifetime;
    if (request.auto_clear_enabled && lifetime.days == 0 && lifetime.hours == 0 && lifetime.minutes == 0 &&
        lifetime.seconds == 0)
        return StepFailure{"Choose a clipboard lifetime of at least one second."};

    // The folder goes between double quotes on msiexec's command line, which
    // runs elevated. A quote in it would end the INSTALLFOLDER value early and
    // let the rest of the text become further options. No Windows folder name
    // can hold a quote, so refusing loses nothing.
    if (request.install_folder.find('"') != std::string::npos)
        return StepFailure{"The installation folder cannot contain a double quote (\")."};

    return std::nullopt;
}

} // namespace brisvane
