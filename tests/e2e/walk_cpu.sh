#!/usr/bin/env bash
# walk.sh's whole installation, at 96 and 144 DPI, with the driver reporting
# OpenGL 2.1 as in a virtual machine without 3D acceleration: the CPU
# renderer draws every page (the setup notes its choice on standard error),
# and the walk ends with the same files, settings and Run entry. Its
# screenshots of every page are walk-cpu-<dpi>dpi-*.png.
set -Eeuo pipefail
build=${BRISVANE_BUILD:-$(cd "$(dirname "$0")/../.." && pwd)/build}
log="$build/setup-output.log"
start=$(stat -c %s "$log" 2>/dev/null || echo 0)
MESA_GL_VERSION_OVERRIDE=2.1 BRISVANE_WALK_NAME=walk-cpu bash "$(dirname "$0")/walk.sh"
chose=$(tail -c +$((start + 1)) "$log" | grep -c 'drawing without OpenGL' || true)
if [ "$chose" != 2 ]; then
    echo "FAIL: the CPU renderer drew $chose of the 2 walks" >&2
    exit 1
fi
echo "ok: the CPU renderer drew both walks"
