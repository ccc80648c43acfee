# Shared steps of the end-to-end tests: the real BrisvaneSetup.exe under Wine
# and Xvfb, driven with xdotool and checked by screen pixels. Sourced by the
# test scripts; expects BRISVANE_EXE and a build folder in BRISVANE_BUILD.
set -Eeuo pipefail
# A command that fails ends the test (set -e); say which, so that a failure
# is never silent (say, a Wine tool whose start Wine refused).
trap 'echo "error: ${BASH_SOURCE[0]##*/} line $LINENO: \"$BASH_COMMAND\" failed with $?" >&2' ERR

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
: "${BRISVANE_BUILD:=$repo/build}"
: "${BRISVANE_EXE:=$BRISVANE_BUILD/src/BrisvaneSetup.exe}"
# Each test has a Wine prefix, a display and a scratch folder of its own, so
# tests run side by side without seeing each other's windows, registry or
# installations. The prefix is a fresh copy of the build's booted template
# at every run: nothing an earlier run left behind is seen.
# BRISVANE_E2E_NAME: the test's name, when one script serves two tests.
e2e_name=${BRISVANE_E2E_NAME:-$(basename "$0" .sh)}
scratch="$BRISVANE_BUILD/e2e/$e2e_name"
mkdir -p "$scratch"
export BRISVANE_WINEPREFIX_TEMPLATE="${BRISVANE_WINEPREFIX_TEMPLATE:-$BRISVANE_BUILD/wineprefix-template}"
export BRISVANE_WINEPREFIX="$BRISVANE_BUILD/wineprefix-e2e-$e2e_name"
export WINEPREFIX="$BRISVANE_WINEPREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
# Under tools/test, everything this test starts counts to it.
source "$repo/tools/cpu-group.sh"
join_cpu_group "$(basename "$BRISVANE_BUILD"):$(basename "$WINEPREFIX")"
# The wineserver lives until the test ends it.
export BRISVANE_WINESERVER_PERSIST=
setup_output="$scratch/setup-output.log"
shots="$BRISVANE_BUILD/screenshots"
mkdir -p "$shots"

e2e_xvfb_pid=""
e2e_setup_pid=""
pixel_reader_pid=""
# On any exit: the setup this test started (the launcher script and the Wine
# process it waits for); then, when this test started the prefix's wineserver
# the prefix's wineserver with everything still running in it; then the
# display.
e2e_cleanup() {
    # A test that ends with a failure, by fail or by a command that failed.
    [ $? -eq 0 ] || evidence
    if [ -n "$e2e_setup_pid" ]; then
        pkill -KILL -P "$e2e_setup_pid" 2>/dev/null || true
        kill -KILL "$e2e_setup_pid" 2>/dev/null || true
    fi
    "$repo/tools/wine-stop" "$WINEPREFIX"
    if [ -n "$pixel_reader_pid" ]; then
        kill "$pixel_reader_pid" 2>/dev/null || true
        wait "$pixel_reader_pid" 2>/dev/null || true
    fi
    if [ -n "$e2e_xvfb_pid" ]; then
        kill "$e2e_xvfb_pid" 2>/dev/null || true
        wait "$e2e_xvfb_pid" 2>/dev/null || true
    fi
}
trap e2e_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# A failure also shows what there is to see of it: the last screenshot taken,
# a screenshot of the whole display now, whether the setup still runs or its
# exit code, and what the setup and Wine wrote during this test.
last_screenshot=""
setup_exit_code=""
evidence() {
    [ -n "${evidence_shown:-}" ] && return 0
    evidence_shown=1
    echo "--- the last screenshot: ${last_screenshot:-none was taken}" >&2
    grab -window root "$scratch/display-at-failure.png" 2>/dev/null &&
        echo "--- the display at the failure: $scratch/display-at-failure.png" >&2
    if [ -n "$e2e_setup_pid" ] && kill -0 "$e2e_setup_pid" 2>/dev/null; then
        echo "--- the setup is still running" >&2
    elif [ -n "$e2e_setup_pid" ]; then
        local code=0
        wait "$e2e_setup_pid" 2>/dev/null || code=$?
        echo "--- the setup has ended, exit code $code" >&2
        # Now and then a new Wine process cannot reserve the fixed address
        # of its shared user data page and exits 1 before the program runs,
        # its error hidden by WINEDEBUG=-all (see tools/test): then the
        # launcher recorded no exit code, and nothing was written since the start.
        if [ "$code" = 1 ] && [ ! -s "$exit_code_file" ] &&
           [ "$(stat -c %s "$setup_output" 2>/dev/null || echo 0)" = "${output_before_start:-0}" ]; then
            echo "--- Wine ended the program's start before it ran (exit code 1, nothing written, no exit code recorded): a refused process start" >&2
        fi
    else
        echo "--- the setup's last exit code: ${setup_exit_code:-none seen}" >&2
    fi
    if [ -s "$setup_output" ]; then
        echo "--- the setup's output in this test ($setup_output):" >&2
        tail -n 40 "$setup_output" >&2
    fi
}
fail() {
    echo "FAIL: $*" >&2
    evidence
    exit 1
}
check() { # check <description> <actual> <expected>
    if [ "$2" != "$3" ]; then fail "$1: got '$2', expected '$3'"; fi
    echo "ok: $1 = $2"
}

eval "$("$repo/tools/xvfb-start")"
e2e_xvfb_pid=$XVFB_PID
"$repo/tools/wine-stop" "$WINEPREFIX"
rm -rf "$WINEPREFIX" "$setup_output"
"$repo/tools/wine-prefix-init"

# Runs a check again and again (every tenth of a second) until it succeeds;
# fails the test when it has not within the limit. The limits are far above
# what any step takes: they only keep a broken step from waiting forever.
wait_until() { # wait_until <limit in seconds> <what did not happen> <command> [arguments...]
    local limit=$1 what=$2
    shift 2
    local deadline=$(( SECONDS + limit ))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$what (waited $limit s)"
        # Several looks a second: each costs a process (a pixel read, xdotool).
        sleep 0.2
    done
}

# ImageMagick's import of one window or of the display. Bounded: an import
# of a window that goes away while it reads can wait for ever (seen with a
# window whose Wine server had just been ended), and a test must fail, not hang.
grab() { timeout 20 import "$@"; }

# A window's pixels read through libX11 by one reader (window_pixels.py)
# that lives as long as the test, for the loops that look several times a
# second: an ImageMagick import costs several times the processor time, which
# a test waiting for an installation took from the installation itself, and
# a new interpreter for every look cost as much as the look. Debian's Python:
# a version manager's wrapper in PATH costs more than the look. Requests and
# answers go through two named pipes, a line each (see window_pixels.py);
# the reader starts with the test's display, in this shell (a look inside a
# $(...) must find it there).
pixel_reader_in="" pixel_reader_out=""
start_pixel_reader() {
    local pipes="$scratch/pixel-reader"
    rm -f "$pipes.in" "$pipes.out"
    mkfifo "$pipes.in" "$pipes.out"
    /usr/bin/python3 "$repo/tests/e2e/window_pixels.py" serve <"$pipes.in" >"$pipes.out" 2>"$pipes.log" &
    pixel_reader_pid=$!
    # In the order the reader opens them, or both ends would wait.
    exec {pixel_reader_in}>"$pipes.in" {pixel_reader_out}<"$pipes.out"
}
# Prints the reader's answer to a request; status 0 for "ok", 1 for "no"
# (the window is gone, not painted, ...), 2 when the request was refused or
# the reader is not there any more, which a test must not take for a "no".
window_pixels_tool() { # window_pixels_tool <request words...>
    local answer
    if ! kill -0 "$pixel_reader_pid" 2>/dev/null || ! echo "$*" >&"$pixel_reader_in" ||
       ! IFS= read -r answer <&"$pixel_reader_out"; then
        echo "error: the pixel reader has ended ($scratch/pixel-reader.log: $(tail -n 3 "$scratch/pixel-reader.log" 2>/dev/null))" >&2
        return 2
    fi
    case $answer in
        ok) return 0 ;;
        "ok "*) echo "${answer#ok }" ;;
        no) return 1 ;;
        *) echo "error: the pixel reader answered '$answer' to '$*'" >&2; return 2 ;;
    esac
}
start_pixel_reader

# A digest of a window's pixels as they are now (not of a picture file, which
# also holds a time stamp); fails when the window is gone.
window_pixels() { # window_pixels <window>
    window_pixels_tool digest "$1"
}

# The colour at a point of a window as it is now, "r,g,b"; fails when the
# window is gone.
window_pixel() { # window_pixel <window> <x> <y>
    window_pixels_tool pixel "$@"
}

# Waits until a window has drawn what the last input asked for: its pixels
# differ from `before` (when given) and then stay the same over a few frame
# intervals (the setup draws at least every 150 ms). Returns at once when the
# window has gone, as after "Finish" or "Cancel".
wait_for_rest() { # wait_for_rest <window> [<window_pixels before>]
    local before=${2:-} now last="" deadline=$(( SECONDS + 30 ))
    while [ "$SECONDS" -lt "$deadline" ]; do
        now=$(window_pixels "$1") || { [ $? = 1 ] && return 0; fail "the window's pixels could not be read"; }
        if [ "$now" != "$before" ]; then
            [ "$now" = "$last" ] && return 0
            last=$now
        fi
        sleep 0.25
    done
    if [ -n "$before" ] && [ -z "$last" ]; then
        fail "the window showed no change after the last input (waited 30 s)"
    fi
    fail "the window kept changing after the last input (waited 30 s)"
}

# Whether a window shows a picture: more than one colour, not the blank
# surface it has before its first frame.
window_painted() { # window_painted <window>
    window_pixels_tool painted "$1"
}

# Waits for a window's first frames: painted, then at rest.
wait_for_first_frames() { # wait_for_first_frames <window>
    wait_until 30 "the window never showed a picture" window_painted "$1"
    wait_for_rest "$1"
}

# Whether a process has ended.
process_ended() { # process_ended <pid>
    ! kill -0 "$1" 2>/dev/null
}

# Moves the pointer and waits until the X server has moved it, then runs
# further xdotool commands (say, "click 1"). xdotool's own --sync waits until
# the pointer has left the place it was at: asked for the place it is at
# already, it waits about 15 s for nothing. A step aside first makes every
# move a real one.
pointer_to() { # pointer_to [--window <window>] <x> <y> [xdotool commands...]
    local on=()
    if [ "$1" = --window ]; then
        on=(--window "$2")
        shift 2
    fi
    local x=$1 y=$2
    shift 2
    xdotool mousemove "${on[@]}" $(( x > 0 ? x - 1 : x + 1 )) "$y" mousemove --sync "${on[@]}" "$x" "$y" "$@"
}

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
    start_program "$BRISVANE_EXE" "$@"
}

# Any build of the setup, started the same way: through the test helper that
# reads its exit code as Windows records it (see wait_setup).
: "${BRISVANE_EXIT_CODE_LAUNCHER:=$BRISVANE_BUILD/tests/helpers/exit_code_launcher.exe}"
exit_code_file="$scratch/setup-exit-code"
start_program() { # start_program <exe> [arguments...]
    rm -f "$exit_code_file"
    output_before_start=$(stat -c %s "$setup_output" 2>/dev/null || echo 0)
    BRISVANE_EXIT_CODE_FILE="Z:$exit_code_file" "$repo/tools/wine-run" "$BRISVANE_EXIT_CODE_LAUNCHER" \
        "Z:${1//\//\\}" "${@:2}" >>"$setup_output" 2>&1 &
    e2e_setup_pid=$!
}

# Waits for the setup's window and prints its X window id.
find_window() {
    wait_until 30 "the window 'Brisvane Setup' did not appear" window_titled '^Brisvane Setup$'
    echo "$found_window"
}

# Whether a visible window with this title (a regular expression) is there;
# leaves its id in found_window.
window_titled() { # window_titled <title>
    found_window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$found_window" ]
}

window_size() { # prints WIDTHxHEIGHT of the X window (the client area: no window manager)
    xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'
}

# Saves a screenshot of the window as PNG.
# Through the pixel reader; ImageMagick's import, which has its own way
# with a window partly off the screen, for one that is.
screenshot() { # screenshot <window> <file>
    last_screenshot=$2
    local status=0
    window_pixels_tool png "$1" "$2" || status=$?
    case $status in
        1) grab -window "$1" "$2" ;;
        *) return "$status" ;;
    esac
}

# Prints "r,g,b" of one pixel of a PNG.
pixel() { # pixel <file> <x> <y>
    window_pixels_tool file-pixel "$@"
}

# Waits for the launcher to end and leaves the setup's exit code in
# setup_windows_exit_code, and as a shell sees it (modulo 256) in
# setup_exit_code. The code is the one Windows recorded: the shell's own view
# can be 137 where Wine's server killed a process that was slow to finish
# tidying up after its last thread had ended (seen on busy cores).
# (Not through $(...): a subshell cannot wait for this shell's children.)
wait_setup() {
    wait_until 60 "the setup did not end" process_ended "$e2e_setup_pid"
    local seen=0
    wait "$e2e_setup_pid" || seen=$?
    e2e_setup_pid=""
    if [ -s "$exit_code_file" ]; then
        setup_windows_exit_code=$(tr -d '\r\n' <"$exit_code_file")
        setup_exit_code=$(( setup_windows_exit_code % 256 ))
        [ "$seen" = "$setup_exit_code" ] ||
            echo "note: the shell saw exit code $seen, Windows recorded $setup_windows_exit_code" >&2
    else
        echo "note: no exit code recorded by Windows (the launcher did not finish); the shell saw $seen" >&2
        setup_windows_exit_code=$seen setup_exit_code=$seen
    fi
}

close_window() { # the title bar's close control, as Alt+F4 asks for it
    xdotool key --window "$1" alt+F4
}
