#include "engine/save_settings.hpp"

#include <cstdint>

#include "win/system_error_text.hpp"

namespace brisvane {

std::wstring_view theme_setting(ThemePreference theme)
{
    switch (theme) {
    case ThemePreference::Light:
        return L"light";
    case ThemePreference::Dark:
        return L"dark";
    case ThemePreference::System:
        break;
    }
    return L"system";
}

StepResult write_settings(const win::RegistryKey& key, const InstallRequest& request)
{
    const ClipboardLifetime& lifetime = request.lifetime;
    const struct {
        std::wstring_view name;
        std::uint32_t value;
    } counts[] = {
        {L"Days", lifetime.days},
        {L"Hours", lifetime.hours},
        {L"Minutes", lifetime.minutes},
        {L"Seconds", lifetime.seconds},
        {L"AutoClearEnabled", request.auto_clear_enabled ? 1u : 0u},
    };

    LSTATUS status = ERROR_SUCCESS;
    for (const auto& count : counts) {
        status = key.set_dword(count.name, count.value);
        if (status != ERROR_SUCCESS)
            break;
    }
    if (status == ERROR_SUCCESS)
        status = key.set_string(L"Theme", theme_setting(request.theme));
    if (status != ERROR_SUCCESS)
        return StepFailure{"Could not save settings: " + win::system_error_text(static_cast<std::uint32_t>(status))};
    return std::nullopt;
}

StepResult save_settings(const InstallRequest& request, const std::wstring& settings_key)
{
    win::OsResult<win::RegistryKey> key = win::RegistryKey::current_user().create_subkey(settings_key, KEY_ALL_ACCESS);
    if (const auto* error = std::get_if<win::OsError>(&key))
        return StepFailure{win::system_error_text(error->code)};
    return write_settings(std::get<win::RegistryKey>(key), request);
}

} // namespace brisvane
