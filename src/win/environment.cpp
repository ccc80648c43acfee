#include "win/environment.hpp"

#include <windows.h>

#include "win/text_conversion.hpp"

namespace brisvane::win {
namespace {

bool is_valid_utf16(const std::wstring& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return false;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<std::string> environment_variable(const wchar_t* name)
{
    SetLastError(ERROR_SUCCESS);
    DWORD needed = GetEnvironmentVariableW(name, nullptr, 0);
    if (needed == 0)
        return GetLastError() == ERROR_ENVVAR_NOT_FOUND ? std::nullopt : std::optional<std::string>(std::string());
    std::wstring value(needed, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), needed);
    if (length >= needed)
        return std::nullopt; // changed between the two calls; treat as unreadable
    value.resize(length);
    if (!is_valid_utf16(value))
        return std::nullopt;
    return to_utf8(value);
}

} // namespace brisvane::win
