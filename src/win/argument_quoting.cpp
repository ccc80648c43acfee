/*
 * Copies the argument in one pass, counting the backslashes just written in case a quote follows
 * them.
 */
#include "win/argument_quoting.hpp"

namespace brisvane::win {

std::wstring quote_argument(std::wstring_view argument)
{
    const bool enclose = argument.empty() || argument.find_first_of(L" \t") != std::wstring_view::npos;
    std::wstring quoted;
    if (enclose)
        quoted += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
        } else {
            // The run is already in the output, so a backslash and a quote become three
            // backslashes and a quote.
            if (c == L'"')
                quoted.append(backslashes + 1, L'\\');
            backslashes = 0;
        }
        quoted += c;
    }
    if (enclose) {
        // Without this, a trailing backslash would escape the closing quote.
        quoted.append(backslashes, L'\\');
        quoted += L'"';
    }
    return quoted;
}

} // namespace brisvane::win
