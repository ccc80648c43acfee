"""The built package read back with msiinfo (and a compound-file reader for
what msiinfo does not show), compared with the rows the package must hold.

Environment: BRISVANE_PACKAGE, BRISVANE_PACKAGE_VERSION, BRISVANE_LICENSE,
BRISVANE_README, BRISVANE_PRODUCT_EXE, BRISVANE_PRODUCT_PLACEHOLDER (1 when
the packaged executable is the placeholder, whose version record is known),
BRISVANE_CLEANUP_EXE (the settings clean-up the Binary table carries),
BRISVANE_PACKAGE_VERSION3 (msibuild's own database, before its container is
rewritten as version 4)."""

import calendar
import datetime
import hashlib
import os
import re
import struct
import subprocess
import tempfile
import unittest
from pathlib import Path

from msi_container import Package

PACKAGE = Path(os.environ["BRISVANE_PACKAGE"]).resolve()
PACKAGE_VERSION3 = Path(os.environ["BRISVANE_PACKAGE_VERSION3"])
VERSION = os.environ["BRISVANE_PACKAGE_VERSION"]
LICENSE = Path(os.environ["BRISVANE_LICENSE"])
README = Path(os.environ["BRISVANE_README"])
PRODUCT_EXE = Path(os.environ["BRISVANE_PRODUCT_EXE"])
PLACEHOLDER = os.environ.get("BRISVANE_PRODUCT_PLACEHOLDER") == "1"
CLEANUP_EXE = Path(os.environ["BRISVANE_CLEANUP_EXE"])

# Never to change across versions: upgrades find older versions by the first,
# and the component must keep its identity.
UPGRADE_CODE = "{49108EA9-E412-4E65-96DB-81555F0DE572}"
COMPONENT_ID = "{7E17C591-DF44-4967-B56D-0B8DBC583C1E}"
MAKER_URL = "https://orlamede.example/brisvane"
REMEMBERED_KEY = r"Software\Orlamede\Brisvane"

GUID = re.compile(r"\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}")


def short_long(long_name):
    """A generated eight-character short name, then "|" and the long name."""
    ext = re.escape(os.path.splitext(long_name)[1])
    return re.compile(rf"[a-z0-9_-]{{8}}{ext}\|{re.escape(long_name)}")


def md5_parts(path):
    return [str(v) for v in struct.unpack("<4i", hashlib.md5(path.read_bytes()).digest())]


EXE_VERSION = "1.0.0.0" if PLACEHOLDER else re.compile(r"\d+\.\d+\.\d+\.\d+")
EXE_LANGUAGE = "0" if PLACEHOLDER else re.compile(r"\d+(,\d+)*")

# Table -> (column names, column types, key columns).
COLUMNS = {
    "Property": ("Property Value", "s72 l0", "Property"),
    "Upgrade": ("UpgradeCode VersionMin VersionMax Language Attributes Remove ActionProperty",
                "s38 S20 S20 S255 i4 S255 s72",
                "UpgradeCode VersionMin VersionMax Language Attributes"),
    "LaunchCondition": ("Condition Description", "s255 l255", "Condition"),
    "File": ("File Component_ FileName FileSize Version Language Attributes Sequence",
             "s72 s72 l255 i4 S72 S20 I2 i4", "File"),
    "Shortcut": ("Shortcut Directory_ Name Component_ Target Arguments Description Hotkey Icon_ "
                 "IconIndex ShowCmd WkDir DisplayResourceDLL DisplayResourceId "
                 "DescriptionResourceDLL DescriptionResourceId",
                 "s72 s72 l128 s72 s72 S255 L255 I2 S72 I2 I2 S72 S255 I4 S255 I4", "Shortcut"),
    "RemoveFile": ("FileKey Component_ FileName DirProperty InstallMode", "s72 s72 L255 s72 i2",
                   "FileKey"),
    "Component": ("Component ComponentId Directory_ Attributes Condition KeyPath",
                  "s72 S38 s72 i2 S255 S72", "Component"),
    "Directory": ("Directory Directory_Parent DefaultDir", "s72 S72 l255", "Directory"),
    "Feature": ("Feature Feature_Parent Title Description Display Level Directory_ Attributes",
                "s38 S38 L64 L255 I2 i2 S72 i2", "Feature"),
    "CustomAction": ("Action Type Source Target ExtendedType", "s72 i2 S72 S255 I4", "Action"),
    "FeatureComponents": ("Feature_ Component_", "s38 s72", "Feature_ Component_"),
    "Registry": ("Registry Root Key Name Value Component_", "s72 i2 l255 L255 L0 s72", "Registry"),
    "RegLocator": ("Signature_ Root Key Name Type", "s72 i2 s255 S255 I2", "Signature_"),
    "AppSearch": ("Property Signature_", "s72 s72", "Property Signature_"),
    "AdminUISequence": ("Action Condition Sequence", "s72 S255 I2", "Action"),
    "AdminExecuteSequence": ("Action Condition Sequence", "s72 S255 I2", "Action"),
    "AdvtExecuteSequence": ("Action Condition Sequence", "s72 S255 I2", "Action"),
    "InstallUISequence": ("Action Condition Sequence", "s72 S255 I2", "Action"),
    "InstallExecuteSequence": ("Action Condition Sequence", "s72 S255 I2", "Action"),
    "Media": ("DiskId LastSequence DiskPrompt Cabinet VolumeLabel Source",
              "i2 i4 L64 S255 S32 S72", "DiskId"),
    "MsiFileHash": ("File_ Options HashPart1 HashPart2 HashPart3 HashPart4",
                    "s72 i2 i4 i4 i4 i4", "File_"),
    "Binary": ("Name Data", "s72 v0", "Name"),
    "Icon": ("Name Data", "s72 v0", "Name"),
    "_Validation": ("Table Column Nullable MinValue MaxValue KeyTable KeyColumn Category Set "
                    "Description", "s32 s32 s4 I4 I4 S255 I2 S32 S255 S255", "Table Column"),
}
TABLE_ORDER = list(COLUMNS)

# Sequence numbers per action: InstallExecute, InstallUI, AdminExecute, AdminUI, AdvtExecute.
SEQUENCES = [
    ("FindRelatedProducts", 25, 25, None, None, None),
    # A folder given on the command line wins over the remembered one.
    ("SaveCommandLineInstallFolder", 49, 49, None, None, None),
    ("AppSearch", 50, 50, None, None, None),
    ("RestoreCommandLineInstallFolder", 51, 51, None, None, None),
    ("LaunchConditions", 100, 100, None, None, None),
    ("ValidateProductID", 700, 700, None, None, None),
    ("CostInitialize", 800, 800, 800, 800, 800),
    ("FileCost", 900, 900, 900, 900, None),
    ("CostFinalize", 1000, 1000, 1000, 1000, 1000),
    ("SetARPINSTALLLOCATION", 1001, None, None, None, None),
    ("MigrateFeatureStates", 1200, 1200, None, None, None),
    ("ExecuteAction", None, 1300, None, 1300, None),
    ("InstallValidate", 1400, None, 1400, None, 1400),
    ("InstallInitialize", 1500, None, 1500, None, 1500),
    ("RemoveExistingProducts", 1501, None, None, None, None),
    ("ProcessComponents", 1600, None, None, None, None),
    ("UnpublishFeatures", 1800, None, None, None, None),
    ("RemoveRegistryValues", 2600, None, None, None, None),
    ("RemoveShortcuts", 3200, None, None, None, None),
    ("RemoveFiles", 3500, None, None, None, None),
    ("RemoveFolders", 3600, None, None, None, None),
    ("CreateFolders", 3700, None, None, None, None),
    ("InstallAdminPackage", None, None, 3900, None, None),
    ("InstallFiles", 4000, None, 4000, None, None),
    ("CreateShortcuts", 4500, None, None, None, 4500),
    ("WriteRegistryValues", 5000, None, None, None, None),
    ("RegisterUser", 6000, None, None, None, None),
    ("RegisterProduct", 6100, None, None, None, None),
    ("PublishFeatures", 6300, None, None, None, 6300),
    ("PublishProduct", 6400, None, None, None, 6400),
    ("InstallFinalize", 6600, None, 6600, None, 6600),
    ("CleanupUserSettings", 6601, None, None, None, None),
]
CONDITIONS = {
    "CleanupUserSettings": 'REMOVE = "ALL" AND NOT UPGRADINGPRODUCTCODE',
    "SaveCommandLineInstallFolder": "INSTALLFOLDER",
    "RestoreCommandLineInstallFolder": "CMDLINE_INSTALLFOLDER",
}


def sequence_rows(column):
    return [(row[0], CONDITIONS.get(row[0], ""), str(row[column]))
            for row in SEQUENCES if row[column] is not None]


EXPECTED_ROWS = {
    "Property": [
        ("ALLUSERS", "1"),
        ("ARPHELPLINK", MAKER_URL),
        ("ARPNOMODIFY", "1"),
        ("ARPPRODUCTICON", "brisvane.ico"),
        ("ARPURLINFOABOUT", MAKER_URL),
        ("Manufacturer", "Orlamede"),
        ("ProductCode", GUID),
        ("ProductLanguage", "0"),
        ("ProductName", "Brisvane"),
        ("ProductVersion", VERSION),
        ("UpgradeCode", UPGRADE_CODE),
        ("SecureCustomProperties", "WIX_DOWNGRADE_DETECTED;WIX_UPGRADE_DETECTED"),
    ],
    "Upgrade": [
        (UPGRADE_CODE, "", VERSION, "", "1", "", "WIX_UPGRADE_DETECTED"),
        (UPGRADE_CODE, VERSION, "", "", "2", "", "WIX_DOWNGRADE_DETECTED"),
    ],
    "LaunchCondition": [
        ("NOT WIX_DOWNGRADE_DETECTED", "A newer version of Brisvane is already installed."),
    ],
    "File": [
        ("LicenseFile", "ApplicationFiles", "LICENSE.md", str(LICENSE.stat().st_size),
         "", "", "512", "1"),
        ("ReadmeFile", "ApplicationFiles", "README.md", str(README.stat().st_size),
         "", "", "512", "2"),
        ("ApplicationExe", "ApplicationFiles", short_long("brisvane.exe"),
         str(PRODUCT_EXE.stat().st_size), EXE_VERSION, EXE_LANGUAGE, "512", "3"),
    ],
    "Shortcut": [
        ("StartMenuShortcut", "OrlamedeProgramsFolder", short_long("Brisvane"), "ApplicationFiles",
         "MainFeature", "--show", "", "", "", "", "", "INSTALLFOLDER", "", "", "", ""),
    ],
    "RemoveFile": [
        ("RemoveOrlamedeProgramsFolder", "ApplicationFiles", "", "OrlamedeProgramsFolder", "2"),
    ],
    "Component": [
        ("ApplicationFiles", COMPONENT_ID, "INSTALLFOLDER", "256", "", "ApplicationExe"),
    ],
    "Directory": [
        ("TARGETDIR", "", "SourceDir"),
        ("ProgramFiles64Folder", "TARGETDIR", "PFiles64"),
        ("ProgramMenuFolder", "TARGETDIR", "PMenu"),
        ("OrlamedeFolder", "ProgramFiles64Folder", short_long("Orlamede")),
        ("INSTALLFOLDER", "OrlamedeFolder", short_long("Brisvane")),
        ("OrlamedeProgramsFolder", "ProgramMenuFolder", short_long("Orlamede")),
    ],
    "Feature": [
        ("MainFeature", "", "Brisvane", "", "2", "1", "", "0"),
    ],
    "CustomAction": [
        ("SetARPINSTALLLOCATION", "51", "ARPINSTALLLOCATION", "[INSTALLFOLDER]", ""),
        ("CleanupUserSettings", "66", "SettingsCleanup", "--uninstall-cleanup", ""),
        ("SaveCommandLineInstallFolder", "51", "CMDLINE_INSTALLFOLDER", "[INSTALLFOLDER]", ""),
        ("RestoreCommandLineInstallFolder", "51", "INSTALLFOLDER", "[CMDLINE_INSTALLFOLDER]", ""),
    ],
    "FeatureComponents": [
        ("MainFeature", "ApplicationFiles"),
    ],
    # The installation folder, remembered so that a removal or repair by
    # product code, or an upgrade started without a folder, finds it again.
    # 18: the raw value, from the 64-bit view of the registry.
    "Registry": [
        ("RememberInstallFolder", "2", REMEMBERED_KEY, "InstallFolder", "[INSTALLFOLDER]",
         "ApplicationFiles"),
    ],
    "RegLocator": [
        ("RememberedInstallFolder", "2", REMEMBERED_KEY, "InstallFolder", "18"),
    ],
    "AppSearch": [
        ("INSTALLFOLDER", "RememberedInstallFolder"),
    ],
    "InstallExecuteSequence": sequence_rows(1),
    "InstallUISequence": sequence_rows(2),
    "AdminExecuteSequence": sequence_rows(3),
    "AdminUISequence": sequence_rows(4),
    "AdvtExecuteSequence": sequence_rows(5),
    "Media": [
        ("1", "3", "", "#cab1.cab", "", ""),
    ],
    "MsiFileHash": [
        ("LicenseFile", "0", *md5_parts(LICENSE)),
        ("ReadmeFile", "0", *md5_parts(README)),
    ],
    # msiinfo shows a binary cell as the name of its stream.
    "Binary": [
        ("SettingsCleanup", "Binary.SettingsCleanup"),
    ],
    "Icon": [
        ("brisvane.ico", "Icon.brisvane.ico"),
    ],
}


def msiinfo(*args):
    # "export" writes a table's binary cells as files under the working
    # folder: a folder of its own keeps them out of the sources.
    with tempfile.TemporaryDirectory() as folder:
        return subprocess.run(["msiinfo", *args], check=True, capture_output=True,
                              text=True, encoding="utf-8", cwd=folder).stdout


def export(table):
    """(header lines, rows) of one table as msiinfo exports it."""
    lines = msiinfo("export", str(PACKAGE), table).replace("\r\n", "\n").rstrip("\n").split("\n")
    return [line.split("\t") for line in lines[:3]], [tuple(line.split("\t")) for line in lines[3:]]


def matches(expected, actual):
    if isinstance(expected, re.Pattern):
        return expected.fullmatch(actual) is not None
    return expected == actual


def row_key(row):
    return tuple(v.pattern if isinstance(v, re.Pattern) else v for v in row)


class Tables(unittest.TestCase):
    def test_table_list_in_order(self):
        self.assertEqual(Package(PACKAGE).table_list(), TABLE_ORDER)

    def test_column_definitions(self):
        for table, (names, types, keys) in COLUMNS.items():
            with self.subTest(table=table):
                header, _ = export(table)
                self.assertEqual(header[0], names.split())
                self.assertEqual(header[1], types.split())
                self.assertEqual(header[2], [table, *keys.split()])

    def test_rows(self):
        for table, expected in EXPECTED_ROWS.items():
            with self.subTest(table=table):
                _, actual = export(table)
                self.assertEqual(len(actual), len(expected), actual)
                # Rows are stored in the database's own order: pair them by key.
                remaining = list(actual)
                for row in sorted(expected, key=row_key):
                    hit = next((a for a in remaining if len(a) == len(row)
                                and all(matches(e, v) for e, v in zip(row, a))), None)
                    self.assertIsNotNone(hit, f"no row matches {row_key(row)} in {actual}")
                    remaining.remove(hit)

    def test_short_names_are_distinct_within_a_folder(self):
        _, directories = export("Directory")
        by_parent = {}
        for _, parent, default_dir in directories:
            if "|" in default_dir:
                by_parent.setdefault(parent, []).append(default_dir.split("|")[0])
        for parent, names in by_parent.items():
            self.assertEqual(len(names), len(set(names)), parent)

    def test_validation_covers_every_column_once(self):
        _, rows = export("_Validation")
        self.assertEqual(len(rows), 120)
        described = [(row[0], row[1]) for row in rows]
        self.assertEqual(len(described), len(set(described)))
        columns = {(table, name) for table, (names, _, _) in COLUMNS.items() for name in names.split()}
        columns |= {("_SummaryInformation", "PropertyId"), ("_SummaryInformation", "Value")}
        self.assertEqual(set(described), columns)

    def test_validation_agrees_with_column_types(self):
        _, rows = export("_Validation")
        validation = {(row[0], row[1]): row for row in rows}
        for table, (names, types, _) in COLUMNS.items():
            for name, column_type in zip(names.split(), types.split()):
                with self.subTest(table=table, column=name):
                    row = validation[(table, name)]
                    # Upper-case type letters are the nullable columns.
                    self.assertEqual(row[2], "Y" if column_type[0].isupper() else "N")
                    if column_type[0] in "iI":
                        self.assertEqual(row[7], "", "integer columns have no string category")
                    self.assertTrue(row[9], "every column is described")

    def test_validation_rows(self):
        _, rows = export("_Validation")
        validation = {(row[0], row[1]): row for row in rows}
        cases = [
            ("File", "Component_", "N", "", "", "Component", "1", "Identifier", ""),
            ("File", "Sequence", "N", "1", "2147483647", "", "", "", ""),
            ("File", "Version", "Y", "", "", "File", "1", "Version", ""),
            ("Component", "KeyPath", "Y", "", "", "File;Registry;ODBCDataSource", "1", "Identifier", ""),
            ("Shortcut", "Target", "N", "", "", "", "", "Shortcut", ""),
            ("Shortcut", "ShowCmd", "Y", "", "", "", "", "", "1;3;7"),
            ("Directory", "DefaultDir", "N", "", "", "", "", "DefaultDir", ""),
            ("RemoveFile", "InstallMode", "N", "", "", "", "", "", "1;2;3"),
            ("CustomAction", "Source", "Y", "", "", "", "", "CustomSource", ""),
            ("Media", "Cabinet", "Y", "", "", "", "", "Cabinet", ""),
            ("InstallExecuteSequence", "Sequence", "Y", "-4", "32767", "", "", "", ""),
            ("Upgrade", "ActionProperty", "N", "", "", "", "", "UpperCase", ""),
            ("Binary", "Data", "N", "", "", "", "", "Binary", ""),
            ("Icon", "Name", "N", "", "", "", "", "Identifier", ""),
            ("Icon", "Data", "N", "", "", "", "", "Binary", ""),
            ("_Validation", "Nullable", "N", "", "", "", "", "", "Y;N"),
        ]
        for case in cases:
            with self.subTest(table=case[0], column=case[1]):
                self.assertEqual(validation[case[:2]][:9], case)


class InstalledAppsEntryAndRemoval(unittest.TestCase):
    """What the rows mean together: references the _Validation keys cannot
    express, and the order the removal and clean-up rely on."""

    def test_references(self):
        properties = dict(export("Property")[1])
        actions = {row[0]: row for row in export("CustomAction")[1]}
        directories = {row[0] for row in export("Directory")[1]}
        cases = [
            # (what, referenced key, keys of the table it must name)
            ("ARPPRODUCTICON names an Icon row", properties["ARPPRODUCTICON"],
             {row[0] for row in export("Icon")[1]}),
            ("the clean-up runs a Binary row", actions["CleanupUserSettings"][2],
             {row[0] for row in export("Binary")[1]}),
            ("the install location is the product's folder",
             actions["SetARPINSTALLLOCATION"][3].strip("[]"), directories),
        ]
        for what, key, keys in cases:
            with self.subTest(what):
                self.assertIn(key, keys)

    def test_custom_action_types(self):
        actions = {row[0]: int(row[1]) for row in export("CustomAction")[1]}
        IN_SCRIPT, ROLLBACK, COMMIT = 0x400, 0x100, 0x200
        cases = [
            # (action, base type, continue on failure)
            # 2: an executable stored in the Binary table, extracted and run
            # when reached. It does not need the product's files, which are
            # gone by then.
            ("CleanupUserSettings", 2, True),
            # 51: sets a property to the formatted Target.
            ("SetARPINSTALLLOCATION", 51, False),
        ]
        for action, base, continues in cases:
            with self.subTest(action=action):
                self.assertEqual(actions[action] & 0x3F, base)
                self.assertEqual(bool(actions[action] & 64), continues)
                # Immediate: run when the sequence reaches them, not from the script.
                self.assertEqual(actions[action] & (IN_SCRIPT | ROLLBACK | COMMIT), 0)

    def test_order(self):
        sequence = {row[0]: int(row[2]) for row in export("InstallExecuteSequence")[1]}
        cases = [
            # (action, runs after, runs before)
            ("SetARPINSTALLLOCATION", "CostFinalize", "RegisterProduct"),
            # Inside the transaction, so a failed upgrade rolls the removal
            # of the earlier version back.
            ("RemoveExistingProducts", "InstallInitialize", "RemoveFiles"),
            # After the transaction: a failed removal never reaches it.
            ("CleanupUserSettings", "InstallFinalize", None),
            # The remembered folder is found before the folders are resolved,
            # and a folder from the command line is put back over it.
            ("AppSearch", "SaveCommandLineInstallFolder", "RestoreCommandLineInstallFolder"),
            ("RestoreCommandLineInstallFolder", "AppSearch", "CostFinalize"),
        ]
        for action, after, before in cases:
            with self.subTest(action=action):
                self.assertGreater(sequence[action], sequence[after])
                if before:
                    self.assertLess(sequence[action], sequence[before])


def icon_entries(data):
    """[(directory entry fields but the last, image bytes)] of an .ico file."""
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if (reserved, kind) != (0, 1):
        raise ValueError("not an icon file")
    entries = []
    for i in range(count):
        fields = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        size, offset = fields[6], fields[7]
        entries.append((fields[:6], data[offset:offset + size]))
    return entries


def wrestool(*args):
    return subprocess.run(["wrestool", *args, str(PRODUCT_EXE)], check=True,
                          capture_output=True).stdout


class Streams(unittest.TestCase):
    def setUp(self):
        self.streams = Package(PACKAGE).streams

    def test_cleanup_program_is_the_built_one(self):
        self.assertEqual(self.streams["Binary.SettingsCleanup"], CLEANUP_EXE.read_bytes())

    def test_icon_is_the_product_executables_first_icon_group(self):
        # The executable read with icoutils: its first icon group's entries
        # and, per entry, the icon resource it names, byte for byte.
        group = wrestool("--extract", "--raw", "--type=14")
        _, _, count = struct.unpack_from("<HHH", group, 0)
        expected = []
        for i in range(count):
            fields = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
            image = wrestool("--extract", "--raw", "--type=3", f"--name={fields[7]}")
            expected.append((fields[:6], image))
        icon = self.streams["Icon.brisvane.ico"]
        self.assertEqual(icon_entries(icon), expected)
        # Nothing but header, directory and images.
        self.assertEqual(len(icon), 6 + 16 * count + sum(len(image) for _, image in expected))


class Container(unittest.TestCase):
    def test_database_storage(self):
        package = Package(PACKAGE)
        self.assertEqual(str(package.root_class).upper(), "000C1084-0000-0000-C000-000000000046")
        self.assertEqual((package.file.major_version, package.file.sector_size), (4, 4096))
        self.assertEqual(package.file.mini_sector_size, 64)

    def test_version4_container_holds_what_msibuild_wrote(self):
        # msibuild writes version 3 with 512-byte sectors; the packaging
        # script rewrites only the container. Read back with this folder's
        # own reader: the same streams, byte for byte, and the same
        # directory entries but for where each stream starts.
        version3, version4 = Package(PACKAGE_VERSION3), Package(PACKAGE)
        self.assertEqual(version3.file.major_version, 3)
        self.assertEqual(sorted(version4.streams), sorted(version3.streams))
        for name, data in version3.streams.items():
            with self.subTest(stream=name):
                self.assertEqual(version4.streams[name], data)

        def described(entry):
            return {key: value for key, value in entry.items() if key != "start"}

        entries = version3.file.entries
        self.assertEqual([described(e) for e in version4.file.entries[:len(entries)]],
                         [described(e) for e in entries])
        # The rest fills the last 4096-byte directory sector: free entries.
        self.assertFalse(any(e["type"] for e in version4.file.entries[len(entries):]))

    def test_laid_out_as_the_windows_writer_does(self):
        # The FAT from sector 0, then the directory, the mini FAT and the
        # mini stream, as Windows' own writer and the format's example file
        # have it. osslsigncode refuses a directory in sector 0.
        container = Package(PACKAGE).file
        fat_sectors = container.fat_sectors
        self.assertEqual(container.fat_locations, list(range(fat_sectors)))
        self.assertEqual(container.fat[:fat_sectors], [0xFFFFFFFD] * fat_sectors)
        self.assertEqual((container.first_difat, container.difat_sectors), (0xFFFFFFFE, 0))
        self.assertEqual(container.first_directory, fat_sectors)
        self.assertEqual(container.first_minifat, container.first_directory + container.directory_sectors)
        self.assertEqual(container.root["start"], container.first_minifat + container.minifat_sectors)
        self.assertEqual(container.transaction_signature, 0)
        # Whole sectors to the end of the file, each one in use.
        self.assertEqual(len(container.data) % container.sector_size, 0)
        used = len(container.data) // container.sector_size - 1
        self.assertNotIn(0xFFFFFFFF, container.fat[:used])
        self.assertEqual(set(container.fat[used:]), {0xFFFFFFFF})
        # The root storage has no creation time (signing tools check this).
        self.assertEqual(container.root["created"], 0)

    def test_string_pool_is_utf8(self):
        codepage, _, _ = Package(PACKAGE).string_pool()
        self.assertEqual(codepage, 65001)

    def test_streams(self):
        names = set(Package(PACKAGE).streams)
        tables = {"!" + t for t in TABLE_ORDER} | {"!_Tables", "!_Columns", "!_StringPool", "!_StringData"}
        streams = {"\x05SummaryInformation", "cab1.cab", "Binary.SettingsCleanup", "Icon.brisvane.ico"}
        self.assertEqual(names, tables | streams)


class SummaryInformation(unittest.TestCase):
    def test_properties(self):
        lines = dict(line.split(": ", 1) for line in msiinfo("suminfo", str(PACKAGE)).splitlines()
                     if ": " in line)
        expected = {
            "Title": "Installation Database",
            "Subject": "Brisvane by Orlamede",
            "Author": "Orlamede",
            "Keywords": "Installer",
            "Comments": "This installer database contains the logic and data required to install Brisvane.",
            "Template": "x64;0",
            "Revision number (UUID)": GUID,
            "Version": re.compile(r"500 \(1f4\)"),
            "Source": re.compile(r"2 \(2\)"),
            "Application": re.compile(r".*msibuild.*"),
            "Security": re.compile(r"2 \(2\)"),
        }
        for name, value in expected.items():
            with self.subTest(property=name):
                self.assertTrue(matches(value, lines.get(name, "")), lines.get(name))
        self.assertEqual(lines["Created"], lines["Last saved"])
        self.assertEqual(Package(PACKAGE).summary_codepage(), 1252)

    def test_package_code_is_not_the_product_code(self):
        lines = msiinfo("suminfo", str(PACKAGE))
        package_code = re.search(r"Revision number \(UUID\): (\S+)", lines).group(1)
        _, rows = export("Property")
        self.assertNotEqual(package_code, dict(rows)["ProductCode"])


def read_cabinet(data):
    """(folder count, compression type, [(name, size, unix time, attributes)])
    of a cabinet."""
    if data[:4] != b"MSCF":
        raise ValueError("not a cabinet")
    first_file, = struct.unpack_from("<I", data, 16)
    folders, files, flags = struct.unpack_from("<HHH", data, 26)
    position = 36
    if flags & 4:  # reserved areas present
        header_reserve, = struct.unpack_from("<H", data, 36)
        position += 4 + header_reserve
    compression = struct.unpack_from("<H", data, position + 6)[0] & 0x0F
    members, position = [], first_file
    for _ in range(files):
        size, _, _, date, time_, attributes = struct.unpack_from("<IIHHHH", data, position)
        end = data.index(b"\0", position + 16)
        name = data[position + 16:end].decode("ascii")
        stamp = datetime.datetime(1980 + (date >> 9), (date >> 5) & 15, date & 31,
                                  time_ >> 11, (time_ >> 5) & 63, (time_ & 31) * 2)
        members.append((name, size, calendar.timegm(stamp.timetuple()), attributes))
        position = end + 1
    return folders, compression, members


class Cabinet(unittest.TestCase):
    def setUp(self):
        self.cabinet = Package(PACKAGE).streams["cab1.cab"]

    def test_members(self):
        folders, compression, members = read_cabinet(self.cabinet)
        self.assertEqual(folders, 1)
        # 1 is MSZIP: gcab has no LZX encoder. Windows Installer reads both.
        self.assertEqual(compression, 1)
        inputs = [("LicenseFile", LICENSE), ("ReadmeFile", README), ("ApplicationExe", PRODUCT_EXE)]
        self.assertEqual([m[0] for m in members], [name for name, _ in inputs])
        for (name, size, stamp, attributes), (_, path) in zip(members, inputs):
            with self.subTest(member=name):
                self.assertEqual(size, path.stat().st_size)
                self.assertEqual(attributes, 0x20, "archive attribute only")
                # The input's own time, but never later than the package's time
                # (which is SOURCE_DATE_EPOCH or the commit time).
                self.assertLessEqual(stamp, int(path.stat().st_mtime))

    def test_contents_are_the_inputs(self):
        with tempfile.TemporaryDirectory() as folder:
            cabinet = Path(folder) / "cab1.cab"
            cabinet.write_bytes(self.cabinet)
            subprocess.run(["gcab", "--extract", "--directory", folder, str(cabinet)],
                           check=True, capture_output=True)
            for name, path in [("LicenseFile", LICENSE), ("ReadmeFile", README),
                               ("ApplicationExe", PRODUCT_EXE)]:
                with self.subTest(member=name):
                    self.assertEqual((Path(folder) / name).read_bytes(), path.read_bytes())


if __name__ == "__main__":
    unittest.main()
