#!/usr/bin/env bash
# The window's close control while the worker installs, at 96 and at 144 DPI:
# the last page shows its installing state with an empty bar, and closing the
# window ends the setup at once with exit code 0, without waiting for the
# installation. Windows Installer finishes this small package within a second
# or two, so the test holds the msiexec.exe that the worker started (SIGSTOP)
# while the window is closed, and ends it afterwards. That process is only the
# client: the installation itself runs in Wine's installer service and goes on.
# (A client let go with SIGCONT may wait forever for a reply it missed while
# stopped, so it is killed instead.)
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/walk_lib.sh"
walk_name=walk-close
folder='C:\Brisvane Walk\Closed While Installing'
installer=""
release_installer() { [ -n "$installer" ] && kill -KILL "$installer" 2>/dev/null || true; }
trap 'release_installer; e2e_cleanup' EXIT

close_while_installing() { # close_while_installing <dpi>
    uninstall_product "$folder"
    start_walk "$1"
    click_at "${next_button[@]}"
    click_at "${license_box[@]}"
    click_at "${next_button[@]}"
    click_at "${folder_field[@]}"
    type_over "$folder"
    for _ in 1 2 3 4; do click_at "${next_button[@]}"; done

    click_only "${next_button[@]}" # "Install"
    installer=""
    for _ in $(seq 1 1000); do
        installer=$(ps -eo pid=,args= | grep -i 'msiexec' | grep -F "$folder" | awk '{print $1}' | head -n 1 || true)
        [ -n "$installer" ] && break
        sleep 0.01
    done
    [ -n "$installer" ] || fail "the worker's msiexec.exe never showed at $dpi DPI"
    kill -STOP "$installer"
    xdotool mousemove --sync --window "$window" "$(px 600)" "$(px 400)"
    # The spinner turns, so the page never comes to rest: wait for the bar.
    wait_until 30 "the bar never emptied for the installing state at $dpi DPI" bar_shows "248,248,248"
    local file
    file=$(shot 1-installing)
    check "bar empty while installing at $dpi DPI" "$(pixel_at "$file" "${rightmost_button[@]}")" "248,248,248"
    check "no Back while installing at $dpi DPI" "$(pixel_at "$file" "${back_button[@]}")" "248,248,248"
    ! launch_box_shown "$file" || fail "a launch box while installing at $dpi DPI"

    close_window "$window"
    wait_setup
    check "exit code after closing while installing at $dpi DPI" "$setup_exit_code" "0"

    # The installation runs on without the setup; removing the product waits
    # for it in the installer service.
    release_installer
    installer=""
    uninstall_product "$folder"
    rm -rf "$(unix_path 'C:\Brisvane Walk')"
}

close_while_installing 96
close_while_installing 144
set_dpi 96
