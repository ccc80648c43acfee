#!/usr/bin/env bash
# The setup as a screen reader finds it: a small MSAA client in another
# process (tests/helpers/msaa_client.cpp, AccessibleObjectFromWindow) lists
# the window's client object under Wine. On Welcome it hears the heading as
# text and "Next" as the focused push button, whose shortcut is Alt+N; it
# presses "Next" itself; on the License page "Next" is an unavailable push
# button until the client checks "I accept the terms of the License
# Agreement" (a check button), then it can be used. While another program's
# window is in front no control of the setup is focused, and once the setup
# is in front again its focused control is. On Location the client's "Edit"
# opens the folder field with its text selected, and on Protection its "take
# focus" opens the minutes: the keys typed next land there. "Install" with a
# lifetime of zero fails at once, and the client hears the outcome as the
# description of the control the failure page starts on. Up to the typing,
# no pointer or key is used at all.
#
# Wine delivers no WinEvent to a hook in another process, so the focus
# events are heard in the UI tests' own process (accessibility_test.cpp);
# here the client reads what a reader reads after them.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/walk_lib.sh"
walk_name=screen-reader
client="$BRISVANE_BUILD/tests/msaa_client.exe"

reader_view() { wine_cmd "$client" --title 'Brisvane Setup' "$@" 2>/dev/null | tr -d '\r'; }

hears() { # hears <role> <name> <states>: the client lists exactly this child
    local line
    line=$(printf '%s\t%s\t%s\t' "$1" "$2" "$3")
    local heard
    heard=$(reader_view)
    grep -qxF "$line" <<<"$heard" || { cut -c1-120 <<<"$heard" >&2; fail "the reader does not hear: $1 '$2' $3"; }
    echo "ok: the reader hears $1 '$2' ($3)"
}

hears_quietly() { # hears_quietly <role> <name> <states>: whether the client lists this child, whatever its value
    reader_view | awk -F'\t' -v r="$1" -v n="$2" -v s="$3" '$1 == r && $2 == n && $3 == s { found = 1 } END { exit !found }'
}

hears_value() { # hears_value <role> <name> <states> <value as the client escapes it>
    local line heard
    line=$(printf '%s\t%s\t%s\t%s' "$1" "$2" "$3" "$4")
    heard=$(reader_view)
    grep -qxF "$line" <<<"$heard" || { cut -c1-120 <<<"$heard" >&2; fail "the reader does not hear: $1 '$2' $3 '$4'"; }
    echo "ok: the reader hears $1 '$2' ($3) = '$4'"
}

press_by_reader() { # press_by_reader <name>
    local before
    before=$(window_pixels "$window")
    check "the reader presses '$1'" "$(reader_view --press "$1" | tail -n 1)" "pressed	$1"
    settle "$before"
}

pointer_to 1919 1199
start_walk 96
hears statictext "Welcome to Brisvane Setup" readonly
hears pushbutton Next focused,focusable
hears pushbutton Back unavailable

press_by_reader Next
hears statictext "License Agreement" readonly
hears checkbutton "I accept the terms of the License Agreement" focusable
hears pushbutton Next unavailable
# (The exit code is the point: read without tripping the error trap.)
check "a press on the unavailable Next is refused" "$(wine_cmd "$client" --title 'Brisvane Setup' --press Next >/dev/null 2>&1 && echo 0 || echo $?)" "5"

press_by_reader "I accept the terms of the License Agreement"
hears checkbutton "I accept the terms of the License Agreement" checked,focusable
hears pushbutton Next focusable
shot license-accepted-by-reader >/dev/null
check "what the reader hears of Next" "$(reader_view --about Next | tail -n 1)" "about	Next		Alt+N	Press"
focus_in_front=$(reader_view --focused | tail -n 1)
[ "$focus_in_front" != "focus	none" ] || fail "no control has the focus while the setup is in front"

# Another program in front, then closed: Wine gives the keyboard back to the setup.
# Wine's complaints stay in the test's output: a refused start (c00000e5
# under load) is seen, and tools/test runs the test once more.
wine_cmd notepad 2>&1 >/dev/null &
notepad_pid=$!
wait_until 30 "Notepad did not appear" window_titled 'Notepad'
notepad_window=$found_window
check "the focus while Notepad is in front" "$(reader_view --focused | tail -n 1)" "focus	none"
close_window "$notepad_window"
wait_until 30 "Notepad did not end" process_ended "$notepad_pid"
focus_back() { [ "$(reader_view --focused | tail -n 1)" = "$focus_in_front" ]; }
wait_until 30 "the setup's focused control is not focused again once it is in front" focus_back
echo "ok: the focus is $focus_in_front again"

press_by_reader Next
wait_until 30 "no folder field" hears_quietly text "Install folder" focusable
xdotool windowfocus --sync "$window"
reader_view --press "Install folder" >/dev/null
wait_until 30 "the folder field did not take the focus" hears_quietly text "Install folder" focused,focusable
before=$(window_pixels "$window")
xdotool type --delay 40 'C:\Reader Folder'
xdotool key Return
settle "$before"
hears_value text "Install folder" focused,focusable 'C:\\Reader Folder'

press_by_reader Next
press_by_reader Next
wait_until 30 "no minutes" hears_quietly spinbutton Minutes focusable
reader_view --focus Minutes >/dev/null
wait_until 30 "the minutes did not take the focus" hears_quietly spinbutton Minutes focused,focusable
before=$(window_pixels "$window")
xdotool type 0
xdotool key Return
settle "$before"
hears_value spinbutton Minutes focused,focusable 0

press_by_reader Next
press_by_reader Next
press_by_reader Install
wait_for_outcome
shot failed-by-reader >/dev/null
check "what the reader hears on the failure page" "$(reader_view --focused | tail -n 1)" \
    "focus	Back	Installation could not be completed. Choose a clipboard lifetime of at least one second. No success was reported. You may go back and try again or cancel setup."

close_window "$window"
wait_setup
check "exit code after closing" "$setup_exit_code" "0"
