#!/usr/bin/env python3
"""Builds Brisvane's Windows Installer package from the tables in tables/.

The .idt files hold every row; this script only fills in what depends on the
version being built and on the input files (sizes, version record, MD5
digests, short names, package code, time stamp), packs the three files into
cab1.cab with gcab and lets msibuild assemble the database.

Same inputs give the same bytes: the package code is fixed per version, and
the only time in the package (summary information and cabinet entries) comes
from SOURCE_DATE_EPOCH (--epoch) or else from the inputs' own time stamps.
"""

import argparse
import hashlib
import os
import re
import shutil
import struct
import subprocess
import sys
import time
from pathlib import Path

import compound_file

TABLES_DIR = Path(__file__).resolve().parent / "tables"

# Import order is the order of the database's table list.
TABLE_ORDER = [
    "Property", "Upgrade", "LaunchCondition", "File", "Shortcut", "RemoveFile",
    "Component", "Directory", "Feature", "CustomAction", "FeatureComponents",
    "Registry", "RegLocator", "AppSearch",
    "AdminUISequence", "AdminExecuteSequence", "AdvtExecuteSequence",
    "InstallUISequence", "InstallExecuteSequence", "Media", "MsiFileHash",
    "Binary", "Icon", "_Validation",
]

# Cabinet members in File-table Sequence order, named by their File keys.
CABINET_MEMBERS = ["LicenseFile", "ReadmeFile", "ApplicationExe"]

MAKER_URL = "https://orlamede.example/brisvane"
GUID_RE = re.compile(r"^\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}$")
SHORT_NAME_ALPHABET = "abcdefghijklmnopqrstuvwxyz0123456789_-"


def short_name(key, long_name):
    """Eight characters derived from the row key and long name (so stable
    across builds), plus the long name's extension for files."""
    number = int.from_bytes(hashlib.sha256(f"{key}|{long_name}".encode()).digest()[:8], "little")
    chars = []
    for _ in range(8):
        number, digit = divmod(number, len(SHORT_NAME_ALPHABET))
        chars.append(SHORT_NAME_ALPHABET[digit])
    stem = "".join(chars)
    ext = os.path.splitext(long_name)[1].lower()
    return stem + ext


# --- PE resources: version record and icon ---------------------------------

RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16


def _read_resources(data):
    """{type id: [(name or id, bytes of its first language), ...]} of a PE
    image, each type's entries in the resource directory's order (the order
    in which Windows picks an executable's first icon group)."""
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("not a PE image")
    sections_count = struct.unpack_from("<H", data, pe + 6)[0]
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    resource_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
    if resource_rva == 0:
        raise ValueError("the executable has no resources")

    sections = []
    table = optional + optional_size
    for i in range(sections_count):
        vsize, vaddr, rawsize, rawptr = struct.unpack_from("<IIII", data, table + i * 40 + 8)
        sections.append((vaddr, max(vsize, rawsize), rawptr))

    def offset(rva):
        for vaddr, size, rawptr in sections:
            if vaddr <= rva < vaddr + size:
                return rva - vaddr + rawptr
        raise ValueError(f"RVA {rva:#x} lies in no section")

    base = offset(resource_rva)

    def entries(directory):
        named, ids = struct.unpack_from("<HH", data, base + directory + 12)
        for i in range(named + ids):
            name, target = struct.unpack_from("<II", data, base + directory + 16 + i * 8)
            yield name, target

    def first_leaf(target):
        while target & 0x80000000:
            target = next(entries(target & 0x7FFFFFFF))[1]
        rva, size = struct.unpack_from("<II", data, base + target)
        return data[offset(rva):offset(rva) + size]

    resources = {}
    for type_id, type_target in entries(0):
        if type_id & 0x80000000 or not type_target & 0x80000000:
            continue                                 # named types: none of ours
        resources[type_id] = [(name, first_leaf(target))
                               for name, target in entries(type_target & 0x7FFFFFFF)]
    return resources


def _read_version_resource(data):
    """Returns the bytes of the first RT_VERSION resource of a PE image."""
    versions = _read_resources(data).get(RT_VERSION)
    if not versions:
        raise ValueError("the executable has no version record")
    return versions[0][1]


def executable_icon(path):
    """The executable's first icon group as an .ico file: the header and
    directory rebuilt from the group's entries (whose last field, the icon's
    resource id, becomes the image's file offset), then the images in the
    group's order, each exactly as stored."""
    resources = _read_resources(path.read_bytes())
    groups = resources.get(RT_GROUP_ICON)
    if not groups:
        raise ValueError(f"{path} has no icon")
    group = groups[0][1]
    reserved, kind, count = struct.unpack_from("<HHH", group, 0)
    if reserved != 0 or kind != 1 or count == 0 or len(group) < 6 + 14 * count:
        raise ValueError(f"{path}: malformed icon group")
    icons = dict(resources.get(RT_ICON, []))
    header = struct.pack("<HHH", 0, 1, count)
    directory, images = b"", b""
    position = 6 + 16 * count
    for i in range(count):
        fields = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
        image = icons.get(fields[-1])
        if image is None:
            raise ValueError(f"{path}: icon group names icon {fields[-1]}, which is missing")
        directory += struct.pack("<BBBBHHII", *fields[:6], len(image), position)
        images += image
        position += len(image)
    return header + directory + images


def _version_blocks(block, start, end):
    """Yields (key, value bytes, children start, children end) of the blocks
    between start and end of a VS_VERSIONINFO structure."""
    pos = start
    while pos + 6 <= end:
        length, value_length, value_type = struct.unpack_from("<HHH", block, pos)
        if length == 0:
            break
        key_end = pos + 6
        while block[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = block[pos + 6:key_end].decode("utf-16-le")
        value_start = (key_end + 2 + 3) & ~3
        value_bytes = value_length * 2 if value_type == 1 else value_length
        children = (value_start + value_bytes + 3) & ~3
        yield key, block[value_start:value_start + value_bytes], children, pos + length
        pos = (pos + length + 3) & ~3


def executable_version(path):
    """(file version "a.b.c.d", languages "l1,l2") from the version record."""
    block = _read_version_resource(path.read_bytes())
    key, fixed, children, end = next(_version_blocks(block, 0, len(block)))
    if key != "VS_VERSION_INFO" or struct.unpack_from("<I", fixed, 0)[0] != 0xFEEF04BD:
        raise ValueError("malformed version record")
    ms, ls = struct.unpack_from("<II", fixed, 8)
    version = f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"
    languages = []
    for key, _, sub_start, sub_end in _version_blocks(block, children, end):
        if key == "VarFileInfo":
            for var, value, _, _ in _version_blocks(block, sub_start, sub_end):
                if var == "Translation":
                    for i in range(0, len(value) - 3, 4):
                        languages.append(str(struct.unpack_from("<H", value, i)[0]))
    if not languages:
        raise ValueError("the version record has no Translation entry")
    return version, ",".join(languages)


# --- package ---------------------------------------------------------------

def md5_parts(path):
    """MD5 digest as the four signed little-endian 32-bit integers that
    MsiFileHash stores."""
    return struct.unpack("<4i", hashlib.md5(path.read_bytes()).digest())


def fill_template(text, values):
    # "@SHORT@|long" becomes "short|long"; the row's key (first column) seeds it.
    lines = []
    for line in text.split("\n"):
        key = line.split("\t", 1)[0]
        lines.append(re.sub(r"@SHORT@\|([^\t]+)",
                            lambda m, key=key: short_name(key, m.group(1)) + "|" + m.group(1),
                            line))
    text = "\n".join(lines)
    for name, value in values.items():
        text = text.replace(f"@{name}@", str(value))
    leftover = re.search(r"@[A-Z0-9_]+@", text)
    if leftover:
        raise ValueError(f"no value for {leftover.group(0)}")
    return text


def run(command, **kwargs):
    result = subprocess.run(command, capture_output=True, text=True, **kwargs)
    if result.returncode != 0:
        sys.exit(f"{command[0]} failed ({result.returncode}):\n{result.stdout}{result.stderr}")


def build(args):
    # gcab runs in the staging folder: make every path absolute first.
    for name in ("output", "work_dir", "license", "readme", "exe", "cleanup"):
        setattr(args, name, getattr(args, name).resolve())
    inputs = {"LicenseFile": args.license, "ReadmeFile": args.readme, "ApplicationExe": args.exe}
    for path in [*inputs.values(), args.cleanup]:
        if not path.is_file():
            sys.exit(f"missing input: {path}")
    for name, guid in (("product code", args.product_code), ("package code", args.package_code)):
        if not GUID_RE.match(guid):
            sys.exit(f"{name} must be an upper-case braced GUID: {guid}")
    version = re.fullmatch(r"(\d+)\.(\d+)\.(\d+)", args.version)
    # Windows Installer compares only these three fields, within these bounds.
    limits = (255, 255, 65535)
    if not version or any(int(v) > limit for v, limit in zip(version.groups(), limits)):
        sys.exit(f"version must be major.minor.build (at most 255.255.65535): {args.version}")

    epoch = args.epoch
    if epoch is None:
        epoch = max(int(p.stat().st_mtime) for p in inputs.values())

    exe_version, exe_language = executable_version(args.exe)
    license_md5 = md5_parts(args.license)
    readme_md5 = md5_parts(args.readme)
    values = {
        "MAKER_URL": MAKER_URL,
        "PRODUCT_CODE": args.product_code,
        "PACKAGE_CODE": args.package_code,
        "PRODUCT_VERSION": args.version,
        "LICENSE_SIZE": args.license.stat().st_size,
        "README_SIZE": args.readme.stat().st_size,
        "EXE_SIZE": args.exe.stat().st_size,
        "EXE_VERSION": exe_version,
        "EXE_LANGUAGE": exe_language,
        "BUILD_TIME": time.strftime("%Y/%m/%d %H:%M:%S", time.gmtime(epoch)),
    }
    for i in range(4):
        values[f"LICENSE_MD5_{i + 1}"] = license_md5[i]
        values[f"README_MD5_{i + 1}"] = readme_md5[i]

    work = args.work_dir
    if work.exists():
        shutil.rmtree(work)
    (work / "idt").mkdir(parents=True)
    (work / "cab").mkdir()

    # Cabinet: members named by File key, each keeping its input's time stamp
    # (not later than the package time). gcab writes local times: pin UTC.
    for member in CABINET_MEMBERS:
        staged = work / "cab" / member
        shutil.copyfile(inputs[member], staged)
        stamp = min(int(inputs[member].stat().st_mtime), epoch)
        os.utime(staged, (stamp, stamp))
    cabinet = work / "cab1.cab"
    # MSZIP (-z): gcab has no LZX encoder.
    run(["gcab", "--create", "--zip", "--nopath", str(cabinet), *CABINET_MEMBERS],
        cwd=work / "cab", env={**os.environ, "TZ": "UTC"})

    # Streams of the Binary and Icon tables: the settings clean-up, and the
    # product executable's own icon, which the list of installed programs
    # shows (ARPPRODUCTICON). The icon alone, not the whole executable: the
    # Icon table's data is stored uncompressed. In an .idt a binary cell
    # names a file in a folder named after the table, beside the .idt.
    streams = {
        ("Binary", "cleanup.exe"): args.cleanup.read_bytes(),
        ("Icon", "brisvane.ico"): executable_icon(args.exe),
    }
    for (table, name), data in streams.items():
        (work / "idt" / table).mkdir(exist_ok=True)
        (work / "idt" / table / name).write_bytes(data)

    idt_files = []
    for name in ["_ForceCodepage", *TABLE_ORDER, "_SummaryInformation"]:
        source = (TABLES_DIR / f"{name}.idt").read_text(encoding="utf-8")
        target = work / "idt" / f"{name}.idt"
        target.write_text(fill_template(source, values), encoding="utf-8", newline="\n")
        idt_files.append(target)

    # msibuild adds to an existing database: always start from nothing. It
    # writes a compound file of version 3; the package is its version 4 copy
    # (4096-byte sectors), every stream unchanged. The version 3 file stays
    # in the work folder for comparison.
    temporary = work / "package.msi"
    command = ["msibuild", str(temporary)]
    for idt in idt_files:
        command += ["-i", str(idt)]
    command += ["-a", "cab1.cab", str(cabinet)]
    # msibuild opens the binary cells' files relative to its working folder.
    run(command, cwd=work / "idt", env={**os.environ, "TZ": "UTC"})

    version4 = work / "package-v4.msi"
    version4.write_bytes(compound_file.to_version4(temporary.read_bytes()))
    args.output.parent.mkdir(parents=True, exist_ok=True)
    shutil.move(version4, args.output)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--output", type=Path, required=True)
    parser.add_argument("--work-dir", type=Path, required=True)
    parser.add_argument("--version", required=True, help="ProductVersion, e.g. 1.0.32")
    parser.add_argument("--product-code", required=True)
    parser.add_argument("--package-code", required=True)
    parser.add_argument("--license", type=Path, required=True)
    parser.add_argument("--readme", type=Path, required=True)
    parser.add_argument("--exe", type=Path, required=True)
    parser.add_argument("--cleanup", type=Path, required=True,
                        help="the settings clean-up program run after a removal")
    parser.add_argument("--epoch", type=int,
                        default=int(os.environ["SOURCE_DATE_EPOCH"]) if os.environ.get("SOURCE_DATE_EPOCH") else None,
                        help="time of the package (default: SOURCE_DATE_EPOCH, else the newest input)")
    build(parser.parse_args())


if __name__ == "__main__":
    main()
