#include "win/folder_names.hpp"

#include <windows.h>

#include <string>

#include "win/text_conversion.hpp"

namespace brisvane::win {
namespace {

std::wstring without_trailing_separator(std::string_view folder)
{
    std::wstring text = to_utf16(folder);
    const bool drive_root = text.size() == 3 && text[1] == L':';
    if (!drive_root && text.size() > 1 && (text.back() == L'\\' || text.back() == L'/'))
        text.pop_back();
    return text;
}

} // namespace

bool same_folder(std::string_view a, std::string_view b)
{
    const std::wstring left = without_trailing_separator(a);
    const std::wstring right = without_trailing_separator(b);
    // Ordinal with case ignored is how the file system matches names; the
    // user's locale plays no part in it.
    return CompareStringOrdinal(left.c_str(), static_cast<int>(left.size()), right.c_str(),
                                static_cast<int>(right.size()), TRUE) == CSTR_EQUAL;
}

} // namespace brisvane::win
