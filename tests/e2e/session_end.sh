#!/usr/bin/env bash
# Signing out while the worker installs, with the messages Windows sends sent
# to the real window from another process (tests/helpers/window_tool.cpp),
# at 96 DPI. WM_QUERYENDSESSION is answered "no" while msiexec.exe runs (held
# here); WM_ENDSESSION then makes the window wait for the outcome (it draws no
# frame meanwhile, so its spinner stops) and end the process right there,
# inside the handler, before it answers (Windows may end a process with a
# code of its own once it has answered): exit code 0 with the settings saved
# after a success, 1603 after a failure the user never saw. The sender sees
# no answer and reads the whole exit code from the ended process.
# Wine has no ShutdownBlockReasonQuery, so the reason the window registers is
# not read back here (the UI tests read it where the system has the call).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/walk_lib.sh"
source "$(dirname "$0")/hold_lib.sh"
walk_name=session-end
echo "note: the reason the window registers is not read back: Wine 8's user32 has no ShutdownBlockReasonQuery"
: "${BRISVANE_WINDOW_TOOL:=$BRISVANE_BUILD/tests/helpers/window_tool.exe}"

window_tool() { "$repo/tools/wine-run" "$BRISVANE_WINDOW_TOOL" "Brisvane Setup" "$@" 2>/dev/null | tr -d '\r'; }

session_end() { # session_end <folder pattern> <folder> <exit code> <exit code seen from bash>
    local ending="$scratch/end-session.txt"
    uninstall_product "$2"
    start_and_hold "$1" "$2"
    check "answer to WM_QUERYENDSESSION while installing into $2" "$(window_tool query-end-session)" "0"
    process_ended "$e2e_setup_pid" && fail "the setup ended after refusing the end of the session"

    rm -f "$ending"
    window_tool end-session >"$ending" &
    local sender=$!
    # The window's thread now waits for the outcome and draws nothing: the
    # spinner, which otherwise turns every frame, stands still.
    wait_for_rest "$window"
    release_held
    wait "$sender" || true
    check "how WM_ENDSESSION ended while installing into $2" "$(cat "$ending")" "ended $3"
    wait_until 30 "the setup did not end with the session" process_ended "$e2e_setup_pid"
    wait_setup
    check "exit code when the session ended while installing into $2" "$setup_exit_code" "$4"
}

session_end 'Session End' 'C:\Brisvane Walk\Session End' 0 0
check "Minutes saved before the session ended" "$(reg_value 'HKCU\Software\Orlamede\Brisvane' Minutes)" "0x5"
check "Run entry saved before the session ended" \
    "$(reg_value 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' Brisvane)" "\"C:\\Brisvane Walk\\Session End\\brisvane.exe\""
uninstall_product 'C:\Brisvane Walk\Session End'
rm -rf "$(unix_path 'C:\Brisvane Walk')"

# 1603 (ERROR_INSTALL_FAILURE), seen from bash modulo 256 as 67.
session_end "$failing_pattern" "$failing_folder" 1603 67
[ -z "$(reg_value 'HKCU\Software\Orlamede\Brisvane' Minutes)" ] || fail "settings written after a failure"
