#include <windows.h>

#include <gtest/gtest.h>

#include "win/high_contrast.hpp"

namespace brisvane {
namespace {

// The seven colours are read from the system's own table: set to values of
// our choosing through SetSysColors, they come back in their places.
TEST(HighContrastColours, SystemColoursAreTheOnesWindowsHolds)
{
    const int indexes[] = {COLOR_WINDOW,    COLOR_WINDOWTEXT,    COLOR_BTNFACE, COLOR_BTNTEXT,
                           COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_GRAYTEXT};
    COLORREF saved[7];
    COLORREF chosen[7];
    for (int i = 0; i < 7; ++i) {
        saved[i] = GetSysColor(indexes[i]);
        chosen[i] = RGB(10 + i, 100 + i, 200 + i);
    }
    ASSERT_TRUE(SetSysColors(7, indexes, chosen));
    const SystemColours read = win::system_colours();
    SetSysColors(7, indexes, saved);

    const Rgb expected[] = {{10, 100, 200}, {11, 101, 201}, {12, 102, 202}, {13, 103, 203},
                            {14, 104, 204}, {15, 105, 205}, {16, 106, 206}};
    const Rgb got[] = {read.window,     read.window_text,    read.button_face, read.button_text,
                       read.highlight,  read.highlight_text, read.gray_text};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(got[i], expected[i]) << "colour " << i;
}

// Colours only while the system says high contrast is on. (Wine 8 always
// says off: SPI_SETHIGHCONTRAST is not implemented there and the
// HighContrast registry value is not read.)
TEST(HighContrastColours, GivenOnlyWhileHighContrastIsOn)
{
    HIGHCONTRASTW settings{};
    settings.cbSize = sizeof settings;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof settings, &settings, 0));
    if (settings.dwFlags & HCF_HIGHCONTRASTON)
        EXPECT_EQ(win::high_contrast_colours(), win::system_colours());
    else
        EXPECT_EQ(win::high_contrast_colours(), std::nullopt);
}

} // namespace
} // namespace brisvane
