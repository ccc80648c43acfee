#include "engine/register_startup.hpp"

#include <cstdint>

#include "engine/product_files.hpp"
#include "win/system_error_text.hpp"

namespace brisvane {

std::wstring startup_command(std::wstring_view executable)
{
    return L'"' + std::wstring(executable) + L'"';
}

StepResult write_startup_entry(const win::RegistryKey& key, const InstallRequest& request,
                               std::wstring_view executable)
{
    if (!request.start_with_windows) {
        // Absent already is the wanted state; any other refusal is not worth
        // failing an installation that has otherwise succeeded.
        (void)key.delete_value(RUN_VALUE_NAME);
        return std::nullopt;
    }
    const LSTATUS status = key.set_string(RUN_VALUE_NAME, startup_command(executable));
    if (status != ERROR_SUCCESS)
        return StepFailure{win::system_error_text(static_cast<std::uint32_t>(status))};
    return std::nullopt;
}

StepResult register_startup(const InstallRequest& request, std::wstring_view executable, const std::wstring& run_key)
{
    win::OsResult<win::RegistryKey> key = win::RegistryKey::current_user().create_subkey(run_key, KEY_ALL_ACCESS);
    if (const auto* error = std::get_if<win::OsError>(&key))
        return StepFailure{win::system_error_text(error->code)};
    return write_startup_entry(std::get<win::RegistryKey>(key), request, executable);
}

} // namespace brisvane
