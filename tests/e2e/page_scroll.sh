#!/usr/bin/env bash
# At 192 DPI the window is at its minimum size (760 x 600 points, 1520 x
# 1200 pixels, as high as the screen), where the License page is taller than
# the page area. The wheel over the page scrolls it: the page's pixels change,
# the header's and the bar's do not; a scroll bar shows in the setup's
# colours; the check box at the page's end, scrolled into view above the bar,
# works. Screenshots: page-scroll-192dpi-*.png.
#
# Resizing: without a window manager Wine has no border to drag, so xdotool
# resizes the X window. Wine then sizes the Win32 window (WM_WINDOWPOSCHANGING
# keeps it to the minimum track size) without the system's modal sizing loop
# (no WM_ENTERSIZEMOVE): the setup's own frame loop keeps running and draws
# each new size. The drawing from inside that loop is tested in the UI tests
# (window_procedure_test), where Wine's own loop runs through SC_SIZE.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/walk_lib.sh"
walk_name=page-scroll

# The client area, its regions and places in points at the minimum size.
width=760 height=600
header_rows=114 bar_rows=82 # 57 and 41 points in whole pixels at 192 DPI
next_at=(678 578)
license_end_box=(30 528) # "I accept ...", once the page is scrolled to its end

# Digests of one band of rows (pixels) of a screenshot.
rows_digest() { # rows_digest <file> <first row> <rows>
    convert "$1" -crop "$(px "$width")x$3+0+$2" +repage rgb:- | md5sum | cut -d' ' -f1
}
page_rows=$(( $(px "$height") - header_rows - bar_rows ))
header_digest() { rows_digest "$1" 0 "$header_rows"; }
page_digest() { rows_digest "$1" "$header_rows" "$page_rows"; }
bar_digest() { rows_digest "$1" $(( $(px "$height") - bar_rows )) "$bar_rows"; }

at_top_left() { xdotool getwindowgeometry "$window" | grep -q 'Position: 0,0 '; }
sized() { [ "$(window_size "$window")" = "$1" ]; }

start_walk 192
# Moved up so that every row is on the screen, then made narrower in steps
# and finally far smaller than it may be: the minimum track size holds.
xdotool windowmove "$window" 0 0
wait_until 30 "the window did not move up" at_top_left
for size in "1600 1200" "1560 1200" "800 500"; do
    xdotool windowsize "$window" $size
    sleep 0.3
done
wait_until 30 "the window is not at its minimum size" sized "$(px "$width")x$(px "$height")"
settle
file=$(shot 1-welcome-resized)
# A frame at the new size: every region where it belongs, up to the right edge.
check "header at the right edge after resizing" "$(pixel "$file" $(( $(px "$width") - 1 )) 0)" "46,46,46"
check "page area at the right edge after resizing" "$(pixel "$file" $(( $(px "$width") - 1 )) 300)" "241,244,247"
check "bar at the right edge after resizing" "$(pixel "$file" $(( $(px "$width") - 1 )) $(( $(px "$height") - 3 )))" \
    "248,248,248"

click_at "${next_at[@]}"
before=$(shot 2-license-top)
# The scroll bar along the page's right edge: white track, grey thumb.
bar_column=$(( width - 8 ))
has_colour "$before" "$bar_column" 58 1 500 "118,118,118" || fail "no scroll bar thumb on the License page"
has_colour "$before" "$bar_column" 58 1 500 "255,255,255" || fail "no scroll bar track on the License page"

# The wheel over the page's left margin (not over the license text, which
# scrolls by itself).
xdotool mousemove --sync --window "$window" "$(px 8)" "$(px 300)"
pixels=$(window_pixels "$window")
xdotool click --repeat 10 --delay 50 5
settle "$pixels"
after=$(shot 3-license-end)
[ "$(page_digest "$before")" != "$(page_digest "$after")" ] || fail "the wheel did not scroll the page"
echo "ok: the wheel scrolled the page"
check "header unchanged by scrolling" "$(header_digest "$after")" "$(header_digest "$before")"
check "bar unchanged by scrolling" "$(bar_digest "$after")" "$(bar_digest "$before")"

# The page's last control, now above the bar, works: "Next" comes alive.
click_at "${license_end_box[@]}"
accepted=$(shot 4-license-accepted)
[ "$(bar_digest "$accepted")" != "$(bar_digest "$after")" ] || fail "the check box at the page's end did not take the click"
echo "ok: the check box at the end of the scrolled page took the click"

close_window "$window"
wait_setup
check "exit code after closing" "$setup_exit_code" "0"
set_dpi 96
