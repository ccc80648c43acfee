"""The placeholder product as packaged, read back with mingw-w64's binutils.
"--show" only opens a window saying what it is. "--uninstall-cleanup" is the
product's own hook, which the package no longer runs (package/cleanup does
that work after a removal).

Environment: BRISVANE_PRODUCT_EXE."""

import os
import re
import subprocess
import unittest
from pathlib import Path

EXE = Path(os.environ["BRISVANE_PRODUCT_EXE"])
TRIPLE = "x86_64-w64-mingw32"


def tool(name, *args):
    return subprocess.run([f"{TRIPLE}-{name}", *args], check=True, capture_output=True,
                          text=True).stdout


class PlaceholderImage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.headers = tool("objdump", "-p", str(EXE))

    def test_header_fields(self):
        cases = [
            ("Subsystem", r"00000002\s+\(Windows GUI\)"),
            # No link time stamp: the same sources give the same bytes.
            ("Time/Date", r"Thu Jan  1 00:00:00 1970"),
        ]
        for field, pattern in cases:
            with self.subTest(field=field):
                match = re.search(rf"^{re.escape(field)}\s+(.*)$", self.headers, re.M)
                self.assertIsNotNone(match)
                self.assertRegex(match.group(1), pattern)

    def test_only_system_libraries(self):
        # The C++ runtime is linked in: nothing of ours has to sit beside it.
        dlls = {d.lower() for d in re.findall(r"DLL Name: (\S+)", self.headers)}
        self.assertTrue(dlls)
        self.assertLessEqual(dlls, {"kernel32.dll", "user32.dll", "gdi32.dll",
                                    "advapi32.dll", "msvcrt.dll"})

    def test_resources(self):
        rc = tool("windres", "-J", "coff", "-i", str(EXE), "-O", "rc")
        # windres writes a LANGUAGE statement where the language changes.
        self.assertEqual(set(re.findall(r"^LANGUAGE .*$", rc, re.M)), {"LANGUAGE 0, 0"})
        cases = [
            # The product's icon: one group of the nine brand images.
            ("icon group", r"1 14 /\* RT_GROUP_ICON \*/\s+BEGIN\s+0, 1, 9,"),
            ("version record", r"1 VERSIONINFO"),
            ("file version", r"FILEVERSION 1, 0, 0, 0"),
            ("string table", r'BLOCK "000004b0"'),
            ("translation", r'VALUE "Translation", 0x0, 1200'),
            ("product name", r'VALUE "ProductName", "Brisvane"'),
        ]
        for name, pattern in cases:
            with self.subTest(part=name):
                self.assertRegex(rc, pattern)


if __name__ == "__main__":
    unittest.main()
