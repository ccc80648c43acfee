"""Wine's real msiexec installing, upgrading, refusing and removing the real
package, checked in the prefix's files and registry.

Environment: BRISVANE_PACKAGE (this version), BRISVANE_PACKAGE_OLDER and
BRISVANE_PACKAGE_NEWER (the same sources built as 1.0.31 and 1.0.33),
BRISVANE_LICENSE, BRISVANE_README, BRISVANE_PRODUCT_EXE, BRISVANE_WINEPREFIX.

Each test class starts from a machine without Brisvane and leaves one.

Where Wine 8 is not Windows (each noted where it matters):
- the shortcut lands in the user's Start menu, not the all-users one, and
  is a plain link to the executable, not an advertised one;
- a maintenance run (removal, repair, the removal of an older version in
  an upgrade) finds the files only in the folder that INSTALLFOLDER names
  at that time: Windows may take an installed component's folder from its
  registration, Wine takes it from the Directory table. The package
  remembers the folder in the registry and reads it back (AppSearch), so
  that both find it without being told (RememberedFolder);
- RemoveExistingProducts does not set UPGRADINGPRODUCTCODE in the removal of
  the older version;
- the uninstall entry has no DisplayIcon: Wine publishes the product's icon
  only as ProductIcon of the product's Installer\Products key (Windows
  writes both, naming the same cached icon file);
- a failed upgrade does not roll the removal of the earlier version back
  (BlockedUpgrade shows what remains)."""

import os
import shutil
import subprocess
import unittest
from pathlib import Path

from msi_container import Package
from wine_bench import WineBench, read_shortcut

PACKAGE = Path(os.environ["BRISVANE_PACKAGE"])
OLDER = Path(os.environ["BRISVANE_PACKAGE_OLDER"])
NEWER = Path(os.environ["BRISVANE_PACKAGE_NEWER"])
INPUTS = {
    "LICENSE.md": Path(os.environ["BRISVANE_LICENSE"]),
    "README.md": Path(os.environ["BRISVANE_README"]),
    "brisvane.exe": Path(os.environ["BRISVANE_PRODUCT_EXE"]),
}
PREFIX = os.environ["BRISVANE_WINEPREFIX"]

MAKER_URL = "https://orlamede.example/brisvane"
DEFAULT_FOLDER = r"C:\Program Files\Orlamede\Brisvane"
MAKER_KEY = r"HKCU\Software\Orlamede"
SETTINGS_KEY = MAKER_KEY + r"\Brisvane"
NEIGHBOUR_KEY = MAKER_KEY + r"\Another Product"
RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
NEIGHBOUR_RUN_VALUE = "OrlamedeTestNeighbour"
# Folders the tests install into; removed with everything else between tests.
TEST_ROOTS = [r"C:\Some Folder With Blanks", r"C:\Newer Place", r"C:\Refused Place",
              r"C:\Blocked Place", r"C:\Custom Place", r"C:\Second Place"]
# The installation folder, as the package remembers it (64-bit view).
REMEMBERED_KEY = r"HKLM\Software\Orlamede\Brisvane"
PRODUCTS_KEY = r"HKLM\Software\Classes\Installer\Products"
COMPONENTS_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Installer\UserData\S-1-5-18\Components"
ERROR_UNKNOWN_PRODUCT = 1605


def properties(package):
    out = subprocess.run(["msiinfo", "export", str(package), "Property"], check=True,
                         capture_output=True, text=True).stdout
    return dict(line.split("\t", 1) for line in out.splitlines()[3:])


def packed_guid(guid):
    """The registry's form of a GUID: each group reversed, the last two
    groups byte by byte."""
    g = guid.strip("{}").replace("-", "")
    return g[7::-1] + g[11:7:-1] + g[15:11:-1] + "".join(g[i + 1] + g[i] for i in range(16, 32, 2))


def component_id(package):
    out = subprocess.run(["msiinfo", "export", str(package), "Component"], check=True,
                         capture_output=True, text=True).stdout
    return out.splitlines()[3].split("\t")[1]


class WineTestCase(unittest.TestCase):
    bench = None

    @classmethod
    def setUpClass(cls):
        cls.bench = WineBench(PREFIX)
        cls.bench.start()
        cls.reset()

    @classmethod
    def tearDownClass(cls):
        try:
            cls.reset()
        finally:
            cls.bench.stop()

    @classmethod
    def reset(cls):
        """Removes every version of Brisvane and what the tests left behind."""
        bench = cls.bench
        components = bench.reg_values(f"{COMPONENTS_KEY}\\{packed_guid(component_id(PACKAGE))}") or {}
        for package in (OLDER, PACKAGE, NEWER):
            code = properties(package)["ProductCode"]
            if bench.uninstall_entry(code) is None:
                continue
            # Wine removes files only from the folder named at removal time.
            installed = components.get(packed_guid(code))
            folder = str(Path(installed.replace("\\", "/")).parent).replace("/", "\\") if installed else None
            bench.uninstall(code, folder)
        for root in TEST_ROOTS + [r"C:\Program Files\Orlamede"]:
            shutil.rmtree(bench.unix_path(root), ignore_errors=True)
        shutil.rmtree(bench.start_menu_programs() / "Orlamede", ignore_errors=True)
        bench.reg_delete_key(r"HKCU\Software\Orlamede")
        for name in ("Brisvane", NEIGHBOUR_RUN_VALUE):
            bench.run("reg", "delete", RUN_KEY, "/v", name, "/f")

    # --- shared checks ------------------------------------------------------

    def assert_product_files(self, folder):
        path = self.bench.unix_path(folder)
        self.assertEqual(sorted(p.name for p in path.iterdir()), sorted(INPUTS))
        for name, source in INPUTS.items():
            with self.subTest(file=name):
                self.assertEqual((path / name).read_bytes(), source.read_bytes())

    @classmethod
    def shortcut_path(cls):
        # Wine: the user's Start menu; Windows: the all-users one.
        return cls.bench.start_menu_programs() / "Orlamede" / "Brisvane.lnk"

    @classmethod
    def snapshot(cls, folder):
        """What an install could change: files, shortcut, entries, settings."""
        path = cls.bench.unix_path(folder)
        files = {p.name: p.read_bytes() for p in path.iterdir()} if path.exists() else None
        shortcut = cls.shortcut_path()
        return {
            "files": files,
            "shortcut": shortcut.read_bytes() if shortcut.exists() else None,
            "entries": {p.name: cls.bench.uninstall_entry(properties(p)["ProductCode"])
                        for p in (OLDER, PACKAGE, NEWER)},
            "settings": cls.bench.reg_values(SETTINGS_KEY),
        }


class FreshInstall(WineTestCase):
    FOLDER = r"C:\Some Folder With Blanks\Brisvane"

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.code = cls.bench.install(PACKAGE, cls.FOLDER)

    def test_exit_code_is_zero(self):
        self.assertEqual(self.code, 0)

    def test_three_files_in_the_chosen_folder(self):
        self.assert_product_files(self.FOLDER)
        self.assertFalse(self.bench.unix_path(DEFAULT_FOLDER).exists())

    def test_uninstall_entry(self):
        entry = self.bench.uninstall_entry(properties(PACKAGE)["ProductCode"])
        self.assertIsNotNone(entry)
        expected = {
            "DisplayName": "Brisvane",
            "Publisher": "Orlamede",
            "DisplayVersion": properties(PACKAGE)["ProductVersion"],
            "HelpLink": MAKER_URL,
            "URLInfoAbout": MAKER_URL,
            # The folder as the installer resolved it, with a final backslash.
            "InstallLocation": self.FOLDER + "\\",
            # Nothing to modify: the entry offers Uninstall and Repair only.
            "NoModify": "0x1",
            "NoRepair": None,
        }
        for name, value in expected.items():
            with self.subTest(value=name):
                self.assertEqual(entry.get(name), value)

    def test_folder_is_remembered(self):
        self.assertEqual(self.bench.reg_values(REMEMBERED_KEY), {"InstallFolder": self.FOLDER + "\\"})

    def test_product_icon(self):
        # The installer copies the Icon row that ARPPRODUCTICON names into its
        # own folder and publishes that copy's path.
        code = properties(PACKAGE)["ProductCode"]
        published = self.bench.reg_values(f"{PRODUCTS_KEY}\\{packed_guid(code)}")
        self.assertIsNotNone(published)
        icon = published.get("ProductIcon", "")
        self.assertTrue(icon.lower().endswith(f"\\installer\\{code.lower()}\\brisvane.ico"), icon)
        self.assertEqual(self.bench.unix_path(icon).read_bytes(),
                         Package(PACKAGE).streams["Icon.brisvane.ico"])
        # Windows also names it as the entry's DisplayIcon; Wine 8 does not.
        entry = self.bench.uninstall_entry(code)
        self.assertEqual(entry.get("DisplayIcon", icon), icon)

    def test_start_menu_shortcut(self):
        # Wine writes a plain link to the key path where Windows writes an
        # advertised one naming the feature; both start the installed
        # executable with "--show" in the installation folder.
        link = read_shortcut(self.shortcut_path())
        self.assertEqual(link["target"].lower(), (self.FOLDER + r"\brisvane.exe").lower())
        self.assertEqual(link.get("arguments"), "--show")
        self.assertEqual(link.get("working_dir", "").rstrip("\\").lower(), self.FOLDER.lower())


class UpgradeFromOlder(WineTestCase):
    # The default folder: under Wine an upgrade removes the older version's
    # files only from there (see the module's notes); on Windows any folder.
    # Under Wine the clean-up also runs in that removal (no
    # UPGRADINGPRODUCTCODE) and takes the user's settings with it; on
    # Windows the condition keeps them. Not asserted here for that reason.

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.older_code = cls.bench.install(OLDER)
        cls.older_entry = cls.bench.uninstall_entry(properties(OLDER)["ProductCode"])
        cls.code = cls.bench.install(PACKAGE)

    def test_older_version_was_installed(self):
        self.assertEqual(self.older_code, 0)
        self.assertEqual(self.older_entry["DisplayVersion"], properties(OLDER)["ProductVersion"])

    def test_install_succeeds(self):
        self.assertEqual(self.code, 0)

    def test_older_version_is_removed(self):
        older = properties(OLDER)["ProductCode"]
        self.assertIsNone(self.bench.uninstall_entry(older))
        self.assertEqual(self.bench.uninstall(older), ERROR_UNKNOWN_PRODUCT)

    def test_this_version_is_installed(self):
        entry = self.bench.uninstall_entry(properties(PACKAGE)["ProductCode"])
        self.assertEqual(entry["DisplayVersion"], properties(PACKAGE)["ProductVersion"])
        self.assert_product_files(DEFAULT_FOLDER)
        self.assertTrue(self.shortcut_path().exists())


class BlockedUpgrade(WineTestCase):
    """The earlier version installed, then this version run into a folder in
    whose place a file stands, so that copying the files fails after
    RemoveExistingProducts has removed the earlier version.

    On Windows that removal belongs to this installation's transaction
    (RemoveExistingProducts after InstallInitialize), so the failure rolls it
    back: the earlier version stays installed, registered and working.

    Wine 8 cannot show this: its rollback of the failed installation does
    not undo the removal of the earlier version. The earlier version's
    files, Start-menu shortcut and registration are gone afterwards, and
    since Wine sets no UPGRADINGPRODUCTCODE, so are the user's settings.
    Wine leaves the same when RemoveExistingProducts comes before
    InstallInitialize. These tests hold what Wine does, so that a change in
    it shows."""

    FOLDER = r"C:\Blocked Place\Brisvane"
    BLOCKER = b"a file where the product's folder would go\r\n"

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.older_code = cls.bench.install(OLDER)
        cls.bench.reg_add(SETTINGS_KEY, "Theme", "dark")
        blocker = cls.bench.unix_path(cls.FOLDER)
        blocker.parent.mkdir(parents=True, exist_ok=True)
        blocker.write_bytes(cls.BLOCKER)
        cls.before = cls.snapshot(DEFAULT_FOLDER)
        cls.code = cls.bench.install(PACKAGE, cls.FOLDER)
        cls.after = cls.snapshot(DEFAULT_FOLDER)

    def test_earlier_version_was_installed(self):
        self.assertEqual(self.older_code, 0)
        self.assertIsNotNone(self.before["entries"][OLDER.name])
        self.assertIsNotNone(self.before["shortcut"])
        self.assertEqual(self.before["settings"], {"Theme": "dark"})

    def test_install_fails_and_leaves_nothing_of_this_version(self):
        # 1603: fatal error during installation.
        self.assertEqual(self.code, 1603)
        self.assertIsNone(self.after["entries"][PACKAGE.name])
        self.assertIsNone(self.bench.reg_values(
            f"{PRODUCTS_KEY}\\{packed_guid(properties(PACKAGE)['ProductCode'])}"))
        self.assertEqual(self.bench.unix_path(self.FOLDER).read_bytes(), self.BLOCKER)

    def test_earlier_version_after_the_failure(self):
        # What Wine 8 leaves: nothing. On Windows every aspect is as it was
        # before the failed installation.
        for aspect in ("files", "shortcut", "settings"):
            with self.subTest(aspect=aspect):
                self.assertIsNone(self.after[aspect])
        self.assertEqual(self.after["entries"], {name: None for name in self.before["entries"]})


class RefusedOverNewer(WineTestCase):
    NEWER_FOLDER = r"C:\Newer Place\Brisvane"
    FOLDER = r"C:\Refused Place\Brisvane"

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.newer_code = cls.bench.install(NEWER, cls.NEWER_FOLDER)
        cls.bench.reg_add(SETTINGS_KEY, "Theme", "dark")
        cls.before = cls.snapshot(cls.NEWER_FOLDER)
        cls.code = cls.bench.install(PACKAGE, cls.FOLDER)
        cls.after = cls.snapshot(cls.NEWER_FOLDER)

    def test_newer_version_was_installed(self):
        self.assertEqual(self.newer_code, 0)
        self.assertIsNotNone(self.before["entries"][NEWER.name])

    def test_install_fails(self):
        # The launch condition fails: 1603 (fatal error during installation).
        self.assertNotEqual(self.code, 0)
        self.assertEqual(self.code, 1603)

    def test_nothing_changes(self):
        for aspect in self.before:
            with self.subTest(aspect=aspect):
                self.assertEqual(self.after[aspect], self.before[aspect])
        self.assertIsNone(self.after["entries"][PACKAGE.name])
        self.assertFalse(self.bench.unix_path(self.FOLDER).exists())


class RememberedFolder(WineTestCase):
    """Runs that name no folder find the one the product was installed to:
    a repair by product code, a removal by product code, an upgrade started
    without a folder; and a folder that is named wins over the remembered
    one."""

    FOLDER = r"C:\Custom Place\Brisvane"
    SECOND = r"C:\Second Place\Brisvane"

    def test_repair_by_product_code_repairs_the_installed_folder(self):
        self.reset()
        code = properties(PACKAGE)["ProductCode"]
        self.assertEqual(self.bench.install(PACKAGE, self.FOLDER), 0)
        folder = self.bench.unix_path(self.FOLDER)
        (folder / "README.md").unlink()
        (folder / "brisvane.exe").write_bytes(b"damaged")
        # A repair by product code, every file again whatever its version.
        # "Repair" in Installed apps is /f with the product code; Wine 8's
        # msiexec does not take a product code after /f ("Product code
        # treatment not implemented yet"), so this is the same reinstall in
        # its property form.
        self.assertEqual(self.bench.msiexec("/i", code, "REINSTALL=ALL", "REINSTALLMODE=amus",
                                            "/qn", "/norestart"), 0)
        self.assert_product_files(self.FOLDER)
        self.assertFalse(self.bench.unix_path(DEFAULT_FOLDER).exists())

        self.assertEqual(self.bench.uninstall(code), 0)
        self.assertFalse(folder.exists())
        self.assertIsNone(self.bench.reg_values(REMEMBERED_KEY))
        self.assertIsNone(self.bench.uninstall_entry(code))

    def test_upgrade(self):
        cases = [
            # (case, folder of the older version, folder given to the upgrade,
            #  where this version must land)
            ("no folder given: the remembered one", self.FOLDER, None, self.FOLDER),
            ("a folder given: that one", self.FOLDER, self.SECOND, self.SECOND),
        ]
        for case, older_folder, given, expected in cases:
            with self.subTest(case=case):
                self.reset()
                self.assertEqual(self.bench.install(OLDER, older_folder), 0)
                self.assertEqual(self.bench.install(PACKAGE, given), 0)
                self.assert_product_files(expected)
                self.assertEqual(self.bench.reg_values(REMEMBERED_KEY),
                                 {"InstallFolder": expected + "\\"})
                # The older version's files went with its removal.
                if older_folder != expected:
                    self.assertFalse(self.bench.unix_path(older_folder).exists())
                self.assertFalse(self.bench.unix_path(DEFAULT_FOLDER).exists())
                self.assertIsNone(self.bench.uninstall_entry(properties(OLDER)["ProductCode"]))


class Removal(WineTestCase):
    FOLDER = r"C:\Some Folder With Blanks\Brisvane"

    def test_removal_removes_everything_then_cleans_up(self):
        cases = [
            # (what the user has, settings values, sub-keys, Run entry,
            #  another product of the maker)
            ("settings and Run entry", {"Theme": "dark", "Minutes": "5"}, ["Window"], True, False),
            ("nothing to clean up", {}, [], False, False),
            ("the maker's key shared", {"Theme": "light"}, [], True, True),
        ]
        code = properties(PACKAGE)["ProductCode"]
        for name, values, subkeys, run_entry, neighbour in cases:
            with self.subTest(case=name):
                self.reset()
                self.assertEqual(self.bench.install(PACKAGE, self.FOLDER), 0)
                for value_name, data in values.items():
                    self.bench.reg_add(SETTINGS_KEY, value_name, data)
                for subkey in subkeys:
                    self.bench.reg_add(f"{SETTINGS_KEY}\\{subkey}", "Left", "10")
                if run_entry:
                    self.bench.reg_add(RUN_KEY, "Brisvane", self.FOLDER + r"\brisvane.exe")
                if neighbour:
                    self.bench.reg_add(NEIGHBOUR_KEY, "Kept", "1")
                self.bench.reg_add(RUN_KEY, NEIGHBOUR_RUN_VALUE, r"C:\elsewhere\tool.exe")
                if values:
                    self.assertIsNotNone(self.bench.reg_values(SETTINGS_KEY))

                # By product code alone, as "Installed apps" removes it.
                self.assertEqual(self.bench.uninstall(code), 0)

                # The clean-up runs from the package's Binary table after
                # the removal's transaction: the product's files are gone by
                # then, the user's settings go with it.
                self.assertIsNone(self.bench.reg_values(SETTINGS_KEY))
                run = self.bench.reg_values(RUN_KEY) or {}
                self.assertNotIn("Brisvane", run)
                self.assertIn(NEIGHBOUR_RUN_VALUE, run)
                # The maker's key goes once empty, and stays for others.
                if neighbour:
                    self.assertEqual(self.bench.reg_values(NEIGHBOUR_KEY), {"Kept": "1"})
                else:
                    self.assertIsNone(self.bench.reg_values(MAKER_KEY))

                self.assertFalse(self.bench.unix_path(self.FOLDER).exists())
                self.assertIsNone(self.bench.reg_values(REMEMBERED_KEY))
                self.assertFalse(self.shortcut_path().exists())
                self.assertFalse(self.shortcut_path().parent.exists(), "maker's Start-menu folder")
                self.assertIsNone(self.bench.uninstall_entry(code))


if __name__ == "__main__":
    unittest.main()
