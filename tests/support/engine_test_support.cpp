#include "engine_test_support.hpp"

#include <cstring>
#include <cwchar>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <sddl.h>

#include "core/path_join.hpp"
#include "win/registry_key.hpp"
#include "win/system_folders.hpp"
#include "win/text_conversion.hpp"

namespace brisvane {

// Stands in brisvane rather than in test because gtest finds PrintTo by argument-dependent lookup,
// in the namespace of the printed type.
void PrintTo(const InstallOutcome& outcome, std::ostream* out)
{
    if (outcome.is_succeeded())
        *out << "Succeeded{\"" << outcome.product_path << "\"" << (outcome.restart_required ? ", restart" : "") << "}";
    else
        *out << "Failed{\"" << outcome.message << "\"" << (outcome.log_path.empty() ? "" : ", log " + outcome.log_path)
             << "}";
}

void PrintTo(const StepFailure& failure, std::ostream* out)
{
    *out << "StepFailure{\"" << failure.message << "\"}";
}

namespace test {

std::string message_of(const InstallOutcome& outcome)
{
    return outcome.is_succeeded() ? "<succeeded>" : outcome.message;
}

std::string message_of(const StepValue<InstallerRun>& result)
{
    // The variant holds either the failure or the run, so once the failure is ruled out the
    // std::get below cannot throw.
    if (const auto* failure = std::get_if<StepFailure>(&result))
        return failure->message;
    return std::get<InstallerRun>(result).restart_required ? "<succeeded, restart required>" : "<succeeded>";
}

std::string message_of(const StepResult& result)
{
    // A step result that holds something holds a failure; an empty one means the step succeeded.
    return result ? result->message : "<succeeded>";
}

std::wstring test_program_folder()
{
    // GetModuleFileNameW cuts the name to fit and says nothing of the size it
    // needs: a full buffer means "try a larger one".
    std::wstring path(MAX_PATH, L'\0');
    while (GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())) == path.size())
        path.resize(path.size() * 2);
    // The buffer is longer than the name, so cut it at the terminator; otherwise the padding zeros
    // would stay part of the string.
    path.resize(std::wcslen(path.c_str()));
    // The folder comes back without a trailing separator.
    return path.substr(0, path.find_last_of(L"\\/"));
}

std::wstring stand_in_tool_path()
{
    return join_path(std::wstring_view(test_program_folder()), L"stand_in_tool.exe");
}

ScratchFolder::ScratchFolder(const std::wstring& name)
{
    // Throws std::bad_variant_access if the temporary folder could not be found, which fails the
    // test before anything is removed.
    const std::wstring temp = std::get<std::wstring>(win::temp_folder());
    // The name is appended directly, so temp must already end in a backslash. The process id keeps
    // two test runs at the same time out of each other's folders.
    path_ = temp + L"BrisvaneTests-" + std::to_wstring(GetCurrentProcessId()) + L"-" + name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder()
{
    // A destructor must not throw, so a file still held open leaves the folder behind instead of
    // ending the test program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// Only clears the key and does not create it: a key comes into being with the first value written
// to it. Unlike the scratch folder, the path has no process id, so two runs at once would share
// it.
ScratchKey::ScratchKey(const std::wstring& name) : path_(L"Software\\BrisvaneTests\\" + name)
{
    RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
}

ScratchKey::~ScratchKey()
{
    RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
    // Leave no empty parent behind either; this fails while others still use it.
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\BrisvaneTests");
}

ScopedEnvironmentVariable::ScopedEnvironmentVariable(const wchar_t* name, const std::wstring& value) : name_(name)
{
    // Asked with no buffer, Windows returns the size including the terminator, and 0 for a
    // variable that does not exist. An empty variable gives 1, so it is remembered as empty rather
    // than as missing.
    const DWORD needed = GetEnvironmentVariableW(name, nullptr, 0);
    if (needed != 0) {
        std::wstring previous(needed, L'\0');
        // The second call returns the length without the terminator: for the value "1" needed is 2
        // and the string is cut to 1.
        previous.resize(GetEnvironmentVariableW(name, previous.data(), needed));
        previous_ = std::move(previous);
    }
    SetEnvironmentVariableW(name, value.c_str());
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable()
{
    // A null value deletes the variable, which restores the state of one that was not set before.
    SetEnvironmentVariableW(name_.c_str(), previous_ ? previous_->c_str() : nullptr);
}

void PrintTo(const RegistryValue& value, std::ostream* out)
{
    *out << "type " << value.type << ", bytes {";
    for (std::size_t i = 0; i < value.bytes.size(); ++i)
        *out << (i == 0 ? "" : " ") << std::to_integer<int>(value.bytes[i]);
    *out << "}";
}

std::optional<RegistryValue> read_value(const std::wstring& key, const std::wstring& name)
{
    RegistryValue value;
    DWORD size = 0;
    // The first call only asks for type and size. RRF_NOEXPAND keeps a REG_EXPAND_SZ value as
    // stored, with its %NAME% parts unexpanded. A missing key, a missing value and any other error
    // all give nullopt.
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &value.type, nullptr,
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    value.bytes.resize(size);
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &value.type,
                     value.bytes.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    // The size first reported may exceed what was then copied, so keep just the bytes written.
    value.bytes.resize(size);
    return value;
}

void write_string_value(const std::wstring& key, const std::wstring& name, const std::wstring& text)
{
    // The size is in bytes and counts the terminator: "1" is stored as 4 bytes. The call creates
    // the key if it is missing.
    RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), REG_SZ, text.c_str(),
                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

std::vector<std::wstring> value_names(const std::wstring& key)
{
    std::vector<std::wstring> names;
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS)
        return names;
    const win::RegistryKey owned(opened);
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        // Set again in each round, because RegEnumValueW replaces the buffer size with the length
        // of the name it read.
        DWORD length = 256;
        if (RegEnumValueW(owned.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    return names;
}

bool key_exists(const std::wstring& key)
{
    HKEY opened = nullptr;
    const LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_QUERY_VALUE, &opened);
    const win::RegistryKey owned(opened);
    // False means the key could not be opened for reading values, whether it is missing or access
    // is refused.
    return status == ERROR_SUCCESS;
}

void create_write_protected_key(const std::wstring& key)
{
    // Deny KEY_SET_VALUE | KEY_CREATE_SUB_KEY (0x6) to Everyone, allow the rest.
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // Access entries are checked in order, so the denial has to come before the entry that allows
    // everything. The descriptor is allocated by Windows and must be released with LocalFree.
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(D;;0x6;;;WD)(A;;KA;;;WD)", SDDL_REVISION_1,
                                                              &descriptor, nullptr))
        return;
    const std::unique_ptr<void, decltype(&LocalFree)> owned_descriptor(descriptor, &LocalFree);
    // Set after creation: Wine 8 ignores a descriptor handed to RegCreateKeyExW
    // (the key gets the default one) but enforces one set on the key.
    HKEY created = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                    &created, nullptr);
    const win::RegistryKey owned_key(created);
    RegSetKeySecurity(owned_key.get(), DACL_SECURITY_INFORMATION, descriptor);
}

RegistryValue dword_value(std::uint32_t value)
{
    // Lowest byte first: 0x12345678 becomes 78 56 34 12.
    return {REG_DWORD,
            {std::byte(value & 0xFF), std::byte((value >> 8) & 0xFF), std::byte((value >> 16) & 0xFF),
             std::byte(value >> 24)}};
}

RegistryValue string_value(const std::wstring& text)
{
    // Each UTF-16 unit is stored low byte first, and two zero bytes end the text: "A" gives 41 00
    // 00 00, and an empty text gives 00 00. This equals what read_value returns after
    // write_string_value.
    RegistryValue value{REG_SZ, {}};
    for (const wchar_t unit : text) {
        value.bytes.push_back(std::byte(unit & 0xFF));
        value.bytes.push_back(std::byte((unit >> 8) & 0xFF));
    }
    value.bytes.push_back(std::byte{0});
    value.bytes.push_back(std::byte{0});
    return value;
}

std::string to_utf8(const std::wstring& text)
{
    return win::to_utf8(text);
}

bool holds_exactly(const std::wstring& path, const std::vector<std::byte>& bytes)
{
    const std::string on_disk = read_file(path);
    // Sizes are compared first so that memcmp stays inside both buffers. A missing file reads as
    // empty and therefore matches an empty byte list.
    return on_disk.size() == bytes.size() && std::memcmp(on_disk.data(), bytes.data(), bytes.size()) == 0;
}

std::string read_file(const std::wstring& path)
{
    // Binary mode keeps line ends and Ctrl+Z bytes as they are on disk. A file that cannot be
    // opened gives an empty string, so use file_exists to tell the two apart.
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::wstring& path, const std::string& content)
{
    // Replaces earlier content, but does not create missing parent folders; a failed open is not
    // reported.
    std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    out << content;
}

bool folder_exists(const std::wstring& path)
{
    return std::filesystem::is_directory(std::filesystem::path(path));
}

bool file_exists(const std::wstring& path)
{
    return std::filesystem::is_regular_file(std::filesystem::path(path));
}

std::vector<std::byte> sample_package(std::size_t size)
{
    std::vector<std::byte> bytes(size);
    // Starts 7, 138, 18 and repeats only after 251 bytes. As 251 is prime, the pattern does not
    // line up with blocks of 256 or 4096 bytes, so a block written at the wrong place shows up in
    // a comparison.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = std::byte(static_cast<unsigned char>((i * 131 + 7) % 251));
    return bytes;
}

InstallEnvironment stand_in_environment(const ScratchFolder& temp, const ScratchKey& keys,
                                        const std::vector<std::byte>& package)
{
    return InstallEnvironment{
        .package = package,
        .temp_folder = temp.path() + L"\\",
        .taskkill_program = stand_in_tool_path(),
        .msiexec_program = stand_in_tool_path(),
        .settings_key = keys.child(L"Settings"),
        .run_key = keys.child(L"Run"),
        // No package carries this upgrade code: the Windows Installer knows of
        // no installed version, so the typed folder is where the product is.
        .upgrade_code = L"{6A0F6C1E-36C1-4B55-9F55-2D0C4B7A0E11}",
        .install_lock_name = L"Local\\Brisvane.Tests.Install",
        .running_product_image = {}, // the stand-in for taskkill.exe always runs
        .before_step = {},
    };
}

// Members are initialised in the order the class declares them, and environment needs temp, keys
// and package finished before it. Destruction runs backwards, so the variables are restored before
// the scratch folder goes.
StandInInstallation::StandInInstallation(const std::wstring& name, std::size_t package_size)
    : temp(name), keys(name), package(sample_package(package_size)), environment(stand_in_environment(temp, keys, package)),
      record(temp.path() + L"\\record.txt"), record_variable(L"BRISVANE_STAND_IN_RECORD", record)
{
    install_variable.emplace(L"BRISVANE_STAND_IN_INSTALL_PRODUCT", L"1");
}

std::string StandInInstallation::install_folder() const
{
    return to_utf8(temp.path() + L"\\Programs\\Brisvane");
}

std::string StandInInstallation::installed_executable() const
{
    return install_folder() + "\\brisvane.exe";
}

std::wstring StandInInstallation::work_folder() const
{
    // Only composes the path, without checking that the folder exists. The build number macro must
    // be a string literal, as it is joined to the text before it at compile time.
    return temp.path() + L"\\Brisvane-Setup-" BRISVANE_BUILD_NUMBER_TEXT;
}

std::wstring StandInInstallation::package_path() const
{
    return work_folder() + L"\\Brisvane.msi";
}

std::wstring StandInInstallation::log_path() const
{
    return work_folder() + L"\\Brisvane-install.log";
}

bool StandInInstallation::installer_started() const
{
    return file_exists(record) && read_file(record).find("\"msiexec.exe\"") != std::string::npos;
}

} // namespace test
} // namespace brisvane
