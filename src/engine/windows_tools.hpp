#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/install_environment.hpp"
#include "engine/step_result.hpp"
#include "win/child_process.hpp"

namespace brisvane {

// Ending the product: taskkill.exe against a running copy, started and not
// yet waited for, so that it runs while the package is written.
class StoppingProduct {
public:
    StoppingProduct() = default;
    StoppingProduct(win::RunningProcess taskkill, bool found_running)
        : taskkill_(std::move(taskkill)), found_running_(found_running)
    {
    }
    StoppingProduct(StoppingProduct&&) = default;
    StoppingProduct& operator=(StoppingProduct&&) = delete;
    // A run that ends early still waits: nothing of it outlives its outcome.
    ~StoppingProduct() { wait(); }
    // Waits until taskkill.exe has ended, if it was started. Whatever
    // happened, the installation goes on: usually no copy is running at all.
    void wait();
    // A copy of the product was seen running, and taskkill.exe started against it.
    bool found_running() const { return found_running_; }

private:
    std::optional<win::RunningProcess> taskkill_;
    bool found_running_ = false;
};

// Looks for a running copy of the product and, when there is one (or the
// search fails), starts taskkill.exe against it without waiting: the Windows
// Installer must not start before StoppingProduct::wait. No copy running, no
// process start. No thread either: under Wine a thread of its own made the
// whole installation slower than the check and taskkill.exe together.
StoppingProduct start_stopping_product(const InstallEnvironment& environment);

// How a Windows Installer run that counts as success ended.
struct InstallerRun {
    bool restart_required = false; // 3010, or 1641 should Windows restart anyway
};

// Runs msiexec.exe silently with a verbose log and waits for it without a
// time limit. 0 is success; so is 3010, where the product is installed and
// Windows must restart to finish, and 1641 (which /norestart rules out).
// `reinstall`: the same version is installed, and this run repairs it.
StepValue<InstallerRun> run_windows_installer(const InstallEnvironment& environment, std::wstring_view package_path,
                                              std::wstring_view log_path, std::string_view install_folder,
                                              bool reinstall = false);

} // namespace brisvane
