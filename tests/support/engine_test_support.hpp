#pragma once
// Real stand-ins for the engine tests: scratch folders and registry keys that
// are removed again, the stand-in tool program, and readers for what the
// engine left behind. Nothing here fakes the system.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <windows.h>

#include "engine/install_environment.hpp"
#include "engine/install_outcome.hpp"
#include "engine/step_result.hpp"
#include "engine/windows_tools.hpp"

namespace brisvane {

// Readable gtest output for outcomes.
void PrintTo(const InstallOutcome& outcome, std::ostream* out);
void PrintTo(const StepFailure& failure, std::ostream* out);

namespace test {

// "<succeeded>" for success, else the message: one string to compare.
std::string message_of(const InstallOutcome& outcome);
std::string message_of(const StepResult& result);
std::string message_of(const StepValue<InstallerRun>& result); // "<succeeded[, restart required]>" or the message

// The folder holding unit_tests.exe and the helper programs built beside it.
std::wstring test_program_folder();
std::wstring stand_in_tool_path();

// A fresh, empty folder below the temporary folder, removed with everything
// in it at the end of the test.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::wstring& name);
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
};

// HKEY_CURRENT_USER\Software\BrisvaneTests\<name>, deleted with all below it
// before and after the test.
class ScratchKey {
public:
    explicit ScratchKey(const std::wstring& name);
    ScratchKey(const ScratchKey&) = delete;
    ScratchKey& operator=(const ScratchKey&) = delete;
    ~ScratchKey();

    // The path below HKEY_CURRENT_USER.
    const std::wstring& path() const { return path_; }
    std::wstring child(const std::wstring& name) const { return path_ + L"\\" + name; }

private:
    std::wstring path_;
};

// Sets an environment variable of this process (children inherit it) and
// puts back the earlier state at the end.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(const wchar_t* name, const std::wstring& value);
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;
    ~ScopedEnvironmentVariable();

private:
    std::wstring name_;
    std::optional<std::wstring> previous_;
};

struct RegistryValue {
    DWORD type = REG_NONE;
    std::vector<std::byte> bytes;

    bool operator==(const RegistryValue&) const = default;
};
void PrintTo(const RegistryValue& value, std::ostream* out);

// Reads a value below HKEY_CURRENT_USER as raw type and bytes.
std::optional<RegistryValue> read_value(const std::wstring& key, const std::wstring& name);
void write_string_value(const std::wstring& key, const std::wstring& name, const std::wstring& text);
std::vector<std::wstring> value_names(const std::wstring& key);
bool key_exists(const std::wstring& key);

// Creates the key below HKEY_CURRENT_USER with access rights that refuse
// everyone the writing of values and the creation of subkeys (reading and
// deleting stay allowed, so the test can clean up).
void create_write_protected_key(const std::wstring& key);

// The registry's own encodings, spelled out byte by byte.
RegistryValue dword_value(std::uint32_t value);
RegistryValue string_value(const std::wstring& text);

std::string to_utf8(const std::wstring& text);
std::string read_file(const std::wstring& path);
// Whether the file at `path` holds these bytes and nothing else.
bool holds_exactly(const std::wstring& path, const std::vector<std::byte>& bytes);
void write_file(const std::wstring& path, const std::string& content);
bool folder_exists(const std::wstring& path);
bool file_exists(const std::wstring& path);

// Bytes that stand for the package: extraction never looks inside.
std::vector<std::byte> sample_package(std::size_t size);

// Everything in a scratch folder and scratch keys, both tools replaced by the
// stand-in tool: the steps run for real without touching the machine's state.
InstallEnvironment stand_in_environment(const ScratchFolder& temp, const ScratchKey& keys,
                                        const std::vector<std::byte>& package);

// The whole installation against real stand-ins: a scratch temporary folder
// and scratch keys, the stand-in tool for both Windows tools, recording every
// command line it is started with in `record`. Tests set how it exits through
// BRISVANE_STAND_IN_EXIT_CODE. As msiexec.exe it puts an empty brisvane.exe
// into the INSTALLFOLDER it is given (install_folder() lies in the scratch
// folder); a test that wants it to install nothing resets install_variable.
class StandInInstallation {
public:
    StandInInstallation(const std::wstring& name, std::size_t package_size);

    ScratchFolder temp;
    ScratchKey keys;
    std::vector<std::byte> package;
    InstallEnvironment environment;
    std::wstring record;
    ScopedEnvironmentVariable record_variable;
    std::optional<ScopedEnvironmentVariable> install_variable;

    // "<scratch>\Programs\Brisvane", UTF-8, and brisvane.exe in it.
    std::string install_folder() const;
    std::string installed_executable() const;

    std::wstring work_folder() const;
    std::wstring package_path() const;
    std::wstring log_path() const;
    // Whether the stand-in was started as msiexec.exe (taskkill.exe may
    // already run while the package is still being written).
    bool installer_started() const;
};

} // namespace test
} // namespace brisvane
