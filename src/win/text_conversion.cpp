/*
 * Converts text between UTF-8 and UTF-16 with the Win32 converters, each way in two calls: the
 * first measures the output, the second fills a string of exactly that size.
 */
#include "win/text_conversion.hpp"

#include <windows.h>

namespace brisvane::win {

std::wstring to_utf16(std::string_view text)
{
    // The converters treat a length of 0 as an error, so empty text is answered here.
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int needed = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(needed), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, result.data(), needed);
    return result;
}

std::string to_utf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    // With an explicit length the view needs no terminating NUL, and the count includes none.
    const int needed = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, result.data(), needed, nullptr, nullptr);
    return result;
}

} // namespace brisvane::win
