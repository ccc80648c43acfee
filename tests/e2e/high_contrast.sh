#!/usr/bin/env bash
# The setup in Windows' "High Contrast Black" colours, in a real window under
# Wine and Xvfb at 96 DPI. Wine never reports high contrast, so the program
# is the setup itself with those colours named (tests/helpers): every region
# is black, text white, "Back" (unavailable) in the scheme's grey text, and
# the focus ring in its highlight. Screenshots: high-contrast-*.png.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/walk_lib.sh"
BRISVANE_EXE="$BRISVANE_BUILD/tests/helpers/high_contrast_setup.exe"
walk_name=high-contrast

colour_in() { # colour_in <file> <x> <y> <w> <h> <r,g,b>: how many pixels (points) have it
    colour_count "$@"
}

pointer_to 1919 1199
start_walk 96
xdotool windowfocus --sync "$window"
file=$(shot 1-welcome)
check "header" "$(pixel_at "$file" 400 5)" "0,0,0"
check "page area" "$(pixel_at "$file" 400 300)" "0,0,0"
check "bar" "$(pixel_at "$file" 400 646)" "0,0,0"
[ "$(colour_in "$file" 22 78 300 24 "255,255,255" 10)" -gt 50 ] || fail "the heading is not white"
[ "$(colour_in "$file" 8 620 40 18 "63,242,63" 10)" -gt 5 ] || fail "\"Back\" is not in the scheme's grey text"
# "Next" on the black button face: its edge in the button text's colour shows it.
[ "$(colour_in "$file" 720 615 40 8 "255,255,255")" -gt 30 ] || fail "\"Next\" has no edge"

before=$(window_pixels "$window")
xdotool key Tab
settle "$before"
file=$(shot 2-welcome-focus-on-cancel)
[ "$(colour_in "$file" 760 614 60 30 "26,235,255")" -gt 40 ] || fail "no focus ring in the highlight colour around \"Cancel\""

before=$(window_pixels "$window")
xdotool key Escape
wait_setup
check "exit code after Escape" "$setup_exit_code" "0"
