#include "win/system_error_text.hpp"

#include <string>
#include <string_view>

#include <windows.h>

#include "win/text_conversion.hpp"

namespace brisvane::win {
namespace {

constexpr std::uint32_t nt_facility_bit = 0x10000000;
constexpr DWORD message_capacity = 2048;

bool is_white_space(wchar_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// System messages end in "\r\n" (some in ".  \r\n"); the text goes into a sentence of ours.
std::wstring_view trim_end(std::wstring_view text)
{
    while (!text.empty() && is_white_space(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string message_of(std::uint32_t code)
{
    DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    HMODULE source = nullptr;
    DWORD lookup = code;
    if ((code & nt_facility_bit) != 0) {
        // NTDLL is mapped into every process: no reference to take or release.
        source = GetModuleHandleW(L"NTDLL.DLL");
        if (source != nullptr) {
            flags |= FORMAT_MESSAGE_FROM_HMODULE;
            lookup = code & ~nt_facility_bit;
        }
    }

    wchar_t buffer[message_capacity];
    const DWORD length = FormatMessageW(flags, source, lookup, 0, buffer, message_capacity, nullptr);
    if (length == 0) {
        const DWORD format_error = GetLastError();
        return "OS Error " + std::to_string(code) + " (FormatMessageW() returned error " +
               std::to_string(format_error) + ")";
    }
    return to_utf8(trim_end(std::wstring_view(buffer, length)));
}

} // namespace

std::string system_error_text(std::uint32_t code)
{
    return message_of(code) + " (os error " + std::to_string(code) + ")";
}

} // namespace brisvane::win
