#!/usr/bin/env bash
# "Browse..." on the Location page with the system's folder picker (Wine's
# common item dialog): it opens in the folder typed in the field, a folder
# chosen there replaces the text, and cancelling leaves the text as it was,
# also when the field is empty. The field's text is read back by comparing
# its pixels with the same text typed by hand.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/walk_lib.sh"
walk_name=walk-browse

readonly field_area=(22 126 280 18) # x, y, w, h

# The field as it looks now, with the pointer parked where it touches nothing.
field_picture() { # field_picture <name>
    pointer_to --window "$window" "$(px 600)" "$(px 400)"
    settle
    local file
    file=$(shot "$1")
    convert "$file" -crop "$(px "${field_area[2]}")x$(px "${field_area[3]}")+$(px "${field_area[0]}")+$(px "${field_area[1]}")" \
        +repage "$scratch/walk-field-$1.png"
    echo "$scratch/walk-field-$1.png"
}

same_picture() { # same_picture <a> <b>
    [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = "0" ]
}

start_walk 96
click_at "${next_button[@]}"
click_at "${license_box[@]}"
click_at "${next_button[@]}"

# The picker starts in the typed folder: a bare name chosen there is a
# subfolder of it.
click_at "${folder_field[@]}"
type_over 'C:\windows\system32'
open_picker
xdotool type --delay 40 'drivers'
close_picker Return
picked=$(field_picture 1-picked)
click_at "${folder_field[@]}"
type_over 'C:\windows\system32\drivers'
typed=$(field_picture 2-typed)
same_picture "$picked" "$typed" || fail "the picked folder is not C:\\windows\\system32\\drivers"
echo "ok: picked C:\\windows\\system32\\drivers, starting in C:\\windows\\system32"

# Cancelling keeps a typed folder that does not exist yet, exactly.
click_at "${folder_field[@]}"
type_over 'C:\Not There Yet\Brisvane'
kept_before=$(field_picture 3-typed-new)
open_picker
close_picker Escape
kept_after=$(field_picture 4-after-cancel)
same_picture "$kept_before" "$kept_after" || fail "cancelling the picker changed the folder"
echo "ok: cancelling kept the typed folder"

# An empty field opens the picker wherever it opens by default; cancelling
# leaves the field empty.
click_at "${folder_field[@]}"
before=$(window_pixels "$window")
xdotool key ctrl+a BackSpace Return
settle "$before"
empty_before=$(field_picture 5-empty)
open_picker
close_picker Escape
empty_after=$(field_picture 6-empty-after-cancel)
same_picture "$empty_before" "$empty_after" || fail "cancelling the picker filled the empty field"
echo "ok: cancelling kept the field empty"

# "Restore Default" puts the proposed folder back into the empty field.
click_at 64 157
restored=$(field_picture 7-restored)
click_at "${folder_field[@]}"
type_over 'C:\Program Files\Orlamede\Brisvane'
default_typed=$(field_picture 8-default-typed)
same_picture "$restored" "$default_typed" || fail "Restore Default did not bring back the proposed folder"
echo "ok: Restore Default"

click_at "${rightmost_button[@]}" # "Cancel"
wait_setup
check "exit code after Cancel" "$setup_exit_code" "0"
