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
source "$(dirname "$0")/hold_lib.sh"
walk_name=walk-close
folder='C:\Brisvane Walk\Closed While Installing'
# A setup whose installer was too quick to hold installed: remove it before
# the next attempt.
uninstall_walked() { uninstall_product "$folder"; }
after_too_quick=uninstall_walked

close_while_installing_at() { # close_while_installing_at <dpi>
    uninstall_product "$folder"
    start_and_hold 'Closed While Installing' "$folder" "$1"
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

close_while_installing_at 96
close_while_installing_at 144
set_dpi 96
