#pragma once
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include "engine/install_environment.hpp"
#include "engine/step_result.hpp"
#include "win/child_process.hpp"

namespace brisvane {

// Ending the product on a thread of its own: looking for a running copy and,
// when there is one, taskkill.exe against it. Started, not yet waited for.
class StoppingProduct {
public:
    explicit StoppingProduct(std::future<void> done) : done_(std::move(done)) {}
    StoppingProduct(StoppingProduct&&) = default;
    StoppingProduct& operator=(StoppingProduct&&) = delete;
    // A run that ends early still waits: nothing of it outlives its outcome.
    ~StoppingProduct() { wait(); }
    // Waits until the product is ended, or was found not running. Whatever
    // happened, the installation goes on: usually no copy is running at all.
    void wait();

private:
    std::future<void> done_;
};

// Starts ending the product, so that it happens while the package is
// written; the Windows Installer must not start before it is done. Without
// a thread to spare, it is done here and now.
StoppingProduct start_stopping_product(const InstallEnvironment& environment);

// How a Windows Installer run that counts as success ended.
struct InstallerRun {
    bool restart_required = false; // 3010, or 1641 should Windows restart anyway
};

// Runs msiexec.exe silently with a verbose log and waits for it without a
// time limit. 0 is success; so is 3010, where the product is installed and
// Windows must restart to finish, and 1641 (which /norestart rules out).
StepValue<InstallerRun> run_windows_installer(const InstallEnvironment& environment, std::wstring_view package_path,
                                              std::wstring_view log_path, std::string_view install_folder);

} // namespace brisvane
