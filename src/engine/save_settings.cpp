#include "engine/save_settings.hpp"

#include "engine/current_user_key.hpp"
#include "engine/failure_messages.hpp"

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

    win::OsStatus failure;
    for (const auto& count : counts)
        if ((failure = key.set_dword(count.name, count.value)))
            break;
    if (!failure)
        failure = key.set_string(L"Theme", theme_setting(request.theme));
    if (failure)
        return StepFailure{settings_write_message(*failure)};
    return std::nullopt;
}

StepResult save_settings(const InstallRequest& request, const std::wstring& settings_key)
{
    return write_in_user_key(request.settings_user_sid, settings_key,
                                     [&request](const win::RegistryKey& key) { return write_settings(key, request); });
}

} // namespace brisvane
