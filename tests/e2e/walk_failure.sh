#!/usr/bin/env bash
# The failed installation as a user meets it, at 96 and at 144 DPI: an
# all-zero lifetime with Auto Clear on passes every page and "Install", and
# the worker refuses it; the last page shows the failure in its colour with
# "Back" and "Cancel". "Back" returns to the summary with every choice as it
# was, and "Cancel" closes the window. Screenshots of every state go to the
# build's screenshot folder.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/walk_lib.sh"
walk_name=walk-failure

walk_at() { # walk_at <dpi>
    local file
    start_walk "$1"
    click_at "${next_button[@]}"
    click_at "${license_box[@]}"
    click_at "${next_button[@]}"
    click_at "${folder_field[@]}"
    type_over 'D:\Somewhere Else'
    click_at "${next_button[@]}"
    click_at "${next_button[@]}"
    click_at "${lifetime_fields[2]}" "$lifetime_row" # minutes, the only unit not at 0
    type_over 0
    shot 1-protection >/dev/null
    click_at "${next_button[@]}"
    click_at "${next_button[@]}"
    local before
    before=$(shot 2-ready)

    click_only "${next_button[@]}" # "Install"
    wait_for_outcome
    file=$(shot 3-failed)
    # The worker's message in the failure colour, then the hint; no launch box.
    has_colour "$file" 22 105 776 20 "185,71,58" 12 || fail "no message in the failure colour at $dpi DPI"
    ! launch_box_shown "$file" || fail "a launch box on the failed page at $dpi DPI"
    check "Back shown at $dpi DPI" "$(pixel_at "$file" "${back_button[0]}" 621)" "230,230,230"

    click_at "${back_button[@]}"
    local after
    after=$(shot 4-ready-again)
    # Every choice intact: the summary is the same picture as before.
    local page_area="$(px 820)x$(px 540)+0+$(px 57)"
    convert "$before" -crop "$page_area" +repage "$BRISVANE_BUILD/walk-before.png"
    convert "$after" -crop "$page_area" +repage "$BRISVANE_BUILD/walk-after.png"
    check "pixels of the summary changed by Back at $dpi DPI" \
        "$(compare -metric AE "$BRISVANE_BUILD/walk-before.png" "$BRISVANE_BUILD/walk-after.png" null: 2>&1 || true)" "0"

    click_only "${next_button[@]}" # "Install" again: the same refusal
    wait_for_outcome
    file=$(shot 5-failed-again)
    has_colour "$file" 22 105 776 20 "185,71,58" 12 || fail "no message on the second attempt at $dpi DPI"
    click_at "${rightmost_button[@]}" # "Cancel"
    wait_setup
    check "exit code after Cancel at $dpi DPI" "$setup_exit_code" "0"
}

walk_at 96
walk_at 144
set_dpi 96
