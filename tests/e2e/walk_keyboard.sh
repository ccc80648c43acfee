#!/usr/bin/env bash
# The whole way through the wizard with the keyboard alone, at 96 DPI, in the
# real exe under Wine and Xvfb: Escape on Welcome ends the setup with exit
# code 0, and so does "Close" in the window menu that Alt+Space opens; the
# access keys (Alt+N "Next", Alt+A the license's box, Alt+S, Alt+L), Return,
# Tab, Space, typing and the arrow keys accept the license, type a folder,
# choose Dark, set a lifetime, untick start with Windows, install the real
# package and press "Finish". While Alt is held the access keys' letters are
# underlined, and only then. No pointer moves or clicks at any time. Then the
# files and the six settings values are checked.
#
# Wine is not Windows: in the window menu GetGUIThreadInfo says "in menu
# mode" (GUI_INMENUMODE) where Windows says "in the system menu"
# (GUI_SYSTEMMENUMODE), so the test takes either. And once the window menu
# was opened and closed with Escape, Wine 8 hands the window each later key
# only when the next one comes (seen with the keys' own messages and with
# WM_SYSCHAR alike), so the walk closes the setup from the menu and walks a
# fresh one.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/walk_lib.sh"
walk_name=walk-keyboard

# Keys to the window that has the keyboard, waiting until it has drawn their outcome.
press() { # press <key>...
    press_keys key --delay 80 "$@"
}

press_keys() { # press_keys <xdotool key command> <arguments>...
    local before
    before=$(window_pixels "$window")
    xdotool "$@"
    settle "$before"
}

: "${BRISVANE_GUI_THREAD_INFO:=$BRISVANE_BUILD/tests/helpers/gui_thread_info.exe}"
menu_mode() { "$repo/tools/wine-run" "$BRISVANE_GUI_THREAD_INFO" "Brisvane Setup" 2>/dev/null | tr -d '\r' | sed -n 's/^menu\t//p'; }
in_menu() { [ "$(menu_mode)" = system ] || [ "$(menu_mode)" = bar ]; }

# Digest of the bar's rows of a screenshot (41 points at the bottom).
bar_digest() { # bar_digest <file>
    local height
    height=$(identify -format '%h' "$1")
    convert "$1" -crop "x$(px 41)+0+$(( height - $(px 41) ))" +repage rgb:- | md5sum | cut -d' ' -f1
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
# Alt+Space: the window menu (Restore, Move, Size, ..., Close), as in every
# window; its "Close" (C) ends the setup.
start_keyboard_walk
xdotool key alt+space
wait_until 30 "Alt+Space did not open the window menu" in_menu
screenshot root "$shots/$walk_name-${dpi}dpi-0-window-menu.png"
echo "ok: Alt+Space opened the window menu"
xdotool key c
wait_setup
check "exit code after Close in the window menu" "$setup_exit_code" "0"

start_keyboard_walk
press alt+n                      # Welcome: "Next"
press alt+a                      # License: tick the box, and the focus is on it
file=$(shot 1-license-accepted)
# The letters underlined while Alt is held, and only then.
plain=$(bar_digest "$file")
press_keys keydown alt
held=$(shot 1-license-alt-held)
[ "$(bar_digest "$held")" != "$plain" ] || fail "no letter underlined in the bar while Alt is held"
press_keys keyup alt
check "the bar once Alt is released" "$(bar_digest "$(shot 1-license-alt-released)")" "$plain"
press alt+n                      # "Next"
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
press alt+s                      # Startup: untick "Start Brisvane with Windows"
shot 5-startup >/dev/null
press Return                     # "Next"
shot 6-ready >/dev/null
xdotool key Return               # "Install"
wait_for_outcome
file=$(shot 7-installed)
launch_box_shown "$file" || fail "no launch box on the last page"
press alt+l                      # untick "Launch Brisvane now"
xdotool key Return               # "Finish", the page's default button
wait_setup
check "exit code after Finish" "$setup_exit_code" "0"

installed=$(unix_path "$folder")
[ -f "$installed/brisvane.exe" ] || fail "brisvane.exe is not in $installed"
check_walked_choices
uninstall_product "$folder"
rm -rf "$installed"
echo "ok: the whole installation with the keyboard alone"
