"""Reads what msiinfo does not show of a Windows Installer database: the
compound-file header, the root storage's class, the raw stream names, the
string pool's code page, the order of the table list and the summary
information's code page."""

import struct
from pathlib import Path
import uuid

FREE, END_OF_CHAIN = 0xFFFFFFFF, 0xFFFFFFFE
STREAM, ROOT = 2, 5


class CompoundFile:
    def __init__(self, data):
        if data[:8] != bytes.fromhex("d0cf11e0a1b11ae1"):
            raise ValueError("not a compound file")
        self.data = data
        (self.minor_version, self.major_version, _, self.sector_shift,
         self.mini_sector_shift) = struct.unpack_from("<HHHHH", data, 24)
        self.sector_size = 1 << self.sector_shift
        self.mini_sector_size = 1 << self.mini_sector_shift
        (self.directory_sectors, fat_sectors, first_directory, self.transaction_signature,
         self.mini_cutoff, first_minifat, self.minifat_sectors, first_difat,
         difat_sectors) = struct.unpack_from("<IIIIIIIII", data, 40)
        self.fat_sectors, self.first_directory, self.first_minifat = fat_sectors, first_directory, first_minifat
        self.first_difat, self.difat_sectors = first_difat, difat_sectors

        difat = list(struct.unpack_from("<109I", data, 76))
        sector = first_difat
        per_sector = self.sector_size // 4
        for _ in range(difat_sectors):
            entries = struct.unpack_from(f"<{per_sector}I", self._sector(sector))
            difat += entries[:-1]
            sector = entries[-1]
        self.fat_locations = difat[:fat_sectors]
        self.fat = []
        for sector in difat[:fat_sectors]:
            self.fat += struct.unpack_from(f"<{per_sector}I", self._sector(sector))

        directory = self._chain(first_directory)
        self.entries = []
        for offset in range(0, len(directory), 128):
            raw = directory[offset:offset + 128]
            name_length = struct.unpack_from("<H", raw, 64)[0]
            entry_type = raw[66]
            left, right, child = struct.unpack_from("<III", raw, 68)
            clsid = uuid.UUID(bytes_le=raw[80:96])
            created, modified = struct.unpack_from("<QQ", raw, 100)
            start, size = struct.unpack_from("<IQ", raw, 116)
            name = raw[:max(name_length - 2, 0)].decode("utf-16-le")
            self.entries.append(dict(name=name, type=entry_type, left=left, right=right,
                                     child=child, clsid=clsid, created=created,
                                     modified=modified, start=start, size=size))
        self.root = self.entries[0]
        self.minifat = []
        if first_minifat != END_OF_CHAIN:
            raw = self._chain(first_minifat)
            self.minifat = list(struct.unpack(f"<{len(raw) // 4}I", raw))
        self.mini_stream = self._chain(self.root["start"])

    def _sector(self, number):
        start = (number + 1) * self.sector_size
        return self.data[start:start + self.sector_size]

    def _chain(self, sector, table=None, read=None):
        table = self.fat if table is None else table
        read = read or self._sector
        parts = []
        while sector not in (END_OF_CHAIN, FREE):
            parts.append(read(sector))
            sector = table[sector]
        return b"".join(parts)

    def _mini_sector(self, number):
        start = number * self.mini_sector_size
        return self.mini_stream[start:start + self.mini_sector_size]

    def children(self, entry):
        """Entries directly inside a storage (the red-black tree flattened)."""
        found, stack = [], [entry["child"]]
        while stack:
            index = stack.pop()
            if index == FREE:
                continue
            child = self.entries[index]
            found.append(child)
            stack += [child["left"], child["right"]]
        return found

    def stream(self, entry):
        if entry["size"] < self.mini_cutoff:
            data = self._chain(entry["start"], self.minifat, self._mini_sector)
        else:
            data = self._chain(entry["start"])
        return data[:entry["size"]]


def decode_stream_name(name):
    """Undoes Windows Installer's packing of stream names into the range
    U+3800..U+4840; a leading U+4840 marks a table's stream."""
    def char(value):
        if value < 10:
            return chr(ord("0") + value)
        if value < 36:
            return chr(ord("A") + value - 10)
        if value < 62:
            return chr(ord("a") + value - 36)
        return "." if value == 62 else "_"

    out = []
    for c in name:
        code = ord(c)
        if code == 0x4840:
            out.append("!")          # table marker
        elif 0x4800 <= code < 0x4840:
            out.append(char(code - 0x4800))
        elif 0x3800 <= code < 0x4800:
            code -= 0x3800
            out.append(char(code & 0x3F) + char(code >> 6))
        else:
            out.append(c)
    return "".join(out)


class Package:
    def __init__(self, path):
        self.file = CompoundFile(Path(path).read_bytes())
        self.streams = {}
        for entry in self.file.children(self.file.root):
            if entry["type"] == STREAM:
                self.streams[decode_stream_name(entry["name"])] = self.file.stream(entry)

    @property
    def root_class(self):
        return self.file.root["clsid"]

    def string_pool(self):
        """(code page, strings indexed from 1, bytes per string reference)."""
        pool = self.streams["!_StringPool"]
        data = self.streams["!_StringData"]
        words = struct.unpack(f"<{len(pool) // 2}H", pool)
        codepage = words[0] | ((words[1] & 0x7FFF) << 16)
        reference_size = 3 if words[1] & 0x8000 else 2
        strings, offset, i = [None], 0, 2
        while i + 1 < len(words):
            length, references = words[i], words[i + 1]
            i += 2
            if length == 0 and references:      # long string: length spans two entries
                length = (references << 16) | words[i]
                i += 2
            strings.append(data[offset:offset + length].decode("utf-8") if length else None)
            offset += length
        return codepage, strings, reference_size

    def table_list(self):
        """Table names in the order of the database's table list."""
        _, strings, size = self.string_pool()
        raw = self.streams["!_Tables"]
        ids = [int.from_bytes(raw[i:i + size], "little") for i in range(0, len(raw), size)]
        return [strings[i] for i in ids]

    def summary_codepage(self):
        """Property 1 (code page) of the summary information."""
        data = self.streams["\x05SummaryInformation"]
        section = struct.unpack_from("<I", data, 28 + 16)[0]
        _, count = struct.unpack_from("<II", data, section)
        for i in range(count):
            pid, offset = struct.unpack_from("<II", data, section + 8 + i * 8)
            if pid == 1:
                vt, value = struct.unpack_from("<Hxxh", data, section + offset)
                return value
        return None
