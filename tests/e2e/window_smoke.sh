#!/usr/bin/env bash
# The real setup window: found by its title, its client size, position and
# icon at 96 and 144 DPI, the colours of its three regions, and exit code 0
# after closing.
source "$(dirname "$0")/lib.sh"

# Xvfb's screen; without a window manager Wine's work area is all of it
# (no _NET_WORKAREA on the root window).
screen_width=1920 screen_height=1200

# The window opens centred on the work area. Without a window manager the X
# window is the client area: the title bar above it is Wine's own and not in
# X, so across the client is centred exactly and down it sits lower than
# centred by half the title bar (up to 20 points).
check_centred() { # check_centred <window> <dpi> <width> <height>
    local position x y
    position=$(xdotool getwindowgeometry "$1" | sed -n 's/.*Position: \([0-9-]*,[0-9-]*\).*/\1/p')
    x=${position%,*} y=${position#*,}
    check "left edge at $2 DPI (centred across)" "$x" "$(( (screen_width - $3) / 2 ))"
    local below=$(( y - (screen_height - $4) / 2 ))
    if [ "$below" -le 0 ] || [ "$below" -gt $(( 20 * $2 / 96 )) ]; then
        fail "top edge at $2 DPI: $y is $below pixels below the centred top $(( (screen_height - $4) / 2 ))"
    fi
    echo "ok: top edge at $2 DPI = $y (half a title bar, $below pixels, below centred)"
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

run_at_dpi() { # run_at_dpi <dpi> <width> <height>
    local dpi=$1 shot="$shots/welcome-$1dpi.png"
    set_dpi "$dpi"
    start_setup
    local window
    window=$(find_window)
    wait_for_first_frames "$window"
    check "client size at $dpi DPI" "$(window_size "$window")" "$2x$3"
    check_centred "$window" "$dpi" "$2" "$3"
    check_icon "$window" "$dpi"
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
