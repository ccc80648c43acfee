#!/usr/bin/env bash
# The real setup window: found by its title, its client size at 96 and 144 DPI,
# the colours of its three regions, and exit code 0 after closing.
source "$(dirname "$0")/lib.sh"

run_at_dpi() { # run_at_dpi <dpi> <width> <height>
    local dpi=$1 shot="$shots/welcome-$1dpi.png"
    set_dpi "$dpi"
    start_setup
    local window
    window=$(find_window)
    wait_for_first_frames "$window"
    check "client size at $dpi DPI" "$(window_size "$window")" "$2x$3"
    screenshot "$window" "$shot"
    # Points to pixels: header 57 points, page area below, bar along the bottom.
    local header_last=$(( 57 * dpi / 96 - 1 )) page_y=$(( 120 * dpi / 96 )) right=$(( $2 - 4 ))
    check "header top at $dpi DPI" "$(pixel "$shot" "$right" 0)" "46,46,46"
    check "header bottom row at $dpi DPI" "$(pixel "$shot" "$right" "$header_last")" "46,46,46"
    check "page area at $dpi DPI" "$(pixel "$shot" "$right" "$page_y")" "241,244,247"
    check "navigation bar at $dpi DPI" "$(pixel "$shot" "$right" $(( $3 - 3 )))" "248,248,248"
    close_window "$window"
    wait_setup
    check "exit code after closing at $dpi DPI" "$setup_exit_code" "0"
}

run_at_dpi 96 820 650
run_at_dpi 144 1230 975
set_dpi 96
