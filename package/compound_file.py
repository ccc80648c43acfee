"""Rewrites an OLE compound file of version 3 (512-byte sectors), as msibuild
writes Windows Installer databases, as a compound file of version 4
(4096-byte sectors).

Only the container changes. The directory entries are copied as they are
(names, tree links, classes, state bits, times) but for their first sector
and size; the mini stream and the mini FAT, whose 64-byte sectors do not
depend on the sector size, are copied byte for byte; every stream keeps its
exact bytes.

The new file is laid out as Windows' own compound-file writer lays out the
databases the Windows Installer saves (and as the example file of the
format's documentation is): the FAT from sector 0, then the directory, the
mini FAT, the mini stream and the other streams in directory order. Readers
and signing tools rely on that: osslsigncode, for one, refuses a directory
in sector 0 (the format allows it). The order is fixed, so the same input
always gives the same output.
"""

import struct

SIGNATURE = bytes.fromhex("d0cf11e0a1b11ae1")
FREE, END_OF_CHAIN, FAT_SECTOR = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD
NO_STREAM = 0xFFFFFFFF
STREAM, ROOT = 2, 5
ENTRY_SIZE = 128
HEADER_DIFAT_ENTRIES = 109


class Version3File:
    """What the rewrite needs from a version 3 compound file."""

    def __init__(self, data):
        if data[:8] != SIGNATURE:
            raise ValueError("not a compound file")
        major, _, sector_shift, mini_shift = struct.unpack_from("<HHHH", data, 26)
        if (major, sector_shift, mini_shift) != (3, 9, 6):
            raise ValueError(f"expected version 3 with 512-byte sectors, got version {major}, "
                             f"sector shift {sector_shift}, mini sector shift {mini_shift}")
        self.data = data
        self.sector_size = 512
        (fat_sectors, first_directory, _, self.mini_cutoff, first_minifat, _, first_difat,
         difat_sectors) = struct.unpack_from("<IIIIIIII", data, 44)
        if self.mini_cutoff != 4096:
            raise ValueError(f"unexpected mini stream cut-off {self.mini_cutoff}")
        per_sector = self.sector_size // 4
        difat = list(struct.unpack_from(f"<{HEADER_DIFAT_ENTRIES}I", data, 76))
        sector = first_difat
        for _ in range(difat_sectors):
            entries = struct.unpack_from(f"<{per_sector}I", self.sector(sector))
            difat += entries[:-1]
            sector = entries[-1]
        self.fat = []
        for sector in difat[:fat_sectors]:
            self.fat += struct.unpack_from(f"<{per_sector}I", self.sector(sector))

        directory = self.chain(first_directory)
        self.entries = [bytearray(directory[i:i + ENTRY_SIZE])
                        for i in range(0, len(directory), ENTRY_SIZE)]
        self.minifat = self.chain(first_minifat) if first_minifat != END_OF_CHAIN else b""
        root = self.entries[0]
        if root[66] != ROOT:
            raise ValueError("the first directory entry is not the root")
        start, size = self.start_and_size(root)
        self.mini_stream = self.chain(start)[:size]

    def sector(self, number):
        offset = (number + 1) * self.sector_size
        if offset + self.sector_size > len(self.data):
            raise ValueError(f"sector {number} lies beyond the end of the file")
        return self.data[offset:offset + self.sector_size]

    def chain(self, sector):
        parts, seen = [], set()
        while sector != END_OF_CHAIN:
            if sector in seen or sector >= len(self.fat):
                raise ValueError(f"broken sector chain at {sector}")
            seen.add(sector)
            parts.append(self.sector(sector))
            sector = self.fat[sector]
        return b"".join(parts)

    @staticmethod
    def start_and_size(entry):
        # Version 3 readers ignore the size's high 32 bits.
        start, size = struct.unpack_from("<II", entry, 116)
        return start, size

    def big_streams(self):
        """(entry index, bytes) of every stream kept in regular sectors."""
        for index, entry in enumerate(self.entries):
            if entry[66] == STREAM:
                start, size = self.start_and_size(entry)
                if size >= self.mini_cutoff:
                    yield index, self.chain(start)[:size]


def sector_count(size, sector_size):
    return -(-size // sector_size)


def to_version4(data):
    """The bytes of the version 4 compound file holding what data holds."""
    source = Version3File(data)
    sector_size = 4096
    per_sector = sector_size // 4

    entries = [bytearray(entry) for entry in source.entries]
    free_entry = bytearray(ENTRY_SIZE)
    struct.pack_into("<III", free_entry, 68, NO_STREAM, NO_STREAM, NO_STREAM)
    while len(entries) * ENTRY_SIZE % sector_size:
        entries.append(bytearray(free_entry))
    directory_sectors = len(entries) * ENTRY_SIZE // sector_size
    # Mini FAT entries past the end are free, not zero (a chain to sector 0).
    minifat = source.minifat + b"\xff" * (-len(source.minifat) % sector_size)
    minifat_sectors = len(minifat) // sector_size
    big_streams = list(source.big_streams())

    # The FAT comes first, so its size must be known before anything is
    # placed: it covers every sector, its own included.
    content = (directory_sectors + minifat_sectors
               + sector_count(len(source.mini_stream), sector_size)
               + sum(sector_count(len(payload), sector_size) for _, payload in big_streams))
    fat_sectors = 1
    while content + fat_sectors > fat_sectors * per_sector:
        fat_sectors += 1
    if fat_sectors > HEADER_DIFAT_ENTRIES:
        raise ValueError("file too large for a FAT without DIFAT sectors")

    sectors = [b""] * fat_sectors          # contents of each sector, in file order
    fat = [FAT_SECTOR] * fat_sectors       # its FAT entry, same index

    def place(payload):
        """Appends payload as a chain of whole sectors; returns its first
        sector (END_OF_CHAIN for nothing)."""
        if not payload:
            return END_OF_CHAIN
        first = len(sectors)
        count = sector_count(len(payload), sector_size)
        for i in range(count):
            part = payload[i * sector_size:(i + 1) * sector_size]
            sectors.append(part.ljust(sector_size, b"\0"))
            fat.append(first + i + 1 if i + 1 < count else END_OF_CHAIN)
        return first

    # The directory names where every stream starts, known only once all are
    # placed: its sectors are reserved here and filled in at the end.
    first_directory = place(b"\0" * (directory_sectors * sector_size))
    first_minifat = place(minifat)
    mini_start = place(source.mini_stream)
    struct.pack_into("<IQ", entries[0], 116, mini_start, len(source.mini_stream))
    for index, payload in big_streams:
        struct.pack_into("<IQ", entries[index], 116, place(payload), len(payload))
    for entry in entries[1:]:
        if entry[66] == STREAM:
            start, size = struct.unpack_from("<II", entry, 116)
            struct.pack_into("<IQ", entry, 116, start, size)   # clears the high dword
    assert len(sectors) == fat_sectors + content

    fat += [FREE] * (fat_sectors * per_sector - len(fat))
    fat_bytes = struct.pack(f"<{len(fat)}I", *fat)
    for i in range(fat_sectors):
        sectors[i] = fat_bytes[i * sector_size:(i + 1) * sector_size]
    directory = b"".join(entries)
    for i in range(directory_sectors):
        sectors[first_directory + i] = directory[i * sector_size:(i + 1) * sector_size]

    header = bytearray(sector_size)
    header[0:8] = SIGNATURE
    # Class (zero), minor 0x3E, major 4, little-endian byte order, sector
    # shift 12, mini sector shift 6.
    struct.pack_into("<HHHHH", header, 24, 0x3E, 4, 0xFFFE, 12, 6)
    struct.pack_into("<IIIIIIIII", header, 40,
                     directory_sectors, fat_sectors, first_directory, 0, source.mini_cutoff,
                     first_minifat, minifat_sectors, END_OF_CHAIN, 0)
    difat = list(range(fat_sectors))
    difat += [FREE] * (HEADER_DIFAT_ENTRIES - len(difat))
    struct.pack_into(f"<{HEADER_DIFAT_ENTRIES}I", header, 76, *difat)
    return bytes(header) + b"".join(sectors)
