#!/usr/bin/env bash
# The whole way through the wizard with the keyboard alone, at 96 DPI, in the
# real exe under Wine and Xvfb: Escape on Welcome ends the setup with exit
# code 0; then Return, Tab, Space, typing and the arrow keys accept the
# license, type a folder, choose Dark, set a lifetime, untick start with
# Windows, install the real package and press "Finish". No pointer moves or
# clicks at any time. Then the files and the six settings values are checked.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/walk_lib.sh"
walk_name=walk-keyboard

# Keys to the window that has the keyboard, waiting until it has drawn their outcome.
press() { # press <key>...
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

# The pointer stays in a corner of the screen, away from the window, so no
# hover can change what is drawn.
pointer_to 1919 1199

start_keyboard_walk() {
    start_walk 96
    # On Windows a new window gets the keyboard. Xvfb has no window manager
    # to give it, so the test gives it, as a window manager would.
    xdotool windowfocus --sync "$window"
}

start_keyboard_walk
xdotool key Escape
wait_setup
check "exit code after Escape on Welcome" "$setup_exit_code" "0"

folder='C:\Brisvane Keys'
uninstall_product "$folder"
rm -rf "$(unix_path "$folder")"
start_keyboard_walk
press Return                     # Welcome: "Next"
press Tab space                  # License: from the text to the box, tick it
file=$(shot 1-license-accepted)
press Return                     # "Next"
press Tab Tab                    # Location: "Cancel", then the folder field, its text selected
type_text "$folder"
press Return                     # the edit ends; the folder field keeps the focus
shot 2-location >/dev/null
press Return                     # "Next"
press Tab Tab Down Down          # Appearance: the first radio, then down to "Dark"
file=$(shot 3-appearance-dark)
has_colour "$file" 410 150 20 240 "23,108,43" || fail "the dark preview is not shown selected"
has_colour "$file" 400 380 120 40 "0,150,60" || fail "no focus ring around \"Dark\""
press Return                     # "Next"
press Tab Tab Tab                # Protection: "Cancel", "Enable Auto Clear", then Days
type_text 1
press Tab
type_text 2
press Tab
type_text 30
press Tab
type_text 15
press Return                     # the edit ends
shot 4-protection >/dev/null
press Return                     # "Next"
press Tab Tab space              # Startup: untick "Start Brisvane with Windows"
shot 5-startup >/dev/null
press Return                     # "Next"
shot 6-ready >/dev/null
xdotool key Return               # "Install"
wait_for_outcome
file=$(shot 7-installed)
launch_box_shown "$file" || fail "no launch box on the last page"
press Tab space                  # untick "Launch Brisvane now"
xdotool key Return               # "Finish", the page's default button
wait_setup
check "exit code after Finish" "$setup_exit_code" "0"

installed=$(unix_path "$folder")
[ -f "$installed/brisvane.exe" ] || fail "brisvane.exe is not in $installed"
check_walked_choices
uninstall_product "$folder"
rm -rf "$installed"
echo "ok: the whole installation with the keyboard alone"
