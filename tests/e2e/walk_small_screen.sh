#!/usr/bin/env bash
# A keyboard-only installation on a common small laptop screen: 1366 x 768
# at 120 DPI (125 %), in the real exe under Wine and Xvfb. The window is kept
# to the screen, so the License page is taller than its area: Tab reaches the
# box below the license and scrolls it into view with its focus ring above
# the bar. While the folder field and a lifetime field edit, the system caret
# (asked from another process with GetGUIThreadInfo, as Magnifier asks) sits
# at the text cursor, in the window's physical pixels, and follows it; once
# the edit ends there is none. Then the real package is installed and the
# files and settings checked. Screenshots: walk-small-screen-120dpi-*.png.
export BRISVANE_XVFB_SCREEN=1366x768x24
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/walk_lib.sh"
walk_name=walk-small-screen

# The bar's rightmost button (22 points above the bottom, 28 left of the
# right edge, as in walk_lib.sh's places, which are for the window's full
# height): the empty bar's grey while installing, a button once the outcome is in.
outcome_shown() {
    local probe="$scratch/outcome-probe.png"
    screenshot "$window" "$probe" || return 1
    [ "$(pixel "$probe" $(( width - $(px 28) )) $(( height - $(px 22) )))" != "248,248,248" ]
}

press() { # press <key>...: keys, then wait until the window has drawn their outcome
    local before
    before=$(window_pixels "$window")
    xdotool key --delay 80 "$@"
    settle "$before"
}

type_text() { # type_text <text>
    local before
    before=$(window_pixels "$window")
    xdotool type --delay 40 "$1"
    settle "$before"
}

: "${BRISVANE_GUI_THREAD_INFO:=$BRISVANE_BUILD/tests/helpers/gui_thread_info.exe}"
caret() { # the system caret in client pixels, "LEFT,TOP,RIGHT,BOTTOM", or "none"
    "$repo/tools/wine-run" "$BRISVANE_GUI_THREAD_INFO" "Brisvane Setup" 2>/dev/null | tr -d '\r' | sed -n 's/^caret\t//p'
}
caret_left() { local c; c=$(caret); echo "${c%%,*}"; }

# Whether the caret lies within a rectangle given in points.
caret_within() { # caret_within <x> <y> <w> <h>
    local c l t r b
    c=$(caret)
    [ "$c" != none ] || return 1
    IFS=, read -r l t r b <<<"$c"
    [ "$l" -ge "$(px "$1")" ] && [ "$r" -le "$(px $(( $1 + $3 )))" ] &&
        [ "$t" -ge "$(px "$2")" ] && [ "$b" -le "$(px $(( $2 + $4 )))" ]
}

pointer_to 1365 767
folder='C:\Brisvane Small'
uninstall_product "$folder"
rm -rf "$(unix_path "$folder")"
start_walk 120
# No window manager gives the new window the keyboard; the test does, as one would.
xdotool windowfocus --sync "$window"
size=$(window_size "$window")
width=${size%x*} height=${size#*x}
[ "$width" -le 1366 ] && [ "$height" -le 768 ] || fail "the window ($size) does not fit on the 1366 x 768 screen"
echo "ok: the window's client area, ${size}, fits on the screen"
header_rows=$(px 57)
bar_top=$(( height - $(px 41) ))

# Pixels of the focus ring's green in the page area, between the header and the bar.
ring_in_page() { # ring_in_page <file>
    convert "$1" -crop "${width}x$(( bar_top - header_rows ))+0+${header_rows}" +repage -alpha off \
        -fuzz 2% -transparent "rgb(0,150,60)" -alpha extract -negate -format '%[fx:round(mean*w*h)]' info:
}

press Return                     # Welcome: "Next"
shot 1-license >/dev/null
press Tab                        # License: from the text to the box below it
file=$(shot 2-license-box-focused)
[ "$(ring_in_page "$file")" -gt 50 ] || fail "Tab reached the box, but its focus ring is not in view above the bar"
echo "ok: Tab scrolled the box into view with its focus ring"
press space                      # tick it
press Return                     # "Next"

press Tab Tab                    # Location: "Cancel", then the folder field, its text selected
caret_within 22 120 290 40 || fail "no caret in the folder field while it edits (caret: $(caret))"
echo "ok: the caret is in the folder field: $(caret)"
at_end=$(caret_left)
press Home
at_home=$(caret_left)
[ "$at_home" -lt "$at_end" ] || fail "the caret did not follow Home ($at_end, then $at_home)"
echo "ok: the caret followed Home from x=$at_end to x=$at_home"
xdotool key ctrl+a               # the whole text again, to type over
type_text "$folder"
typed=$(caret_left)
[ "$typed" -gt "$at_home" ] || fail "the caret did not follow the typing ($at_home, then $typed)"
press Return                     # the edit ends; the folder field keeps the focus
check "the caret once the edit ended" "$(caret)" "none"
shot 3-location >/dev/null
press Return                     # "Next"

press Tab Tab Down Down          # Appearance: the first radio, then down to "Dark"
shot 4-appearance-dark >/dev/null
press Return                     # "Next"

press Tab Tab Tab                # Protection: "Cancel", "Enable Auto Clear", then Days
caret_within 22 150 80 60 || fail "no caret in the days field while it edits (caret: $(caret))"
echo "ok: the caret is in the days field: $(caret)"
type_text 1
press Tab
type_text 2
press Tab
type_text 30
press Tab
type_text 15
press Return                     # the edit ends
check "the caret once the edit ended" "$(caret)" "none"
shot 5-protection >/dev/null
press Return                     # "Next"
press Tab Tab space              # Startup: untick "Start Brisvane with Windows"
press Return                     # "Next"
shot 6-ready >/dev/null
xdotool key Return               # "Install"
wait_until 180 "the last page never left its installing state" outcome_shown
settle
file=$(shot 7-installed)
press Tab space                  # untick "Launch Brisvane now"
xdotool key Return               # "Finish"
wait_setup
check "exit code after Finish" "$setup_exit_code" "0"

installed=$(unix_path "$folder")
[ -f "$installed/brisvane.exe" ] || fail "brisvane.exe is not in $installed"
check_walked_choices
uninstall_product "$folder"
rm -rf "$installed"
set_dpi 96
echo "ok: a keyboard-only installation at 120 DPI on a 1366 x 768 screen"
