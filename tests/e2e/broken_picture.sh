#!/usr/bin/env bash
# A setup whose embedded logo cannot be decoded (a copy of the real exe with
# the picture's compressed data spoiled) ends with "Error: image: ..." and
# exit code 1, and its window is never shown: the pictures are decoded on
# another thread while the window is made, but a failure still comes before
# the window appears.
source "$(dirname "$0")/lib.sh"

broken="$BRISVANE_BUILD/broken-picture/BrisvaneSetup.exe"
mkdir -p "$(dirname "$broken")"
python3 - "$BRISVANE_EXE" "$repo/assets/logo.png" "$broken" <<'PY'
import sys
exe, logo, out = (open(sys.argv[1], "rb").read(), open(sys.argv[2], "rb").read(), sys.argv[3])
at = exe.find(logo)
assert at >= 0 and exe.find(logo, at + 1) < 0, "the logo is not embedded exactly once"
data = at + logo.find(b"IDAT") + 4
spoiled = exe[:data] + b"\xff\xff" + exe[data + 2:]  # no zlib stream starts so
open(out, "wb").write(spoiled)
PY

set_dpi 96
output="$BRISVANE_BUILD/broken-picture/output.txt"
"$repo/tools/wine-run" "$broken" >"$output" 2>&1 &
e2e_setup_pid=$!
shown=no
while ! process_ended "$e2e_setup_pid"; do
    if xdotool search --onlyvisible --name '^Brisvane Setup$' >/dev/null 2>&1; then
        shown=yes
    fi
done
wait_setup
check "exit code with a broken picture" "$setup_exit_code" "1"
check "window shown with a broken picture" "$shown" "no"
grep -q '^Error: image: ' "$output" || fail "no 'Error: image: ' message: $(cat "$output")"
echo "ok: $(grep '^Error: image: ' "$output" | tr -d '\r')"
