#include "core/counts.hpp"

#include <algorithm>
#include <cmath>

namespace brisvane {

std::optional<std::uint32_t> typed_count(std::string_view text, std::uint32_t largest)
{
    if (text.empty())
        return std::nullopt;
    std::uint64_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Past the range already: more digits only make it larger.
        number = std::min<std::uint64_t>(number * 10 + static_cast<std::uint64_t>(c - '0'), largest + 1ull);
    }
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(number, largest));
}

std::uint32_t stepped_count(std::uint32_t value, std::int64_t steps, std::uint32_t largest)
{
    const std::int64_t moved = std::clamp<std::int64_t>(static_cast<std::int64_t>(value) + steps, 0, largest);
    return static_cast<std::uint32_t>(moved);
}

std::uint32_t dragged_count(std::uint32_t start, double points, double points_per_unit, std::uint32_t largest)
{
    // Toward zero: a unit counts once its whole travel is done, either way.
    const double units = std::trunc(points / points_per_unit);
    if (std::isnan(units))
        return stepped_count(start, 0, largest);
    const double limited = std::clamp(units, -static_cast<double>(largest) - 1, static_cast<double>(largest) + 1);
    return stepped_count(start, static_cast<std::int64_t>(limited), largest);
}

} // namespace brisvane
