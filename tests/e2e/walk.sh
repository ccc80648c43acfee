#!/usr/bin/env bash
# A user's whole way through the wizard, in the real exe under Wine and Xvfb,
# at 96 and at 144 DPI: accept the license, type a folder with blanks, pick
# Dark, set a lifetime, untick start with Windows, install the real package,
# see the installed state and press "Finish", which hands the installed
# brisvane.exe to Explorer. Then the files and the six settings values are
# checked. A screenshot of every page goes to the build's screenshot folder.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/walk_lib.sh"
walk_name=${BRISVANE_SHOT_NAME:-walk} # with_cpu_renderer.sh names its own
: "${BRISVANE_BUILD_NUMBER:?the build number comes from the build (ctest sets it)}"

product_window() { # the product's window, in found_window
    found_window=$(xdotool search --name '^Brisvane$' 2>/dev/null | head -n 1 || true)
    [ -n "$found_window" ]
}
product_running() { ps -eo args= | grep -qxF "$1\\brisvane.exe"; } # product_running <folder>
product_ended() { ! product_running "$1"; }

walk_at() { # walk_at <dpi> <typed folder> [<subfolder picked there with "Browse...">]
    local folder=$2 file
    [ -n "${3:-}" ] && folder="$2\\$3"
    uninstall_product "$folder" # whatever an interrupted run left
    rm -rf "$(unix_path "$2")"
    if [ -n "${3:-}" ]; then
        mkdir -p "$(unix_path "$2")/$3"
    fi
    start_walk "$1"
    shot 1-welcome >/dev/null

    click_at "${next_button[@]}"
    file=$(shot 2-license)
    check "Next greyed out before the license is accepted at $dpi DPI" \
        "$(pixel_at "$file" "${next_button[0]}" 621)" "248,248,248"
    click_at "${license_box[@]}"
    click_at "${next_button[@]}"

    click_at "${folder_field[@]}"
    type_over "$2"
    if [ -n "${3:-}" ]; then
        # The picker opens in the typed folder; its one subfolder is chosen
        # with the mouse, so its name comes from the file system, not from
        # typing.
        open_picker
        click_in_picker "${picker_first_item[@]}"
        pointer_to --window "$picker" "${picker_open_button[@]}" click 1
        wait_picker_closed
    fi
    shot 3-location >/dev/null
    click_at "${next_button[@]}"

    click_at "${dark_preview[@]}"
    file=$(shot 4-appearance)
    # The chosen preview wears the selection colours around its picture.
    has_colour "$file" 410 150 20 240 "23,108,43" || fail "the dark preview is not shown selected at $dpi DPI"
    click_at "${next_button[@]}"

    local values=(1 2 30 15) i
    for i in 0 1 2 3; do
        click_at "${lifetime_fields[$i]}" "$lifetime_row"
        type_over "${values[$i]}"
    done
    shot 5-protection >/dev/null
    click_at "${next_button[@]}"

    click_at "${first_box[@]}" # untick "Start Brisvane with Windows"
    shot 6-startup >/dev/null
    click_at "${next_button[@]}"
    shot 7-ready >/dev/null

    click_only "${next_button[@]}" # "Install"
    wait_for_outcome
    file=$(shot 8-installed)
    launch_box_shown "$file" || fail "no launch box on the last page at $dpi DPI"
    ! has_colour "$file" 22 105 776 60 "185,71,58" 12 || fail "the last page shows a failure at $dpi DPI"

    click_at "${rightmost_button[@]}" # "Finish"
    wait_setup
    check "exit code after Finish at $dpi DPI" "$setup_exit_code" "0"

    # Explorer starts the installed product, which opens its window; the
    # process runs from the folder typed on the Location page.
    wait_until 30 "the product did not start after Finish at $dpi DPI" product_window
    local product=$found_window
    product_running "$folder" || fail "no process runs $folder\\brisvane.exe at $dpi DPI"
    echo "ok: Explorer started $folder\\brisvane.exe"
    xdotool key --window "$product" alt+F4
    wait_until 30 "the product did not end after Alt+F4 at $dpi DPI" product_ended "$folder"

    # The package stays in the setup's work folder, named after this build.
    local work_folder
    work_folder=$(unix_path "$(wine_cmd cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')\\Brisvane-Setup-$BRISVANE_BUILD_NUMBER")
    cmp -s "$work_folder/Brisvane.msi" "$BRISVANE_BUILD/Brisvane.msi" ||
        fail "the package is not in $work_folder at $dpi DPI"
    echo "ok: the package stays in Brisvane-Setup-$BRISVANE_BUILD_NUMBER"

    local installed
    installed=$(unix_path "$folder")
    [ -f "$installed/brisvane.exe" ] || fail "brisvane.exe is not in $installed"
    [ -f "$installed/README.md" ] || fail "README.md is not in $installed"
    cmp -s "$installed/LICENSE.md" "$repo/assets/LICENSE.md" || fail "LICENSE.md is not the shown license"
    echo "ok: files installed in $folder"

    check_walked_choices

    uninstall_product "$folder"
    rm -rf "$(unix_path "$2")"
}

# xdotool types letters that the keyboard map lacks by remapping a spare key
# for each, and Wine now and then misses one; so letters beyond ASCII come
# from a folder picked in the picker instead of typed ones.
walk_at 96 'C:\Brisvane Walk' 'Ünïcødé Ελληνικά Кириллица'
walk_at 144 'C:\Brisvane Walk\Install Here'
set_dpi 96
