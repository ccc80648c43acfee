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
# A folder the Windows Installer fails to make under Wine, at once, with 1603:
# Z: is Wine's drive for the Linux root, a fixed drive that the setup's own
# checks pass (with a sound name and a short path), and Linux's /proc takes no
# new folder, not even from root. (A drive that does not exist would be
# refused by the setup before msiexec.exe runs; a folder blocked by a file
# keeps Wine's msiexec.exe going for ever.) Its pattern for pgrep is
# failing_pattern.
readonly failing_folder='Z:\proc\Brisvane'
readonly failing_pattern='proc.Brisvane'
# Wine's folder picker at 96 DPI, in pixels of its own window.
readonly picker_first_item=(200 48)
readonly picker_open_button=(660 472)

# Waits until the setup's window has drawn the outcome of the last input:
# changed from `before` (when given), then at rest.
settle() { # settle [<window_pixels before>]
    wait_for_rest "$window" "$@"
}

# The pointer to a place, waiting until the X server has moved it, and a
# click there; the window handles the press and the release in separate
# frames.
click_only() { # click_only <x points> <y points>
    pointer_to --window "$window" "$(px "$1")" "$(px "$2")" click 1
}

click_at() { # click_at <x points> <y points>
    local before
    before=$(window_pixels "$window")
    click_only "$@"
    settle "$before"
}

# Replaces the text of the field that has the keyboard and confirms it.
type_over() { # type_over <text>
    local before
    xdotool key ctrl+a
    before=$(window_pixels "$window")
    xdotool type --delay 40 "$1"
    xdotool key Return
    settle "$before"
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

# Whether the bar's rightmost place shows this colour: 248,248,248 is the
# empty bar of the installing state, anything else a button.
bar_shows() { # bar_shows <r,g,b> | bar_shows not <r,g,b>
    local colour
    colour=$(window_pixel "$window" "$(px "${rightmost_button[0]}")" "$(px "${rightmost_button[1]}")") || return 1
    if [ "$1" = not ]; then
        [ "$colour" != "$2" ]
    else
        [ "$colour" = "$1" ]
    fi
}

# Waits until the bar shows a button again (the worker has answered), then
# for the page to come to rest; gives up after three minutes, which no
# installation under Wine comes near.
wait_for_outcome() {
    wait_until 180 "the last page never left its installing state" bar_shows not "248,248,248"
    settle
}

start_walk() { # start_walk <dpi>
    dpi=$1
    set_dpi "$dpi"
    start_setup
    window=$(find_window)
    wait_for_first_frames "$window"
}

# Windows paths of the prefix seen from Linux.
# Wine's own complaints stay in the test's output: a refused process start
# ("wine: failed to start ...: c00000e5", exit code 1) must be seen to be
# told from a fault of ours (tools/test runs such a test once more).
unix_path() { "$repo/tools/wine-run" winepath -u "$1" | tr -d '\r'; }

reg_value() { # reg_value <key> <name>: the data as reg.exe prints it, empty when there is no such value
    { wine_cmd reg query "$1" /v "$2" 2>/dev/null || true; } | tr -d '\r' |
        sed -nE "s/^ +$2 +REG_[A-Z_]+ +(.*)$/\1/p"
}

# Removes an installation a walk made (or an interrupted earlier run left):
# Wine's msiexec needs the folder again to find a product installed into a
# folder of the user's choosing. Then the values the setup wrote.
# What the walks choose, as the settings key and the Run key keep it: a
# lifetime of 1 d 2 h 30 min 15 s, Auto Clear on, Dark, not started with Windows.
check_walked_choices() {
    local key='HKCU\Software\Orlamede\Brisvane'
    check "Days" "$(reg_value "$key" Days)" "0x1"
    check "Hours" "$(reg_value "$key" Hours)" "0x2"
    check "Minutes" "$(reg_value "$key" Minutes)" "0x1e"
    check "Seconds" "$(reg_value "$key" Seconds)" "0xf"
    check "AutoClearEnabled" "$(reg_value "$key" AutoClearEnabled)" "0x1"
    check "Theme" "$(reg_value "$key" Theme)" "dark"
    check "no Run entry" "$(reg_value 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' Brisvane)" ""
}

uninstall_product() { # uninstall_product <folder>
    local package
    package=$("$repo/tools/wine-run" winepath -w "$BRISVANE_BUILD/Brisvane.msi" | tr -d '\r')
    wine_cmd msiexec /x "$package" /qn "INSTALLFOLDER=$1" >/dev/null 2>&1 || true
    wine_cmd reg delete 'HKCU\Software\Orlamede\Brisvane' /f >/dev/null 2>&1 || true
    wine_cmd reg delete 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' /v Brisvane /f >/dev/null 2>&1 || true
}

# Clicks "Browse..." and waits for the picker and its first painting; the
# setup's window stops drawing while it is open, as the picker runs on its
# thread.
open_picker() {
    click_only "${browse_button[@]}"
    wait_until 30 "the folder picker did not open" window_titled '^Select Folder$'
    picker=$found_window
    wait_for_first_frames "$picker"
}

# A click into the picker, in pixels of its own window, and its painting.
click_in_picker() { # click_in_picker <x> <y>
    local before
    before=$(window_pixels "$picker")
    pointer_to --window "$picker" "$1" "$2" click 1
    wait_for_rest "$picker" "$before"
}

# Waits for the picker's window to go (without a window manager Wine takes a
# moment to close a window) and for the setup to draw again.
close_picker() { # close_picker <key>
    xdotool key "$1"
    wait_picker_closed
}

picker_gone() { ! window_titled '^Select Folder$'; }

wait_picker_closed() {
    wait_until 30 "the folder picker did not close" picker_gone
    settle
}
