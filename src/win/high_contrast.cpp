#include "win/high_contrast.hpp"

#include <windows.h>

namespace brisvane::win {
namespace {

Rgb system_colour(int index)
{
    const COLORREF colour = GetSysColor(index);
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

} // namespace

SystemColours system_colours()
{
    return {system_colour(COLOR_WINDOW),    system_colour(COLOR_WINDOWTEXT),    system_colour(COLOR_BTNFACE),
            system_colour(COLOR_BTNTEXT),   system_colour(COLOR_HIGHLIGHT),     system_colour(COLOR_HIGHLIGHTTEXT),
            system_colour(COLOR_GRAYTEXT)};
}

std::optional<SystemColours> high_contrast_colours()
{
    HIGHCONTRASTW settings{};
    settings.cbSize = sizeof settings;
    if (!SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof settings, &settings, 0))
        return std::nullopt;
    if ((settings.dwFlags & HCF_HIGHCONTRASTON) == 0)
        return std::nullopt;
    return system_colours();
}

} // namespace brisvane::win
