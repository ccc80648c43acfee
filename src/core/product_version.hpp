#pragma once
#include <string_view>

namespace brisvane {

// Compares two Windows Installer versions "major.minor.build[.revision]"
// field by field as numbers ("1.0.10" is newer than "1.0.9"); a missing field
// counts as 0. Negative, zero or positive as `a` is older, equal or newer.
int compare_versions(std::string_view a, std::string_view b);

} // namespace brisvane
