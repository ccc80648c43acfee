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

# Whether a process has really stopped on SIGSTOP: its state in /proc is
# "T" once the signal is taken; an ended process is "Z" or gone.
wait_until_stopped() { # wait_until_stopped <pid>
    local state deadline=$(( SECONDS + 5 ))
    while [ "$SECONDS" -lt "$deadline" ]; do
        state=$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null) || return 1
        case $state in
        T | t) return 0 ;;
        Z | X) return 1 ;;
        esac
        sleep 0.01
    done
    return 1
}

finishing_line_shown() {
    has_colour "$(shot 2-finishing)" 22 158 600 20 "80,80,80" 20
}

close_while_installing() { # close_while_installing <dpi>
    uninstall_product "$folder"
    start_walk "$1"
    click_at "${next_button[@]}"
    click_at "${license_box[@]}"
    click_at "${next_button[@]}"
    click_at "${folder_field[@]}"
    type_over "$folder"
    for _ in 1 2 3 4; do click_at "${next_button[@]}"; done

    rm -f "$log_file" # the log of an earlier attempt: the wait below is for this one's
    click_only "${next_button[@]}" # "Install"
    held=""
    local deadline=$(( SECONDS + 60 )) misses=0
    until held=$(pgrep -f 'msiexec.exe /i .*Closed While Installing' | head -n 1) && [ -n "$held" ]; do
        # Its log begun and no such process at three looks: it came and went.
        if [ -s "$log_file" ] && misses=$((misses + 1)) && [ "$misses" -ge 3 ]; then
            too_quick=1
            return 0
        fi
        [ "$SECONDS" -lt "$deadline" ] || fail "the worker's msiexec.exe never showed at $dpi DPI"
    done
    # Held once it is busy installing (its log has begun): stopped while it
    # starts up, a Wine program can hold up the X display for everybody. The
    # wait is a bare test of the file, no process started, as msiexec is quick.
    deadline=$(( SECONDS + 5 ))
    until [ -s "$log_file" ] || [ "$SECONDS" -ge "$deadline" ]; do :; done
    if ! kill -STOP "$held" 2>/dev/null || ! wait_until_stopped "$held"; then
        # Done before it could be held (a process that has ended but is not
        # yet reaped takes the signal too): this attempt shows nothing; the
        # caller closes the finished setup and tries again.
        held=""
        too_quick=1
        return 0
    fi
    pointer_to --window "$window" "$(px 600)" "$(px 400)"
    # The spinner turns, so the page never comes to rest: wait for the bar.
    wait_until 30 "the bar never emptied for the installing state at $dpi DPI" bar_shows "248,248,248"
    local file
    file=$(shot 1-installing)
    check "bar empty while installing at $dpi DPI" "$(pixel_at "$file" "${rightmost_button[@]}")" "248,248,248"
    check "no Back while installing at $dpi DPI" "$(pixel_at "$file" "${back_button[@]}")" "248,248,248"
    ! launch_box_shown "$file" || fail "a launch box while installing at $dpi DPI"

    close_window "$window"
    # The line that says the setup is finishing: text where the page was empty.
    wait_until 30 "no finishing line after closing at $dpi DPI" finishing_line_shown
    process_ended "$e2e_setup_pid" && fail "the setup ended while installing at $dpi DPI"
    window_titled '^Brisvane Setup$' || fail "the window went away while installing at $dpi DPI"

    release_held
    held=""
    wait_until 60 "the setup did not close by itself after the outcome at $dpi DPI" process_ended "$e2e_setup_pid"
    wait_setup
    check "exit code after closing while installing at $dpi DPI" "$setup_exit_code" "0"
    check "Minutes after closing at $dpi DPI" "$(reg_value 'HKCU\Software\Orlamede\Brisvane' Minutes)" "0x5"
    local values
    values=$(wine_cmd reg query 'HKCU\Software\Orlamede\Brisvane' 2>&1 | tr -d '\r')
    for name in Days Hours Seconds AutoClearEnabled Theme; do
        grep -qE "^ +$name +REG_" <<<"$values" || fail "$name missing at $dpi DPI; the key holds: $values"
    done
    check "Run entry after closing at $dpi DPI" \
        "$(reg_value 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' Brisvane)" "\"$folder\\brisvane.exe\""

    uninstall_product "$folder"
    rm -rf "$(unix_path 'C:\Brisvane Walk')"
}

too_quick=0
close_while_installing_at() { # close_while_installing_at <dpi>: up to three attempts
    for _ in 1 2 3; do
        too_quick=0
        close_while_installing "$1"
        [ "$too_quick" = 1 ] || return 0
        echo "msiexec.exe finished before it could be held at $1 DPI; once more"
        close_window "$window"
        wait_until 30 "the finished setup did not close at $1 DPI" process_ended "$e2e_setup_pid"
        wait_setup
    done
    fail "msiexec.exe always finished before it could be held at $1 DPI"
}

close_while_installing_at 96
close_while_installing_at 144
set_dpi 96
