// The setup as it looks while Windows' high contrast is on. Wine never
// reports high contrast (SPI_GETHIGHCONTRAST), so the end-to-end check and
// screenshots of that look come from this program: the setup itself, with
// the colours of Windows' "High Contrast Black" scheme in place of the
// system's answer.
#include <windows.h>

#include "shell/setup_program.hpp"

namespace {

std::optional<brisvane::SystemColours> high_contrast_black()
{
    return brisvane::SystemColours{
        .window = {0, 0, 0},
        .window_text = {255, 255, 255},
        .button_face = {0, 0, 0},
        .button_text = {255, 255, 255},
        .highlight = {26, 235, 255},
        .highlight_text = {0, 0, 0},
        .gray_text = {63, 242, 63},
    };
}

} // namespace

int main()
{
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    brisvane::WindowOptions options = brisvane::setup_window_options();
    options.high_contrast_colours = high_contrast_black;
    return brisvane::run_setup_program(options);
}
