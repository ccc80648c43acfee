#include "core/product_version.hpp"

#include <cstdint>

namespace brisvane {
namespace {

// The next field's value, consuming it and its dot.
std::uint64_t next_field(std::string_view& text)
{
    std::uint64_t value = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != '.'; ++i)
        if (text[i] >= '0' && text[i] <= '9' && value < 1'000'000'000)
            value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
    text.remove_prefix(i < text.size() ? i + 1 : i);
    return value;
}

} // namespace

int compare_versions(std::string_view a, std::string_view b)
{
    while (!a.empty() || !b.empty()) {
        const std::uint64_t left = next_field(a);
        const std::uint64_t right = next_field(b);
        if (left != right)
            return left < right ? -1 : 1;
    }
    return 0;
}

} // namespace brisvane
