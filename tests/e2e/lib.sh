# Shared steps of the end-to-end tests: the real BrisvaneSetup.exe under Wine
# and Xvfb, driven with xdotool and checked by screen pixels. Sourced by the
# test scripts; expects BRISVANE_EXE and a build folder in BRISVANE_BUILD.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
: "${BRISVANE_BUILD:=$repo/build}"
: "${BRISVANE_EXE:=$BRISVANE_BUILD/src/BrisvaneSetup.exe}"
export BRISVANE_WINEPREFIX="${BRISVANE_WINEPREFIX:-$BRISVANE_BUILD/wineprefix}"
export WINEPREFIX="$BRISVANE_WINEPREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
shots="$BRISVANE_BUILD/screenshots"
mkdir -p "$shots"

e2e_xvfb_pid=""
e2e_setup_pid=""
e2e_cleanup() {
    [ -n "$e2e_setup_pid" ] && kill "$e2e_setup_pid" 2>/dev/null || true
    if [ -n "$e2e_xvfb_pid" ]; then
        wineserver -k 2>/dev/null || true
        kill "$e2e_xvfb_pid" 2>/dev/null || true
    fi
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
check() { # check <description> <actual> <expected>
    if [ "$2" != "$3" ]; then fail "$1: got '$2', expected '$3'"; fi
    echo "ok: $1 = $2"
}

# A display of our own unless one is set; the prefix is made once.
if [ -z "${DISPLAY:-}" ]; then
    eval "$("$repo/tools/xvfb-start")"
    e2e_xvfb_pid=$XVFB_PID
fi
"$repo/tools/wine-prefix-init"

wine_cmd() { "$repo/tools/wine-run" "$@"; }

# The DPI Wine reports to programs started after this.
set_dpi() {
    wine_cmd reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
}

# Starts the setup in the background; e2e_setup_pid is the wine launcher's pid.
# Its output goes to a file: the programs it starts (msiexec, explorer) inherit
# its standard handles and may outlive the test, and a pipe they hold would
# keep the test runner waiting.
start_setup() {
    "$repo/tools/wine-run" "$BRISVANE_EXE" "$@" >>"$BRISVANE_BUILD/setup-output.log" 2>&1 &
    e2e_setup_pid=$!
}

# Waits for the setup's window and prints its X window id.
find_window() {
    local id=""
    for _ in $(seq 1 300); do
        id=$(xdotool search --onlyvisible --name '^Brisvane Setup$' 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    fail "the window 'Brisvane Setup' did not appear"
}

window_size() { # prints WIDTHxHEIGHT of the X window (the client area: no window manager)
    xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'
}

# Saves a screenshot of the window as PNG.
screenshot() { # screenshot <window> <file>
    import -window "$1" "$2"
}

# Prints "r,g,b" of one pixel of a PNG.
pixel() { # pixel <file> <x> <y>
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# Waits for the launcher to end and leaves its exit code in setup_exit_code.
# (Not through $(...): a subshell cannot wait for this shell's children.)
wait_setup() {
    setup_exit_code=0
    wait "$e2e_setup_pid" || setup_exit_code=$?
    e2e_setup_pid=""
}

close_window() { # the title bar's close control, as Alt+F4 asks for it
    xdotool key --window "$1" alt+F4
}
