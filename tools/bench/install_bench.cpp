// Times the setup's whole installation (run_install: extraction, taskkill,
// msiexec, settings, Run entry) against a bare `msiexec /i … /qn` of the same
// package into the same folder, removing the product after each run.
// Prints "install_ms <run_install median> <bare msiexec median> <taskkill alone median>
// <bare msiexec with a verbose log median>",
// then "step_ms <step> <median>" for each part of run_install: from its start
// to the first step ("checks": the request, the lock, a newer version), and
// from each step to the next (the last to the end).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/path_join.hpp"
#include "engine/install_environment.hpp"
#include "engine/product_files.hpp"
#include "engine/run_install.hpp"
#include "win/child_process.hpp"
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

    std::vector<double> setup, bare, logged, taskkill;
    for (int i = 0; i < runs; ++i) {
        marks.clear();
        auto start = Clock::now();
        marks.emplace_back("checks", start);
        const brisvane::InstallOutcome outcome = brisvane::run_install(request, environment);
        const auto end = Clock::now();
        setup.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        for (std::size_t m = 0; m < marks.size(); ++m) {
            const auto until = m + 1 < marks.size() ? marks[m + 1].second : end;
            if (step_names.size() <= m) {
                step_names.push_back(marks[m].first);
                step_times.emplace_back();
            }
            step_times[m].push_back(std::chrono::duration<double, std::milli>(until - marks[m].second).count());
        }
        if (!outcome.is_succeeded()) {
            std::fprintf(stderr, "run_install failed: %s\n", outcome.message.c_str());
            return 1;
        }
        run_msiexec(remove);

        start = Clock::now();
        const std::uint32_t code =
            run_msiexec(L"/i \"" + package + L"\" /qn /norestart INSTALLFOLDER=\"" + folder + L"\"");
        bare.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (code != 0) {
            std::fprintf(stderr, "msiexec returned %u\n", code);
            return 1;
        }
        run_msiexec(remove);

        // The same with the verbose log the setup asks for: what the log alone costs.
        start = Clock::now();
        run_msiexec(L"/i \"" + package + L"\" /qn /norestart /l*v \"" + package + L".log\" INSTALLFOLDER=\"" +
                    folder + L"\"");
        logged.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        run_msiexec(remove);

        // The one step the setup adds that starts a process of its own.
        start = Clock::now();
        brisvane::win::run_and_wait(system_program(L"taskkill.exe"), L"\"taskkill.exe\" /IM brisvane.exe /F /T");
        taskkill.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::printf("install_ms %.1f %.1f %.1f %.1f\n", median(setup), median(bare), median(taskkill), median(logged));
    for (std::size_t m = 0; m < step_names.size(); ++m)
        std::printf("step_ms %s %.1f\n", step_names[m].c_str(), median(step_times[m]));
    return 0;
}
