#pragma once
#include <string>
#include <utility>

namespace brisvane {

// The worker's one result: Succeeded, or Failed with a message for the user.
struct InstallOutcome {
    enum class Kind { Succeeded, Failed };

    Kind kind = Kind::Succeeded;
    std::string message;

    static InstallOutcome succeeded() { return {Kind::Succeeded, {}}; }
    static InstallOutcome failed(std::string message) { return {Kind::Failed, std::move(message)}; }

    bool is_succeeded() const { return kind == Kind::Succeeded; }
    bool is_failed() const { return kind == Kind::Failed; }
    bool operator==(const InstallOutcome&) const = default;
};

} // namespace brisvane
