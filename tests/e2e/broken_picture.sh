#!/usr/bin/env bash
# A setup with an embedded picture that cannot be decoded (a copy of the real
# exe with the picture's compressed data spoiled) ends with "Error: image: ..."
# and exit code 1, and its window is never shown: the logo, drawn on the first
# page, and the dark preview, drawn only on a later one, alike.
source "$(dirname "$0")/lib.sh"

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
    "$repo/tools/wine-run" "$broken" >"$output" 2>&1 &
    e2e_setup_pid=$!
    shown=no
    while ! process_ended "$e2e_setup_pid"; do
        if xdotool search --onlyvisible --name '^Brisvane Setup$' >/dev/null 2>&1; then
            shown=yes
        fi
    done
    wait_setup
    check "exit code with a broken $picture" "$setup_exit_code" "1"
    check "window shown with a broken $picture" "$shown" "no"
    grep -q '^Error: image: ' "$output" || fail "no 'Error: image: ' message for the $picture: $(cat "$output")"
    echo "ok: $picture: $(grep '^Error: image: ' "$output" | tr -d '\r')"
done
