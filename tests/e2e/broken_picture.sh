#!/usr/bin/env bash
# A setup with an embedded picture that cannot be decoded (a copy of the real
# exe with the picture's compressed data spoiled) ends with "Error: image: ..."
# and exit code 1, and its window is never shown: the logo, drawn on the first
# page, and the dark preview, drawn only on a later one, alike. The user sees
# the message in a message box titled like the setup, read back here from
# its static text (WM_GETTEXT, through window_tool), then closed with OK.
# Wine draws the box without a window manager as a plain X window, so its
# icon is not checked; MB_ICONERROR is in the code (shell/setup_window.cpp).
source "$(dirname "$0")/lib.sh"
: "${BRISVANE_WINDOW_TOOL:=$BRISVANE_BUILD/tests/helpers/window_tool.exe}"
window_tool() { "$repo/tools/wine-run" "$BRISVANE_WINDOW_TOOL" "Brisvane Setup" "$@" 2>/dev/null | tr -d '\r'; }
message_shown() { message=$(window_tool message) && [ -n "$message" ]; }

set_dpi 96
for picture in logo dark; do
    broken="$BRISVANE_BUILD/broken-picture/$picture/BrisvaneSetup.exe"
    mkdir -p "$(dirname "$broken")"
    python3 - "$BRISVANE_EXE" "$repo/assets/$picture.png" "$broken" <<'PY'
import sys
exe, png, out = (open(sys.argv[1], "rb").read(), open(sys.argv[2], "rb").read(), sys.argv[3])
at = exe.find(png)
assert at >= 0 and exe.find(png, at + 1) < 0, "the picture is not embedded exactly once"
data = at + png.find(b"IDAT") + 4
spoiled = exe[:data] + b"\xff\xff" + exe[data + 2:]  # no zlib stream starts so
open(out, "wb").write(spoiled)
PY

    output="$(dirname "$broken")/output.txt"
    lines_before=$( { wc -l <"$setup_output"; } 2>/dev/null || echo 0)
    start_program "$broken"
    wait_until 60 "no message box for the broken $picture" message_shown
    case "$message" in
        "image: "*) echo "ok: the message box says: $message" ;;
        *) fail "the message box for the $picture says '$message'" ;;
    esac
    check "the setup's window while the message shows, broken $picture" "$(window_tool shown)" "hidden"
    window_tool dismiss >/dev/null
    wait_setup
    check "exit code with a broken $picture" "$setup_exit_code" "1"
    tail -n +"$(( lines_before + 1 ))" "$setup_output" >"$output"
    grep -q '^Error: image: ' "$output" || fail "no 'Error: image: ' message for the $picture: $(cat "$output")"
    echo "ok: $picture: $(grep '^Error: image: ' "$output" | tr -d '\r')"
done
