#!/usr/bin/env bash
# A folder name in Japanese and Korean typed into the Location page: its
# letters are not in the setup's own font and come from the system's fonts
# folder (tools/wine-prefix-init puts WenQuanYi Micro Hei there). The same
# number of letters that no font has (Lisu) draw replacement marks instead:
# the two fields must differ. xdotool types Unicode letters under Xvfb by
# mapping a spare key code to each; Wine turns them into WM_CHAR.
# Screenshots: cjk-folder-<dpi>dpi-*.png.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/walk_lib.sh"
walk_name=cjk-folder

field=(24 125 280 20) # the folder field in points: x, y, w, h

field_digest() {
    convert "$1" -crop "$(px "${field[2]}")x$(px "${field[3]}")+$(px "${field[0]}")+$(px "${field[1]}")" +repage rgb:- |
        md5sum | cut -d' ' -f1
}

for at in 96 144; do
    start_walk "$at"
    click_at "${next_button[@]}"
    click_at "${license_box[@]}"
    click_at "${next_button[@]}"
    click_at "${folder_field[@]}"
    type_over 'C:\ꓐꓑꓒ\ꓓꓔꓕ'
    marks=$(shot 1-no-font)
    click_at "${folder_field[@]}"
    type_over 'C:\日本語\한국어'
    letters=$(shot 2-location)
    [ "$(field_digest "$marks")" != "$(field_digest "$letters")" ] ||
        fail "the Japanese and Korean letters look like replacement marks at $dpi DPI"
    echo "ok: Japanese and Korean letters drawn at $dpi DPI"
    click_at "${next_button[@]}"
    click_at "${next_button[@]}"
    click_at "${next_button[@]}"
    click_at "${next_button[@]}"
    shot 3-ready >/dev/null
    close_window "$window"
    wait_setup
    check "exit code after closing at $dpi DPI" "$setup_exit_code" "0"
done
set_dpi 96
