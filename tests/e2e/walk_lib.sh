# Steps shared by the walks through the wizard: places of the controls in
# logical points (converted to pixels for the DPI under test), clicks and
# typing through xdotool, waiting for what the window shows, and reading back
# what an installation left. Sourced after lib.sh.

dpi=96
window=""

px() { # px <points>: pixels at the current DPI, rounded
    echo $(( ($1 * dpi + 48) / 96 ))
}

# Where the controls are, in points from the client area's top left corner
# (820 x 650 points). The bar's buttons: "Back" at the left margin, "Cancel"
# against the right one, "Next"/"Install" left of "Cancel".
readonly back_button=(28 628)
readonly next_button=(738 628)       # also "Install"
readonly rightmost_button=(792 628)  # "Cancel", or "Finish" alone
readonly license_box=(30 534)
readonly folder_field=(160 135)
readonly dark_preview=(524 270)
readonly first_box=(30 121)          # "Enable Auto Clear", "Start Brisvane with Windows"
readonly launch_box=(22 129 14 14)   # the box of "Launch Brisvane now": x, y, w, h
readonly lifetime_fields=(42 90 138 186) # days, hours, minutes, seconds: x
readonly lifetime_row=173
readonly browse_button=(336 135)
readonly open_log_button=(770 159)   # "Open Log" on the failure page of an installer that ran
# Wine's folder picker at 96 DPI, in pixels of its own window.
readonly picker_first_item=(200 48)
readonly picker_open_button=(660 472)

# Frames come at least every 150 ms and the window handles a press and its
# release in separate frames; this leaves a few frames for each step.
settle() { sleep 0.5; }

click_at() { # click_at <x points> <y points>
    xdotool mousemove --window "$window" "$(px "$1")" "$(px "$2")"
    sleep 0.2
    xdotool click 1
    settle
}

# Replaces the text of the field that has the keyboard and confirms it.
type_over() { # type_over <text>
    xdotool key ctrl+a
    xdotool type --delay 40 "$1"
    xdotool key Return
    settle
}

shot() { # shot <name>: the window as it is now, kept in the screenshot folder
    screenshot "$window" "$shots/$walk_name-${dpi}dpi-$1.png"
    echo "$shots/$walk_name-${dpi}dpi-$1.png"
}

# How many pixels of a rectangle of a screenshot (in points) have this
# colour, give or take `fuzz` percent. Small text has hardly a pixel of its
# exact colour (its strokes are thinner than a pixel), hence the fuzz.
colour_count() { # colour_count <file> <x> <y> <w> <h> <r,g,b> [fuzz]
    convert "$1" -crop "$(px "$4")x$(px "$5")+$(px "$2")+$(px "$3")" +repage -alpha off \
        -fuzz "${7:-0}%" -transparent "rgb($6)" -alpha extract -negate -format '%[fx:round(mean*w*h)]' info:
}

has_colour() { # has_colour <file> <x> <y> <w> <h> <r,g,b> [fuzz]
    [ "$(colour_count "$@")" -gt 0 ]
}

pixel_at() { # pixel_at <file> <x points> <y points>
    pixel "$1" "$(px "$2")" "$(px "$3")"
}

# Whether the box of "Launch Brisvane now" is there: its grey fill. Text on
# the page's blue-grey background never blends to a pure grey.
launch_box_shown() { # launch_box_shown <file>
    [ "$(colour_count "$1" "${launch_box[@]}" "230,230,230")" -gt 20 ]
}

# Waits until the bar shows a button again (the worker has answered); gives
# up after three minutes, which no installation under Wine comes near.
wait_for_outcome() {
    local probe="$BRISVANE_BUILD/walk-probe.png"
    for _ in $(seq 1 900); do
        screenshot "$window" "$probe"
        [ "$(pixel_at "$probe" "${rightmost_button[@]}")" != "248,248,248" ] && return 0
        sleep 0.2
    done
    fail "the last page never left its installing state"
}

start_walk() { # start_walk <dpi>
    dpi=$1
    set_dpi "$dpi"
    start_setup
    window=$(find_window)
    sleep 1 # the first frames
}

# Windows paths of the prefix seen from Linux.
unix_path() { "$repo/tools/wine-run" winepath -u "$1" 2>/dev/null | tr -d '\r'; }

reg_value() { # reg_value <key> <name>: the data as reg.exe prints it
    wine_cmd reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        sed -nE "s/^ +$2 +REG_[A-Z_]+ +(.*)$/\1/p"
}

# Removes an installation a walk made (or an interrupted earlier run left):
# Wine's msiexec needs the folder again to find a product installed into a
# folder of the user's choosing. Then the values the setup wrote.
uninstall_product() { # uninstall_product <folder>
    local package
    package=$("$repo/tools/wine-run" winepath -w "$BRISVANE_BUILD/Brisvane.msi" 2>/dev/null | tr -d '\r')
    wine_cmd msiexec /x "$package" /qn "INSTALLFOLDER=$1" >/dev/null 2>&1 || true
    wine_cmd reg delete 'HKCU\Software\Orlamede\Brisvane' /f >/dev/null 2>&1 || true
    wine_cmd reg delete 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' /v Brisvane /f >/dev/null 2>&1 || true
}

# Clicks "Browse..." and waits for the picker; the setup's window stops
# drawing while it is open, as the picker runs on its thread.
open_picker() {
    click_at "${browse_button[@]}"
    picker=""
    for _ in $(seq 1 100); do
        picker=$(xdotool search --onlyvisible --name '^Select Folder$' 2>/dev/null | head -n 1 || true)
        [ -n "$picker" ] && break
        sleep 0.2
    done
    [ -n "$picker" ] || fail "the folder picker did not open"
    sleep 1 # its first painting and focus
}

# Waits for the picker's window to go (without a window manager Wine takes a
# moment to close a window) and for the setup to draw again.
close_picker() { # close_picker <key>
    xdotool key "$1"
    wait_picker_closed
}

wait_picker_closed() {
    for _ in $(seq 1 100); do
        xdotool search --onlyvisible --name '^Select Folder$' >/dev/null 2>&1 || break
        sleep 0.2
    done
    settle
}
