#include "engine/desktop_user.hpp"

#include "win/text_conversion.hpp"
#include "win/token_user.hpp"

namespace brisvane {

std::optional<std::string> other_desktop_user_sid()
{
    const auto desktop = win::desktop_user_sid();
    const auto* found = std::get_if<std::optional<std::wstring>>(&desktop);
    if (!found || !*found)
        return std::nullopt;
    const win::OsResult<std::wstring> own = win::own_user_sid();
    const auto* own_sid = std::get_if<std::wstring>(&own);
    if (!own_sid || *own_sid == **found)
        return std::nullopt;
    return win::to_utf8(**found);
}

std::string account_display_name(const std::string& sid)
{
    const win::OsResult<std::wstring> name = win::account_name(win::to_utf16(sid));
    if (const auto* found = std::get_if<std::wstring>(&name))
        return win::to_utf8(*found);
    return sid;
}

} // namespace brisvane
