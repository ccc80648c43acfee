#!/usr/bin/env bash
# A folder name in Japanese and Korean put into the Location page: its
# letters are not in the setup's own font and come from the system's fonts
# folder (tools/wine-prefix-init puts WenQuanYi Micro Hei there). The same
# number of letters that no font has (Lisu) draw replacement marks instead:
# the two fields must differ. The text goes in as a user's paste (Ctrl+V)
# from the clipboard, and its copy (Ctrl+C) is read back: both through
# window_tool, on the Windows side of Wine's clipboard.
#
# xdotool types a letter that no key has by mapping a spare key code to it
# for the moment of the key press. Wine loses some of them (it reads the
# changed key map too late): typed as one string "C:\日本語\한국어" came out
# as "C:\日語\한", one letter at a time with pauses still "C:\ꓐꓑꓒ\ꓓ" for
# "C:\ꓐꓑꓒ\ꓓꓔꓕ". Hence the paste.
# Screenshots: cjk-folder-<dpi>dpi-*.png.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/walk_lib.sh"
walk_name=cjk-folder
export LC_ALL=C.UTF-8 # Wine reads the helper's arguments in the locale's encoding

field=(24 125 280 20) # the folder field in points: x, y, w, h

: "${BRISVANE_WINDOW_TOOL:=$BRISVANE_BUILD/tests/helpers/window_tool.exe}"
clipboard() { "$repo/tools/wine-run" "$BRISVANE_WINDOW_TOOL" "Brisvane Setup" clipboard "$@" 2>/dev/null | tr -d '\r'; }

# The field's text as it copies it.
copied_text() {
    clipboard "(nothing copied)" >/dev/null
    xdotool key ctrl+a ctrl+c
    sleep 0.3
    clipboard
}

# Replaces the field's text with a paste of `text`.
paste_over() { # paste_over <text>
    local before
    clipboard "$1" >/dev/null
    before=$(window_pixels "$window")
    xdotool key ctrl+a ctrl+v
    settle "$before"
}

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
    paste_over 'C:\ꓐꓑꓒ\ꓓꓔꓕ'
    marks=$(shot 1-no-font)
    check "the pasted Lisu folder at $dpi DPI" "$(copied_text)" 'C:\ꓐꓑꓒ\ꓓꓔꓕ'
    paste_over 'C:\日本語\한국어'
    letters=$(shot 2-location)
    check "the pasted Japanese and Korean folder at $dpi DPI" "$(copied_text)" 'C:\日本語\한국어'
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
