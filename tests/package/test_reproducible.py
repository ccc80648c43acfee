"""Packages the same inputs twice, a few seconds apart and in other work
folders, and compares both with the package of the build: byte for byte.

Usage: test_reproducible.py <built package> <packaging command...>
(the command without --output and --work-dir)."""

import subprocess
import sys
import tempfile
import time
from pathlib import Path


def main():
    reference, command = Path(sys.argv[1]), sys.argv[2:]
    with tempfile.TemporaryDirectory() as folder:
        builds = []
        for name in ("first", "second"):
            output = Path(folder) / name / "Brisvane.msi"
            subprocess.run([*command, "--output", str(output),
                            "--work-dir", str(Path(folder) / name / "work")], check=True)
            builds.append(output)
            # Anything stamped with the current time would now differ.
            time.sleep(2)
        failures = 0
        for build in builds:
            result = subprocess.run(["cmp", str(reference), str(build)])
            if result.returncode != 0:
                print(f"FAIL: {build} differs from {reference}")
                failures += 1
            else:
                print(f"ok: {build.parent.name} build is identical to {reference}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
