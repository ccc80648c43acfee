#pragma once
#include <string>
#include <string_view>

namespace brisvane {

// Appends `name` to `folder` with one backslash in between. No backslash is
// inserted when the folder is empty, already ends in a separator, or is a bare
// drive ("C:"), so joining never doubles a separator or turns "C:" into "C:\".
// Works on UTF-8 and UTF-16 text alike.
template <class Char>
std::basic_string<Char> join_path(std::basic_string_view<Char> folder, std::basic_string_view<Char> name)
{
    std::basic_string<Char> joined(folder);
    const bool ends_in_separator = !folder.empty() && (folder.back() == Char('\\') || folder.back() == Char('/'));
    const bool bare_drive = folder.size() == 2 && folder[1] == Char(':') &&
                            ((folder[0] >= Char('A') && folder[0] <= Char('Z')) ||
                             (folder[0] >= Char('a') && folder[0] <= Char('z')));
    if (!folder.empty() && !ends_in_separator && !bare_drive)
        joined += Char('\\');
    joined += name;
    return joined;
}

inline std::string join_path(std::string_view folder, std::string_view name)
{
    return join_path<char>(folder, name);
}

inline std::wstring join_path(std::wstring_view folder, std::wstring_view name)
{
    return join_path<wchar_t>(folder, name);
}

} // namespace brisvane
