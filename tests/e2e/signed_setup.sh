#!/usr/bin/env bash
# The signed release setup (made by the signing test with tools/sign) under
# Wine and Xvfb: it starts, and a walk with the keyboard, with the proposed
# choices but for the folder, installs the signed package it carries. The
# package the setup leaves in its work folder is the signed one, byte for
# byte: the setup's own check of it, before it ran msiexec, found what it
# carries. Then the files, the uninstall entry and the exit code.
#
# Wine checks no Authenticode signature when it starts a program or opens a
# package; Windows does (its elevation prompt names the signer). That the
# signatures verify is the signing test's job; this test shows that a
# signed setup still starts and installs.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/walk_lib.sh"
walk_name=signed-setup
: "${BRISVANE_SIGNED_PACKAGE:?the signed package comes from the signing test (ctest sets it)}"
: "${BRISVANE_BUILD_NUMBER:?the build number comes from the build (ctest sets it)}"

# Keys to the window that has the keyboard, waiting until it has drawn their outcome.
press() { # press <key>...
    local before
    before=$(window_pixels "$window")
    xdotool key --delay 80 "$@"
    settle "$before"
}

type_text() { # type_text <text>
    local before
    before=$(window_pixels "$window")
    xdotool type --delay 40 "$1"
    settle "$before"
}

folder='C:\Brisvane Signed'
uninstall_product "$folder"
rm -rf "$(unix_path "$folder")"

# The pointer stays in a corner, away from the window.
xdotool mousemove --sync 1919 1199
start_walk 96
xdotool windowfocus --sync "$window"
press Return                     # Welcome: "Next"
press Tab space                  # License: tick the box
press Return                     # "Next"
press Tab Tab                    # Location: the folder field, its text selected
type_text "$folder"
press Return                     # the edit ends
press Return                     # "Next"
press Return                     # Appearance: "Next"
press Return                     # Protection: "Next"
press Return                     # Startup: "Next"
shot 1-ready >/dev/null
xdotool key Return               # "Install"
wait_for_outcome
file=$(shot 2-installed)
launch_box_shown "$file" || fail "the last page does not show the installed state"
! has_colour "$file" 22 105 776 60 "185,71,58" 12 || fail "the last page shows a failure"
press Tab space                  # untick "Launch Brisvane now"
xdotool key Return               # "Finish"
wait_setup
check "exit code after Finish" "$setup_exit_code" "0"

work_folder=$(unix_path "$(wine_cmd cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')\\Brisvane-Setup-$BRISVANE_BUILD_NUMBER")
cmp -s "$work_folder/Brisvane.msi" "$BRISVANE_SIGNED_PACKAGE" ||
    fail "the package in $work_folder is not the signed package"
echo "ok: the setup wrote out the signed package it carries"

installed=$(unix_path "$folder")
[ -f "$installed/brisvane.exe" ] || fail "brisvane.exe is not in $installed"
[ -f "$installed/README.md" ] || fail "README.md is not in $installed"
cmp -s "$installed/LICENSE.md" "$repo/assets/LICENSE.md" || fail "LICENSE.md is not the shown license"
echo "ok: files installed in $folder"

product_code=$(msiinfo export "$BRISVANE_SIGNED_PACKAGE" Property | tr -d '\r' | awk -F '\t' '$1 == "ProductCode" { print $2 }')
check "the uninstall entry's version" \
    "$(reg_value "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product_code" DisplayVersion)" \
    "1.0.$BRISVANE_BUILD_NUMBER"

uninstall_product "$folder"
rm -rf "$installed"
echo "ok: the signed setup installed the signed package"
