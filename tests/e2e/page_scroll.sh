#!/usr/bin/env bash
# At 192 DPI on the 1920 x 1200 screen the window is cut down to the screen's
# height (its client area 1153 pixels high; 650 points would be 1300), and
# made as narrow as it may be (760 points) its License page is taller than
# the page area. The wheel over the page scrolls it: the page's pixels change,
# the header's and the bar's do not; a scroll bar shows in the setup's
# colours; the check box at the page's end, scrolled into view above the bar,
# works. Before that, the window is dragged larger by its corner in the
# system's own sizing loop and must show a whole frame at each new size.
# Screenshots: page-scroll-192dpi-*.png.
#
# What Wine does without a window manager (no border of X's to drag):
# - xdotool windowsize resizes the X window; Wine gives the Win32 window that
#   size too, but the minimum track size keeps it at 1520 x 1153 while the X
#   window stays as small as asked, showing a part of the client area. The
#   frame loop runs on (no WM_ENTERSIZEMOVE) and draws the Win32 size.
# - SetWindowPos (window_tool size) is kept to the minimum track size and
#   the X window follows.
# - WM_SYSCOMMAND SC_SIZE (window_tool drag-corner) runs Wine's own modal
#   sizing loop, driven by the X pointer: only the setup's drawing from the
#   window procedure shows the new sizes while it runs.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/walk_lib.sh"
walk_name=page-scroll

# In pixels at 192 DPI: the client area at its minimum width, its regions
# (57 and 41 points), and the places clicked.
width=1520 height=1153
header_rows=114 bar_rows=82
bar_top=$(( height - bar_rows ))
next_at=( $(( width - 164 )) $(( height - 44 )) )
# "I accept ...", once the page is scrolled to its end: its box's middle,
# 22 points of margin and half a box above the bar.
license_end_box=( 60 $(( bar_top - 44 - 18 )) )

click_px() { # click_px <x> <y>: a click at pixels of the client area, then rest
    local before
    before=$(window_pixels "$window")
    pointer_to --window "$window" "$1" "$2" click 1
    settle "$before"
}

# Digest of one band of rows of a screenshot.
rows_digest() { # rows_digest <file> <first row> <rows>
    convert "$1" -crop "${width}x$3+0+$2" +repage rgb:- | md5sum | cut -d' ' -f1
}
header_digest() { rows_digest "$1" 0 "$header_rows"; }
page_digest() { rows_digest "$1" "$header_rows" $(( bar_top - header_rows )); }
bar_digest() { rows_digest "$1" "$bar_top" "$bar_rows"; }

# Pixels of one colour in a column of the page area.
column_count() { # column_count <file> <x> <r,g,b>
    convert "$1" -crop "1x$(( bar_top - header_rows ))+$2+$header_rows" +repage -alpha off \
        -transparent "rgb($3)" -alpha extract -negate -format '%[fx:round(mean*w*h)]' info:
}

: "${BRISVANE_WINDOW_TOOL:=$BRISVANE_BUILD/tests/helpers/window_tool.exe}"
window_tool() { "$repo/tools/wine-run" "$BRISVANE_WINDOW_TOOL" "Brisvane Setup" "$@" 2>/dev/null | tr -d '\r'; }
sized() { [ "$(window_size "$window")" = "$1" ]; }
win32_sized() { [ "$(window_tool client)" = "$1" ]; }

# Whether the window shows a whole frame at its X size: the header at the
# top right corner, the bar at the bottom right corner.
whole_frame_shown() {
    local size probe="$scratch/page-scroll-probe.png" w h
    size=$(window_size "$window")
    w=${size%x*} h=${size#*x}
    screenshot "$window" "$probe" || return 1
    [ "$(identify -format '%wx%h' "$probe")" = "$size" ] &&
        [ "$(pixel "$probe" $(( w - 1 )) 0)" = "46,46,46" ] &&
        [ "$(pixel "$probe" $(( w - 1 )) $(( h - 3 )))" = "248,248,248" ]
}

start_walk 192
check "first client area at 192 DPI" "$(window_size "$window")" "1640x${height}"

# Dragged larger by its bottom-right corner, in steps: at each one a whole
# frame of the new size. (Kept on the screen: X gives no pixels of a window
# beyond the screen's edge.)
pointer_x=900
pointer_to "$pointer_x" 700
window_tool drag-corner
# The loop starts when the setup takes the posted message and measures from
# where the pointer is then: nudged on until the window follows.
first_size=$(window_size "$window")
nudge_until_grown() {
    pointer_x=$(( pointer_x + 4 ))
    pointer_to "$pointer_x" 700
    sleep 0.2
    [ "$(window_size "$window")" != "$first_size" ]
}
wait_until 30 "the window did not follow the pointer" nudge_until_grown
for step in 1 2 3; do
    before=$(window_size "$window")
    pointer_x=$(( pointer_x + 40 ))
    pointer_to "$pointer_x" 700
    wait_until 30 "the window did not grow in step $step" test "$(window_size "$window")" != "$before"
    wait_until 30 "no whole frame at $(window_size "$window") while dragging" whole_frame_shown
    echo "ok: a whole frame at $(window_size "$window") while dragging"
done
screenshot "$window" "$shots/$walk_name-${dpi}dpi-1-dragged.png"
dragged=$(window_size "$window")
# Return ends the system's loop where the pointer is. (A click would too,
# but its press would reach the page as one that never ends: with the
# pointer, a real drag begins with a press on the border, outside the page.)
xdotool key Return
pointer_to 200 200
sleep 0.5
check "size after the drag" "$(window_size "$window")" "$dragged"

# Far smaller than it may be, from X: Wine keeps the Win32 window at the
# minimum, the X window stays as asked.
xdotool windowsize "$window" 800 500
wait_until 30 "the X window was not resized" sized "800x500"
wait_until 30 "the Win32 window is not at its minimum size" win32_sized "${width}x${height}"
echo "ok: xdotool windowsize 800 500 leaves the Win32 window at its minimum, ${width}x${height}"
# From Windows: the minimum again, and the X window follows.
window_tool size 1 1
wait_until 30 "the window is not at its minimum size" sized "${width}x${height}"
settle
file=$(shot 2-welcome-smallest)
check "header at the right edge at the minimum size" "$(pixel "$file" $(( width - 1 )) 0)" "46,46,46"
check "page area at the right edge at the minimum size" "$(pixel "$file" $(( width - 1 )) 300)" "241,244,247"
check "bar at the right edge at the minimum size" "$(pixel "$file" $(( width - 1 )) $(( height - 3 )))" "248,248,248"

click_px "${next_at[@]}"
before=$(shot 3-license-top)
# The scroll bar along the page's right edge (15 points): a grey thumb on a
# white track, its middle column.
bar_column=$(( width - 15 ))
[ "$(column_count "$before" "$bar_column" "118,118,118")" -gt 100 ] || fail "no scroll bar thumb on the License page"
[ "$(column_count "$before" "$bar_column" "255,255,255")" -gt 10 ] || fail "no scroll bar track on the License page"
echo "ok: scroll bar shown on the License page"

# The wheel over the page's left margin (not over the license text, which
# scrolls by itself).
pointer_to --window "$window" 16 600
pixels=$(window_pixels "$window")
xdotool click --repeat 10 --delay 50 5
settle "$pixels"
after=$(shot 4-license-end)
[ "$(page_digest "$before")" != "$(page_digest "$after")" ] || fail "the wheel did not scroll the page"
echo "ok: the wheel scrolled the page"
check "header unchanged by scrolling" "$(header_digest "$after")" "$(header_digest "$before")"
check "bar unchanged by scrolling" "$(bar_digest "$after")" "$(bar_digest "$before")"

# The page's last control, now above the bar, works: "Next" comes alive.
click_px "${license_end_box[@]}"
accepted=$(shot 5-license-accepted)
[ "$(bar_digest "$accepted")" != "$(bar_digest "$after")" ] || fail "the check box at the page's end did not take the click"
echo "ok: the check box at the end of the scrolled page took the click"

close_window "$window"
wait_setup
check "exit code after closing" "$setup_exit_code" "0"
set_dpi 96
