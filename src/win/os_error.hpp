#pragma once
#include <cstdint>
#include <optional>
#include <variant>

namespace brisvane::win {

// A Windows error code as a registry call returns it or GetLastError reports it.
// Kept as a value so each caller decides how to word it for the user.
struct OsError {
    std::uint32_t code = 0;

    bool operator==(const OsError&) const = default;
};

// A value, or the error that prevented it.
template <class T>
using OsResult = std::variant<T, OsError>;

// Empty on success.
using OsStatus = std::optional<OsError>;

} // namespace brisvane::win
