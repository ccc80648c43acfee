"""The Wine side of the package tests: msiexec with its real exit code, the
registry through Wine's own reg.exe, and the prefix's C: drive as plain files.

Every program runs through tools/wine-run in the project's private prefix
(BRISVANE_WINEPREFIX). One Xvfb of our own serves all calls of a test, so
wine-run does not start one per call."""

import os
import re
import struct
import subprocess
import tempfile
from pathlib import Path, PureWindowsPath

REPO = Path(__file__).resolve().parents[2]
WINE_RUN = Path(os.environ.get("BRISVANE_WINE_RUN", REPO / "tools" / "wine-run"))

UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"


class WineBench:
    def __init__(self, prefix):
        self.prefix = Path(prefix)
        self.env = {**os.environ, "BRISVANE_WINEPREFIX": str(self.prefix),
                    "WINEPREFIX": str(self.prefix), "WINEDEBUG": "-all",
                    "WINEDLLOVERRIDES": "mscoree,mshtml="}
        self._xvfb = None
        # Batch files live here; C:\brisvane-tests inside the prefix.
        self.work = self.drive_c / "brisvane-tests"

    # --- lifetime ---------------------------------------------------------

    def start(self):
        if not self.env.get("DISPLAY"):
            with tempfile.TemporaryFile("w+") as out:
                subprocess.run([str(REPO / "tools" / "xvfb-start")], check=True,
                               stdin=subprocess.DEVNULL, stdout=out)
                out.seek(0)
                out = out.read()
            values = dict(re.findall(r"(\w+)=(\S+)", out))
            self.env["DISPLAY"] = values["DISPLAY"]
            self._xvfb = int(values["XVFB_PID"])
        self.run("cmd", "/c", "exit")          # makes the prefix on first use
        self.work.mkdir(parents=True, exist_ok=True)

    def stop(self):
        if self._xvfb:
            # wineserver first: its processes may hold our display.
            subprocess.run(["wineserver", "-k"], env=self.env, capture_output=True)
            os.kill(self._xvfb, 15)
            self._xvfb = None

    # --- running programs ---------------------------------------------------

    def run(self, *args, check=False):
        # Output goes through files, not pipes: the wineserver that Wine
        # starts lives on with our descriptors and a pipe would never close.
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            code = subprocess.run([str(WINE_RUN), *args], env=self.env,
                                  stdin=subprocess.DEVNULL, stdout=out, stderr=err).returncode
            out.seek(0)
            err.seek(0)
            result = subprocess.CompletedProcess(
                args, code, out.read().decode("utf-8", "replace"),
                err.read().decode("utf-8", "replace"))
        if check and result.returncode != 0:
            raise RuntimeError(f"{args} failed ({result.returncode}): {result.stderr}")
        return result

    def batch(self, command_line):
        """Runs one Windows command line through cmd in a batch file and
        returns its full exit code. From bash Wine's codes arrive modulo 256;
        a batch file also keeps quoting exactly as written, since nothing
        rebuilds the command line from an argument vector."""
        with tempfile.NamedTemporaryFile("w", suffix=".cmd", dir=self.work,
                                         delete=False, newline="\r\n") as script:
            script.write("@echo off\n")
            script.write(command_line + "\n")
            script.write("echo BRISVANE-EXIT-CODE=%errorlevel%\n")
        try:
            result = self.run("cmd", "/c", self.windows_path(Path(script.name)))
        finally:
            os.unlink(script.name)
        match = re.search(r"BRISVANE-EXIT-CODE=(-?\d+)", result.stdout)
        if not match:
            raise RuntimeError(f"no exit code from {command_line!r}:\n{result.stdout}{result.stderr}")
        return int(match.group(1))

    def msiexec(self, *arguments):
        return self.batch("msiexec " + " ".join(arguments))

    def install(self, package, folder=None):
        """Copies the package into the prefix and installs it silently, as the
        setup does; returns msiexec's exit code."""
        copy = self.work / Path(package).name
        copy.write_bytes(Path(package).read_bytes())
        arguments = ["/i", f'"{self.windows_path(copy)}"', "/qn", "/norestart"]
        if folder:
            arguments.append(f'INSTALLFOLDER="{folder}"')
        return self.msiexec(*arguments)

    def uninstall(self, product_code, folder=None):
        arguments = ["/x", product_code, "/qn", "/norestart"]
        if folder:
            arguments.append(f'INSTALLFOLDER="{folder}"')
        return self.msiexec(*arguments)

    # --- registry -----------------------------------------------------------

    def reg_values(self, key):
        """{name: data} of a key's values, or None when the key is missing."""
        result = self.run("reg", "query", key)
        if result.returncode != 0:
            return None
        values = {}
        for line in result.stdout.splitlines():
            match = re.match(r"^\s{4}(.*?)\s{4}(REG_\w+)\s{4}?(.*)$", line)
            if match:
                values[match.group(1)] = match.group(3)
        return values

    def reg_add(self, key, name, data, kind="REG_SZ"):
        self.run("reg", "add", key, "/v", name, "/t", kind, "/d", data, "/f", check=True)

    def reg_delete_key(self, key):
        self.run("reg", "delete", key, "/f")

    def uninstall_entry(self, product_code):
        return self.reg_values(f"{UNINSTALL_KEY}\\{product_code}")

    # --- files --------------------------------------------------------------

    @property
    def drive_c(self):
        return self.prefix / "drive_c"

    def unix_path(self, windows_path):
        path = PureWindowsPath(windows_path)
        if path.drive.upper() != "C:":
            raise ValueError(f"not on C: {windows_path}")
        return self.drive_c.joinpath(*path.parts[1:])

    def windows_path(self, unix_path):
        relative = Path(unix_path).resolve().relative_to(self.drive_c.resolve())
        return str(PureWindowsPath("C:\\", *relative.parts))

    def start_menu_programs(self):
        """The Start menu's Programs folder where Wine's msiexec puts the
        package's shortcut: the user's own, also for a per-machine package
        (Windows uses the all-users one)."""
        users = self.drive_c / "users"
        found = sorted(users.glob("*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"))
        found = [p for p in found if p.parts[-7] not in ("Public",)]
        if not found:
            raise RuntimeError("no per-user Start menu in the prefix")
        return found[0]


def read_shortcut(path):
    """Target path, arguments and working folder of a shell link (.lnk)."""
    data = Path(path).read_bytes()
    if struct.unpack_from("<I", data, 0)[0] != 0x4C:
        raise ValueError(f"not a shell link: {path}")
    flags = struct.unpack_from("<I", data, 20)[0]
    HAS_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH = 1, 2, 4, 8
    HAS_WORKING_DIR, HAS_ARGUMENTS, HAS_ICON, IS_UNICODE = 16, 32, 64, 128
    pos = 0x4C
    if flags & HAS_ID_LIST:
        pos += 2 + struct.unpack_from("<H", data, pos)[0]
    target = None
    if flags & HAS_LINK_INFO:
        size, header, info_flags, _, base_offset = struct.unpack_from("<IIIII", data, pos)
        if info_flags & 1:
            end = data.index(b"\0", pos + base_offset)
            target = data[pos + base_offset:end].decode("mbcs" if os.name == "nt" else "latin-1")
        pos += size
    strings = {}
    for flag, name in ((HAS_NAME, "name"), (HAS_RELATIVE_PATH, "relative_path"),
                       (HAS_WORKING_DIR, "working_dir"), (HAS_ARGUMENTS, "arguments"),
                       (HAS_ICON, "icon")):
        if flags & flag:
            count = struct.unpack_from("<H", data, pos)[0]
            pos += 2
            if flags & IS_UNICODE:
                strings[name] = data[pos:pos + 2 * count].decode("utf-16-le")
                pos += 2 * count
            else:
                strings[name] = data[pos:pos + count].decode("latin-1")
                pos += count
    # Wine counts the terminating null into the length.
    return {"target": target, **{k: v.rstrip("\0") for k, v in strings.items()}}
