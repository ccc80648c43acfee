#include "engine/register_startup.hpp"

#include <cstdint>

#include "core/path_join.hpp"
#include "engine/product_files.hpp"
#include "win/system_error_text.hpp"
#include "win/text_conversion.hpp"

namespace brisvane {

std::wstring startup_command(std::string_view install_folder)
{
    const std::wstring folder = win::to_utf16(install_folder);
    return L'"' + join_path(std::wstring_view(folder), PRODUCT_EXECUTABLE) + L'"';
}

StepResult write_startup_entry(const win::RegistryKey& key, const InstallRequest& request)
{
    if (!request.start_with_windows) {
        // Absent already is the wanted state; any other refusal is not worth
        // failing an installation that has otherwise succeeded.
        (void)key.delete_value(RUN_VALUE_NAME);
        return std::nullopt;
    }
    const LSTATUS status = key.set_string(RUN_VALUE_NAME, startup_command(request.install_folder));
    if (status != ERROR_SUCCESS)
        return StepFailure{win::system_error_text(static_cast<std::uint32_t>(status))};
    return std::nullopt;
}

StepResult register_startup(const InstallRequest& request, const std::wstring& run_key)
{
    win::OsResult<win::RegistryKey> key = win::RegistryKey::current_user().create_subkey(run_key, KEY_ALL_ACCESS);
    if (const auto* error = std::get_if<win::OsError>(&key))
        return StepFailure{win::system_error_text(error->code)};
    return write_startup_entry(std::get<win::RegistryKey>(key), request);
}

} // namespace brisvane
