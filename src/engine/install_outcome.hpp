#pragma once
#include <string>
#include <utility>

namespace brisvane {

// The worker's one result: Succeeded, or Failed with a message for the user.
struct InstallOutcome {
    enum class Kind { Succeeded, Failed };

    Kind kind = Kind::Succeeded;
    std::string message;          // Failed: what went wrong, in words for the user
    std::string product_path;     // Succeeded: brisvane.exe where the Windows Installer put it (UTF-8)
    bool restart_required = false; // Succeeded: Windows must restart to finish (3010)
    std::string log_path;         // the Windows Installer's log, once it was started (UTF-8)
    // Succeeded: a copy of the product was running and Setup ended it before
    // the Windows Installer ran; the window starts it again as it closes.
    bool product_was_running = false;

    static InstallOutcome succeeded(std::string product_path = {}, bool restart_required = false)
    {
        InstallOutcome outcome;
        outcome.product_path = std::move(product_path);
        outcome.restart_required = restart_required;
        return outcome;
    }
    static InstallOutcome failed(std::string message, std::string log_path = {})
    {
        InstallOutcome outcome;
        outcome.kind = Kind::Failed;
        outcome.message = std::move(message);
        outcome.log_path = std::move(log_path);
        return outcome;
    }

    bool is_succeeded() const { return kind == Kind::Succeeded; }
    bool is_failed() const { return kind == Kind::Failed; }
    bool operator==(const InstallOutcome&) const = default;
};

} // namespace brisvane
