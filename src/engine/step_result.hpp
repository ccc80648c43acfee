#pragma once
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace brisvane {

// Why a step ended the run: the message the Failed outcome will carry.
struct StepFailure {
    explicit StepFailure(std::string message, std::string log_path = {})
        : message(std::move(message)), log_path(std::move(log_path))
    {
    }

    std::string message;
    std::string log_path; // the Windows Installer's log, when it ran and failed (UTF-8)

    bool operator==(const StepFailure&) const = default;
};

// What one step yields: nothing when it went well, else its failure.
using StepResult = std::optional<StepFailure>;

// A step that hands a value on to the next one, or its failure.
template <class T>
using StepValue = std::variant<T, StepFailure>;

} // namespace brisvane
