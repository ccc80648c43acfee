#!/usr/bin/env bash
# Runs another end-to-end test (BRISVANE_CPU_SCRIPT) as a machine without OpenGL 3.0 sees the
# setup: the driver reports OpenGL 2.1 (Mesa's MESA_GL_VERSION_OVERRIDE, as
# in a virtual machine without 3D acceleration), so every start draws with
# the CPU renderer, and the test must pass all the same. Its screenshots are
# named BRISVANE_CPU_SHOT_NAME-… instead of the test's own. Each of its
# BRISVANE_CPU_STARTS starts must have chosen the CPU renderer (the setup
# notes it on standard error). tests/e2e/CMakeLists.txt sets the three.
set -Eeuo pipefail
script=$BRISVANE_CPU_SCRIPT name=$BRISVANE_CPU_SHOT_NAME starts=$BRISVANE_CPU_STARTS
build=${BRISVANE_BUILD:-$(cd "$(dirname "$0")/../.." && pwd)/build}
# The script runs under this test's name (its prefix, display and scratch
# folder are this test's), and its setup output starts empty.
export BRISVANE_E2E_NAME=${BRISVANE_E2E_NAME:-$name}
log="$build/e2e/$BRISVANE_E2E_NAME/setup-output.log"
MESA_GL_VERSION_OVERRIDE=2.1 BRISVANE_SHOT_NAME=$name bash "$(dirname "$0")/$script"
chose=$(grep -c 'drawing without OpenGL' "$log" || true)
if [ "$chose" != "$starts" ]; then
    echo "FAIL: the CPU renderer drew $chose of the $starts starts" >&2
    exit 1
fi
echo "ok: the CPU renderer drew all $starts starts"
