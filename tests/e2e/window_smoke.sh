#!/usr/bin/env bash
# The real setup window at 96, 120, 144 and 192 DPI: found by its title, its
# client size, position and icon, the colours of its three regions row by
# row, and exit code 0 after closing. Screenshots: welcome-<dpi>dpi.png.
source "$(dirname "$0")/lib.sh"

# Xvfb's screen; without a window manager Wine's work area is all of it
# (no _NET_WORKAREA on the root window).
screen_width=1920 screen_height=1200

# The window opens centred on the work area, or at its top where it is too
# high for it. Without a window manager the X window is the client area: the
# title bar above it is Wine's own and not in X. So across, the client area
# is centred exactly; down, a centred window's client area sits lower than
# centred by half the title bar, and a window at the top has its client area
# one title bar (with the frame) below the top: up to 20 and 40 points.
check_placed() { # check_placed <window> <dpi> <width> <height> centred|top
    local position x y
    position=$(xdotool getwindowgeometry "$1" | sed -n 's/.*Position: \([0-9-]*,[0-9-]*\).*/\1/p')
    x=${position%,*} y=${position#*,}
    check "left edge at $2 DPI (centred across)" "$x" "$(( (screen_width - $3) / 2 ))"
    local top=0 limit=$(( 40 * $2 / 96 ))
    if [ "$5" = centred ]; then
        top=$(( (screen_height - $4) / 2 )) limit=$(( 20 * $2 / 96 ))
    fi
    local below=$(( y - top ))
    if [ "$below" -le 0 ] || [ "$below" -gt "$limit" ]; then
        fail "top edge at $2 DPI: $y is $below pixels below $top ($5)"
    fi
    echo "ok: top edge at $2 DPI = $y ($5: the title bar's share, $below pixels, below $top)"
}

# The icon on the X window (_NET_WM_ICON, which Wine's X11 driver fills from
# WM_SETICON): the setup's own big and small images for the DPI, pixel for
# pixel. Wine never sends WM_DPICHANGED, so the icons' replacement after a
# DPI change is left to the UI tests.
check_icon() { # check_icon <window> <dpi>
    local big=$(( 32 * $2 / 96 )) small=$(( 16 * $2 / 96 ))
    check "icon on the X window at $2 DPI" "$(python3 "$repo/tests/e2e/net_wm_icon.py" "$1" "$repo/resources/icons")" \
        "${big}x${big}:setup ${small}x${small}:setup"
}

# Every row of one pixel column against the regions: header, its separator
# in its last rows, page area, the bar's separator in its first rows, bar.
# No row may show anything else, the clear colour (white) least of all.
check_region_rows() { # check_region_rows <shot> <dpi> <column> <height> <header rows> <bar rows> <line rows>
    local shot=$1 dpi=$2 column=$3 height=$4 header=$5 bar=$6 line=$7
    local bar_top=$(( height - bar )) expected
    expected=$(awk -v h="$height" -v header="$header" -v bar_top="$bar_top" -v line="$line" 'BEGIN {
        for (row = 0; row < h; ++row) {
            if (row < header - line) c = "46,46,46"; else if (row < header) c = "190,190,190"
            else if (row < bar_top) c = "241,244,247"; else if (row < bar_top + line) c = "190,190,190"
            else c = "248,248,248"
            print row ": " c
        } }')
    local actual
    actual=$(convert "$shot" -crop "1x$height+$column+0" +repage -depth 8 rgb:- |
        od -An -v -tu1 -w3 | awk '{ print NR - 1 ": " $1 "," $2 "," $3 }')
    local wrong
    wrong=$(diff <(echo "$expected") <(echo "$actual") | sed -n 's/^> /got /p' | head -n 3 | paste -sd ';' || true)
    check "rows of column $column at $dpi DPI (header $header, bar $bar, lines $line)" "${wrong:-all $height as expected}" \
        "all $height as expected"
}

# run_at_dpi <dpi> <width> <height> <centred|top> <header rows> <bar rows> <line rows>
# Region heights in whole pixels: 57, 41 and 1 points, halves rounded up.
run_at_dpi() {
    local dpi=$1 shot="$shots/welcome-$1dpi.png"
    set_dpi "$dpi"
    start_setup
    local window
    window=$(find_window)
    wait_for_first_frames "$window"
    check "client size at $dpi DPI" "$(window_size "$window")" "$2x$3"
    check_placed "$window" "$dpi" "$2" "$3" "$4"
    check_icon "$window" "$dpi"
    screenshot "$window" "$shot"
    check "screenshot at $dpi DPI" "$(identify -format '%wx%h' "$shot")" "$2x$3"
    # Points to pixels: header 57 points, page area below, bar along the bottom.
    local page_y=$(( 120 * dpi / 96 )) right=$(( $2 - 4 ))
    check "header top at $dpi DPI" "$(pixel "$shot" "$right" 0)" "46,46,46"
    check "page area at $dpi DPI" "$(pixel "$shot" "$right" "$page_y")" "241,244,247"
    check "navigation bar at $dpi DPI" "$(pixel "$shot" "$right" $(( $3 - 3 )))" "248,248,248"
    local column
    for column in 0 $(( $2 - 1 )); do
        check_region_rows "$shot" "$dpi" "$column" "$3" "$5" "$6" "$7"
    done
    close_window "$window"
    wait_setup
    check "exit code after closing at $dpi DPI" "$setup_exit_code" "0"
}

run_at_dpi 96 820 650 centred 57 41 1
run_at_dpi 120 1025 813 centred 71 51 1
run_at_dpi 144 1230 975 centred 86 62 2
# 650 points are 1300 pixels, more than the screen's 1200: the window is cut
# down to the work area (all of the screen without a window manager), frame
# and title bar included (47 pixels in Wine at 192 DPI), so every row of it,
# the bar too, is on the screen; it opens at the top.
run_at_dpi 192 1640 1153 top 114 82 2
set_dpi 96
