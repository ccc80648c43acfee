# Holding the worker's msiexec.exe while the window is closed or the session
# ends: the installation of the small package takes well under a second.
# msiexec.exe is stopped (SIGSTOP) once its log has begun (stopped while it
# starts up, a Wine program can hold up the X display for everybody) and let
# go on (SIGCONT) by release_held. Sourced after lib.sh and walk_lib.sh.
held=""
too_quick=0
log_file="$(unix_path "$(wine_cmd cmd /c echo %TEMP% | tr -d '\r')")/Brisvane-Setup-$BRISVANE_BUILD_NUMBER/Brisvane-install.log"
release_held() { [ -n "$held" ] && kill -CONT "$held" 2>/dev/null || true; held=""; }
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

# From Welcome to "Install" with this folder typed; every other choice as proposed.
walk_to_install() { # walk_to_install <folder>
    click_at "${next_button[@]}"
    click_at "${license_box[@]}"
    click_at "${next_button[@]}"
    click_at "${folder_field[@]}"
    type_over "$1"
    for _ in 1 2 3 4; do click_at "${next_button[@]}"; done
    click_only "${next_button[@]}" # "Install"
}

# Clicks "Install" and holds the msiexec.exe installing into `folder` (a
# pattern for pgrep). Sets too_quick=1 when msiexec.exe was done before it
# could be held: that attempt shows nothing, and the caller tries again.
install_and_hold() { # install_and_hold <folder pattern>
    rm -f "$log_file" # the log of an earlier attempt: the wait below is for this one's
    walk_to_install "$2"
    held=""
    too_quick=0
    local deadline=$(( SECONDS + 60 )) misses=0
    until held=$(pgrep -f "msiexec.exe /i .*$1" | head -n 1) && [ -n "$held" ]; do
        # Its log begun and no such process at three looks: it came and went
        # between two of them (failing at once, it lives a few milliseconds).
        if [ -s "$log_file" ] && misses=$((misses + 1)) && [ "$misses" -ge 3 ]; then
            too_quick=1
            return 0
        fi
        [ "$SECONDS" -lt "$deadline" ] || fail "the worker's msiexec.exe never showed"
    done
    # A bare test of the file, no process started, as msiexec is quick.
    deadline=$(( SECONDS + 5 ))
    until [ -s "$log_file" ] || [ "$SECONDS" -ge "$deadline" ]; do :; done
    # A process that has ended but is not yet reaped takes the signal too.
    if ! kill -STOP "$held" 2>/dev/null || ! wait_until_stopped "$held"; then
        held=""
        too_quick=1
        return 0
    fi
    pointer_to --window "$window" "$(px 600)" "$(px 400)"
    # The spinner turns, so the page never comes to rest: wait for the bar.
    wait_until 30 "the bar never emptied for the installing state" bar_shows "248,248,248"
}

# Starts the setup and holds its installation into `folder`, in up to three
# attempts (a setup whose installer was too quick is closed and started anew).
start_and_hold() { # start_and_hold <folder pattern> <folder> [<dpi>, 96 when not given]
    for _ in 1 2 3; do
        start_walk "${3:-96}"
        install_and_hold "$1" "$2"
        [ "$too_quick" = 1 ] || return 0
        echo "msiexec.exe finished before it could be held; once more"
        close_window "$window"
        wait_until 30 "the finished setup did not close" process_ended "$e2e_setup_pid"
        wait_setup
        "${after_too_quick:-true}"
    done
    fail "msiexec.exe always finished before it could be held"
}

finishing_line_shown() {
    has_colour "$(shot finishing)" 22 158 600 20 "80,80,80" 20
}

failure_shown() {
    has_colour "$(shot failed)" 22 105 776 20 "185,71,58" 12
}
