#include "engine/extract_package.hpp"

#include "engine/write_package.hpp"

namespace brisvane {

StepValue<ExtractedPackage> extract_package(const InstallEnvironment& environment)
{
    StepValue<WrittenPackage> written = write_package(environment);
    if (auto* failure = std::get_if<StepFailure>(&written))
        return std::move(*failure);
    environment.entering("hold");
    return hold_package(std::move(std::get<WrittenPackage>(written)), environment.package);
}

} // namespace brisvane
