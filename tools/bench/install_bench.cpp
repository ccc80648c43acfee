// Times the setup's whole installation (run_install: the checks, ending the
// product, writing the package, msiexec, settings, Run entry) against a bare
// `msiexec /i … /qn` of the same package into the same folder, removing the
// product after each run. Also timed, each on its own: msiexec with the
// setup's verbose log, msiexec as run_install runs it (its own protected log,
// the package and folder held), the search for a running product, and
// taskkill.exe. Prints "variant_ms <name> <median>" for each, then
// "step_ms <step> <median>" for each part of run_install: from its start to
// the first step ("checks": the request, the lock, a newer version), and from
// each step to the next (the last to the end).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/path_join.hpp"
#include "engine/extract_package.hpp"
#include "engine/install_environment.hpp"
#include "engine/installer_log.hpp"
#include "engine/product_files.hpp"
#include "engine/run_install.hpp"
#include "win/child_process.hpp"
#include "win/held_files.hpp"
#include "win/running_processes.hpp"
#include "win/system_folders.hpp"
#include "win/text_conversion.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const wchar_t* folder = L"C:\\Bench Folder\\Brisvane";

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::wstring system_program(std::wstring_view name)
{
    return brisvane::join_path(std::wstring_view(std::get<std::wstring>(brisvane::win::system_directory())), name);
}

std::uint32_t run_msiexec(const std::wstring& arguments)
{
    const auto result = brisvane::win::run_and_wait(system_program(L"msiexec.exe"), L"\"msiexec.exe\" " + arguments);
    const auto* code = std::get_if<std::uint32_t>(&result);
    return code ? *code : 0xFFFFFFFF;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    brisvane::InstallRequest request;
    request.install_folder = brisvane::win::to_utf8(folder);
    request.start_with_windows = false;

    const std::wstring package = brisvane::join_path(
        std::wstring_view(brisvane::work_folder_in(std::get<std::wstring>(brisvane::win::temp_folder()))),
        brisvane::PACKAGE_FILE_NAME);
    const std::wstring remove = L"/x \"" + package + L"\" /qn INSTALLFOLDER=\"" + folder + L"\"";

    // Where run_install spends its time, step by step.
    std::vector<std::pair<std::string, Clock::time_point>> marks;
    brisvane::InstallEnvironment environment = brisvane::system_install_environment();
    environment.before_step = [&](std::string_view step) { marks.emplace_back(std::string(step), Clock::now()); };
    std::vector<std::string> step_names;
    std::vector<std::vector<double>> step_times;

    const std::wstring work_folder = package.substr(0, package.find_last_of(L'\\'));
    // The bare runs need the package from the start, whichever variant comes first.
    if (!std::holds_alternative<brisvane::ExtractedPackage>(brisvane::extract_package(environment))) {
        std::fprintf(stderr, "the package could not be written\n");
        return 1;
    }
    const auto msiexec_into_folder = [&](const std::wstring& options) {
        return run_msiexec(L"/i \"" + package + L"\" /qn /norestart " + options + L"INSTALLFOLDER=\"" + folder + L"\"");
    };
    struct Variant {
        const char* name;
        std::function<bool()> run; // false: it failed, and the benchmark ends
        bool removes = true;       // the product is removed after it
    };
    std::vector<Variant> variants = {
        {"setup", [&] {
             marks.clear();
             marks.emplace_back("checks", Clock::now());
             const brisvane::InstallOutcome outcome = brisvane::run_install(request, environment);
             const auto end = Clock::now();
             for (std::size_t m = 0; m < marks.size(); ++m) {
                 const auto until = m + 1 < marks.size() ? marks[m + 1].second : end;
                 if (step_names.size() <= m) {
                     step_names.push_back(marks[m].first);
                     step_times.emplace_back();
                 }
                 step_times[m].push_back(std::chrono::duration<double, std::milli>(until - marks[m].second).count());
             }
             if (!outcome.is_succeeded())
                 std::fprintf(stderr, "run_install failed: %s\n", outcome.message.c_str());
             return outcome.is_succeeded();
         }},
        {"bare", [&] { return msiexec_into_folder(L"") == 0; }},
        // With the verbose log the setup asks for: what the log alone costs.
        {"logged", [&] { return msiexec_into_folder(L"/l*v \"" + package + L".log\" ") == 0; }},
        // With the setup's own log file (made beforehand, protected) and the
        // package and its folder held, as run_install runs it.
        {"held", [&] {
             const auto held_folder = brisvane::win::open_folder_to_hold(work_folder);
             const auto held_file = brisvane::win::open_file_to_hold(package);
             const auto log = brisvane::prepare_installer_log(work_folder);
             if (!std::holds_alternative<std::wstring>(log))
                 return false;
             return msiexec_into_folder(L"/l*v \"" + std::get<std::wstring>(log) + L"\" ") == 0;
         }},
        // What run_install spends looking for a running product.
        {"check", [&] { return std::holds_alternative<bool>(brisvane::win::process_running(L"brisvane.exe")); }, false},
        // What ending a running product costs: the one process the setup
        // starts besides msiexec.
        {"taskkill", [&] {
             brisvane::win::run_and_wait(system_program(L"taskkill.exe"), L"\"taskkill.exe\" /IM brisvane.exe /F /T");
             return true;
         }, false},
    };
    // Each run takes the variants in another order, so that none always comes
    // first or always follows the same one (a process that has just ended,
    // say): the same orders every time the benchmark runs.
    std::vector<std::vector<double>> times(variants.size());
    std::vector<std::size_t> order(variants.size());
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 shuffling(1);
    for (int i = 0; i < runs; ++i) {
        std::shuffle(order.begin(), order.end(), shuffling);
        for (const std::size_t v : order) {
            const Variant& variant = variants[v];
            const auto start = Clock::now();
            if (!variant.run())
                return 1;
            times[v].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            if (variant.removes)
                run_msiexec(remove);
        }
    }
    for (std::size_t v = 0; v < variants.size(); ++v)
        std::printf("variant_ms %s %.1f\n", variants[v].name, median(times[v]));
    for (std::size_t m = 0; m < step_names.size(); ++m)
        std::printf("step_ms %s %.1f\n", step_names[m].c_str(), median(step_times[m]));
    return 0;
}
