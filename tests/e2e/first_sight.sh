#!/usr/bin/env bash
# What a user sees the moment the window appears, and while OpenGL takes
# over from the CPU renderer that drew the first frames. At 96 and 144 DPI
# the setup is started four times; the X window is looked for in a tight
# loop, and the instant it is mapped a screenshot is taken. It must show
# the whole Welcome page: the header, the page area with its heading, and
# the bar with "Next"; never an empty, white or half-drawn window.
# Wine differs from Windows here: it maps the X window inside ShowWindow,
# before the window is activated and painted, and puts what GDI painted on
# it only when the thread next waits for messages (about 20-50 ms later, see
# the setup's start). Until then X shows the window's bare area, black under
# Xvfb. A screenshot that is black and nothing else is that gap, counted and
# taken again, at most twice: a screenshot takes longer than the gap, so the
# tight loop lands in it once, and once more when the machine is busy; a
# third black one means the first frame was not painted with the window.
# Any other look must be the complete page. (Windows puts the
# first frame into the window's surface during ShowWindow, before the
# desktop composes it.) Then screenshots follow until the window says OpenGL draws it,
# and three more: every one must be the first one again, within the 3
# levels per channel by which the two renderers' pixels may differ
# (rounding), so that the change shows no flash, no empty frame and no
# shifted pixel. At each DPI at least one start must show the change itself
# between its screenshots (the first sight exactly unlike the last): where
# the driver is quicker than the first look, both are OpenGL's.
# Screenshots: first-sight-<dpi>dpi-<n>.png, first-sight-<dpi>dpi-<n>-after-<k>.png.
source "$(dirname "$0")/lib.sh"
: "${BRISVANE_WINDOW_TOOL:=$BRISVANE_BUILD/tests/helpers/window_tool.exe}"
window_tool() { "$repo/tools/wine-run" "$BRISVANE_WINDOW_TOOL" "Brisvane Setup" "$@" 2>/dev/null | tr -d '\r'; }

mapped_window() { # the setup's window as soon as X shows it, in found_window
    found_window=$(xdotool search --onlyvisible --name '^Brisvane Setup$' 2>/dev/null | head -n 1 || true)
    [ -n "$found_window" ]
}
at() { echo $(( $1 * dpi / 96 )); } # a point of the 96 DPI layout at this DPI
# Pixels of two screenshots that differ by more than 3 levels, and at all.
differing() { compare -metric AE -fuzz 1.2% "$1" "$2" null: 2>&1 || true; }
differing_at_all() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

for dpi in 96 144; do
    set_dpi "$dpi"
    changes_seen=0
    for attempt in 1 2 3 4; do
        start_setup
        deadline=$(( SECONDS + 30 ))
        until mapped_window; do
            [ "$SECONDS" -lt "$deadline" ] || fail "the window did not appear ($dpi DPI, attempt $attempt)"
        done
        first="$shots/first-sight-${dpi}dpi-$attempt.png"
        screenshot "$found_window" "$first"
        unpainted=0
        while [ "$(convert "$first" -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)" = 0 ]; do
            unpainted=$(( unpainted + 1 ))
            [ "$unpainted" -le 2 ] || fail "the window stayed black after it was mapped: $unpainted screenshots ($dpi DPI, attempt $attempt)"
            screenshot "$found_window" "$first"
        done
        [ "$unpainted" = 0 ] || echo "note: $unpainted screenshots black before the first paint ($dpi DPI, attempt $attempt)"
        what="at first sight ($dpi DPI, attempt $attempt)"
        check "header $what" "$(pixel "$first" "$(at 400)" "$(at 5)")" "46,46,46"
        check "page area $what" "$(pixel "$first" "$(at 400)" "$(at 300)")" "241,244,247"
        check "bar $what" "$(pixel "$first" "$(at 400)" "$(at 646)")" "248,248,248"
        # The heading's dark text and "Next" on its grey button.
        text=$(convert "$first" -crop "$(at 300)x$(at 30)+$(at 20)+$(at 75)" +repage -fuzz 10% \
            -fill white +opaque 'rgb(80,80,80)' -format '%[fx:round((1-mean)*w*h)]' info:)
        [ "$text" -gt 50 ] || fail "no heading $what: $text dark pixels"
        check "Next $what" "$(pixel "$first" "$(at 728)" "$(at 620)")" "230,230,230"

        # Across the change of renderer.
        after=0 deadline=$(( SECONDS + 30 ))
        until [ "$(window_tool renderer)" = opengl ]; do
            [ "$SECONDS" -lt "$deadline" ] || fail "OpenGL did not take over ($dpi DPI, attempt $attempt)"
            after=$(( after + 1 ))
            screenshot "$found_window" "${first%.png}-after-$after.png"
        done
        for _ in 1 2 3; do
            after=$(( after + 1 ))
            screenshot "$found_window" "${first%.png}-after-$after.png"
        done
        for k in $(seq 1 "$after"); do
            check "pixels more than 3 levels from the first sight, screenshot $k after it ($dpi DPI, attempt $attempt)" \
                "$(differing "$first" "${first%.png}-after-$k.png")" "0"
        done
        exact=$(differing_at_all "$first" "${first%.png}-after-$after.png")
        if [ "$exact" != 0 ]; then
            changes_seen=$(( changes_seen + 1 ))
            echo "ok: complete at first sight and unchanged across the change of renderer ($dpi DPI, attempt $attempt; $exact pixels rounded differently)"
        else
            echo "ok: complete at first sight ($dpi DPI, attempt $attempt; OpenGL had taken over before the first look)"
        fi
        close_window "$found_window"
        wait_setup
    done
    [ "$changes_seen" -gt 0 ] || fail "no start at $dpi DPI showed the change of renderer between its screenshots"
done
set_dpi 96
