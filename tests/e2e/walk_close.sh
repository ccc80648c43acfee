#!/usr/bin/env bash
# The window's close control while the worker installs, at 96 and at 144 DPI.
# The last page shows its installing state with an empty bar; closing the
# window then does not end the setup: it says that it is finishing, waits for
# the worker's outcome, and closes by itself with exit code 0, with the six
# settings and the Run entry written.
# The installation of this small package takes well under a second, so the
# test holds the msiexec.exe that the worker started (SIGSTOP) while the
# window is closed, and lets it go on (SIGCONT) once the setup has been seen
# to stay. (taskkill.exe is not held: stopped at the wrong moment it can
# freeze the X display for every other program.)
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/walk_lib.sh"
walk_name=walk-close
folder='C:\Brisvane Walk\Closed While Installing'
held=""
log_file="$(unix_path "$(wine_cmd cmd /c echo %TEMP% | tr -d '\r')")/Brisvane-Setup-$BRISVANE_BUILD_NUMBER/Brisvane-install.log"
release_held() { [ -n "$held" ] && kill -CONT "$held" 2>/dev/null || true; }
trap 'release_held; e2e_cleanup' EXIT

close_while_installing() { # close_while_installing <dpi>
    uninstall_product "$folder"
    start_walk "$1"
    click_at "${next_button[@]}"
    click_at "${license_box[@]}"
    click_at "${next_button[@]}"
    click_at "${folder_field[@]}"
    type_over "$folder"
    for _ in 1 2 3 4; do click_at "${next_button[@]}"; done

    xdotool mousemove --window "$window" "$(px "${next_button[0]}")" "$(px "${next_button[1]}")"
    sleep 0.2
    xdotool click 1 # "Install"
    held=""
    for _ in $(seq 1 2000); do
        held=$(pgrep -f 'msiexec.exe /i .*Closed While Installing' | head -n 1 || true)
        [ -n "$held" ] && break
        sleep 0.005
    done
    [ -n "$held" ] || fail "the worker's msiexec.exe never showed at $dpi DPI"
    # Held once it is busy installing (its log has begun): stopped while it
    # starts up, a Wine program can hold up the X display for everybody.
    for _ in $(seq 1 400); do
        [ -s "$log_file" ] && break
        sleep 0.005
    done
    kill -STOP "$held" || fail "msiexec.exe ended before it could be held at $dpi DPI"
    xdotool mousemove --window "$window" "$(px 600)" "$(px 400)"
    settle
    local file
    file=$(shot 1-installing)
    check "bar empty while installing at $dpi DPI" "$(pixel_at "$file" "${rightmost_button[@]}")" "248,248,248"
    check "no Back while installing at $dpi DPI" "$(pixel_at "$file" "${back_button[@]}")" "248,248,248"
    ! launch_box_shown "$file" || fail "a launch box while installing at $dpi DPI"

    close_window "$window"
    settle
    settle
    kill -0 "$e2e_setup_pid" 2>/dev/null || fail "the setup ended while installing at $dpi DPI"
    xdotool search --onlyvisible --name '^Brisvane Setup$' >/dev/null ||
        fail "the window went away while installing at $dpi DPI"
    file=$(shot 2-finishing)
    # The line that says the setup is finishing: text where the page was empty.
    has_colour "$file" 22 158 600 20 "80,80,80" 20 || fail "no finishing line at $dpi DPI"

    release_held
    held=""
    for _ in $(seq 1 600); do
        kill -0 "$e2e_setup_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$e2e_setup_pid" 2>/dev/null && fail "the setup did not close by itself after the outcome at $dpi DPI"
    wait_setup
    check "exit code after closing while installing at $dpi DPI" "$setup_exit_code" "0"
    check "Minutes after closing at $dpi DPI" "$(reg_value 'HKCU\Software\Orlamede\Brisvane' Minutes)" "0x5"
    for name in Days Hours Seconds AutoClearEnabled Theme; do
        [ -n "$(reg_value 'HKCU\Software\Orlamede\Brisvane' "$name")" ] || fail "$name missing at $dpi DPI"
    done
    check "Run entry after closing at $dpi DPI" \
        "$(reg_value 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' Brisvane)" "\"$folder\\brisvane.exe\""

    uninstall_product "$folder"
    rm -rf "$(unix_path 'C:\Brisvane Walk')"
}

close_while_installing 96
close_while_installing 144
set_dpi 96
