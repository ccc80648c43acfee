#!/usr/bin/env bash
# What a user sees the moment the window appears: the setup is started five
# times, the X window is looked for in a tight loop, and the instant it is
# mapped a screenshot is taken. Each must already show the whole Welcome
# page: the header, the page area with its heading, and the bar with "Next";
# never an empty, black or half-drawn window. Screenshots: first-sight-<n>.png.
source "$(dirname "$0")/lib.sh"

set_dpi 96
mapped_window() { # the setup's window as soon as X shows it, in found_window
    found_window=$(xdotool search --onlyvisible --name '^Brisvane Setup$' 2>/dev/null | head -n 1 || true)
    [ -n "$found_window" ]
}

for attempt in 1 2 3 4 5; do
    start_setup
    deadline=$(( SECONDS + 30 ))
    until mapped_window; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the window did not appear (attempt $attempt)"
    done
    shot="$shots/first-sight-$attempt.png"
    screenshot "$found_window" "$shot"
    check "header at first sight ($attempt)" "$(pixel "$shot" 400 5)" "46,46,46"
    check "page area at first sight ($attempt)" "$(pixel "$shot" 400 300)" "241,244,247"
    check "bar at first sight ($attempt)" "$(pixel "$shot" 400 646)" "248,248,248"
    # The heading's dark text and "Next" on its grey button.
    text=$(convert "$shot" -crop 300x30+20+75 +repage -fuzz 10% -fill white +opaque 'rgb(80,80,80)' \
        -format '%[fx:round((1-mean)*w*h)]' info:)
    [ "$text" -gt 50 ] || fail "no heading at first sight ($attempt): $text dark pixels"
    check "Next at first sight ($attempt)" "$(pixel "$shot" 728 620)" "230,230,230"
    echo "ok: complete at first sight ($attempt)"
    close_window "$found_window"
    wait_setup
done
