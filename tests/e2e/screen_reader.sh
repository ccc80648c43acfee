#!/usr/bin/env bash
# The setup as a screen reader finds it: a small MSAA client in another
# process (tests/helpers/msaa_client.cpp, AccessibleObjectFromWindow) lists
# the window's client object under Wine. On Welcome it hears the heading as
# text and "Next" as the focused push button; it presses "Next" itself; on the
# License page "Next" is an unavailable push button until the client checks
# "I accept the terms of the License Agreement" (a check button), then it
# can be used. No pointer or key is used at all.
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
check "a press on the unavailable Next is refused" "$(wine_cmd "$client" --title 'Brisvane Setup' --press Next >/dev/null 2>&1; echo $?)" "5"

press_by_reader "I accept the terms of the License Agreement"
hears checkbutton "I accept the terms of the License Agreement" checked,focusable
hears pushbutton Next focusable
shot license-accepted-by-reader >/dev/null

close_window "$window"
wait_setup
check "exit code after closing" "$setup_exit_code" "0"
