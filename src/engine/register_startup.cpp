#include "engine/register_startup.hpp"

#include "engine/current_user_key.hpp"
#include "engine/failure_messages.hpp"
#include "engine/product_files.hpp"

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
    if (const win::OsStatus failure = key.set_string(RUN_VALUE_NAME, startup_command(executable)))
        return StepFailure{os_failure_message(*failure)};
    return std::nullopt;
}

StepResult register_startup(const InstallRequest& request, std::wstring_view executable, const std::wstring& run_key)
{
    return write_in_user_key(request.settings_user_sid, run_key, [&](const win::RegistryKey& key) {
        return write_startup_entry(key, request, executable);
    });
}

} // namespace brisvane
