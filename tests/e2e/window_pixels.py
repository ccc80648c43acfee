#!/usr/bin/env python3
"""The pixels of an X window, read through libX11 in this process, for the
end-to-end tests' polling loops: ImageMagick's import costs ten times the
processor time for the same look (it loads its configuration and encodes an
image each time), and the loops look several times a second.

    window_pixels.py digest <window>        an MD5 digest of the window's pixels
    window_pixels.py painted <window>       exit 0 when it shows more than one colour
    window_pixels.py pixel <window> <x> <y> the colour at x, y as "r,g,b"

Exits 1 when the window is gone or cannot be read."""
import ctypes
import hashlib
import sys


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


Z_PIXMAP = 2


def window_bytes(window, area=None):
    x = ctypes.cdll.LoadLibrary("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] + \
        [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
    x.XGetImage.restype = ctypes.c_void_p
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                            ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x.XDestroyImage.argtypes = [ctypes.c_void_p]
    x.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                        ctypes.c_int, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                        ctypes.POINTER(ctypes.c_ulong)]
    # A window that went away is an answer (exit 1), not a crash.
    handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
    x.XSetErrorHandler(handler)
    display = x.XOpenDisplay(None)
    if not display:
        return None
    root = ctypes.c_ulong()
    left, top = ctypes.c_int(), ctypes.c_int()
    width, height, border, depth = (ctypes.c_uint() for _ in range(4))
    if not x.XGetGeometry(display, window, ctypes.byref(root), ctypes.byref(left), ctypes.byref(top),
                          ctypes.byref(width), ctypes.byref(height), ctypes.byref(border), ctypes.byref(depth)):
        return None
    # X reads only the part of a window that is on the screen.
    on_root_x, on_root_y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
    screen = [ctypes.c_uint() for _ in range(2)]
    if not x.XTranslateCoordinates(display, window, root, 0, 0, ctypes.byref(on_root_x), ctypes.byref(on_root_y),
                                   ctypes.byref(child)):
        return None
    if not x.XGetGeometry(display, root, ctypes.byref(ctypes.c_ulong()), ctypes.byref(ctypes.c_int()),
                          ctypes.byref(ctypes.c_int()), ctypes.byref(screen[0]), ctypes.byref(screen[1]),
                          ctypes.byref(ctypes.c_uint()), ctypes.byref(ctypes.c_uint())):
        return None
    left, top, right, bottom = area or (0, 0, width.value, height.value)
    if area:
        right, bottom = left + right, top + bottom
    left, top = max(left, -on_root_x.value), max(top, -on_root_y.value)
    right = min(right, screen[0].value - on_root_x.value)
    bottom = min(bottom, screen[1].value - on_root_y.value)
    if right <= left or bottom <= top:
        return None
    image = x.XGetImage(display, window, left, top, right - left, bottom - top, 0xFFFFFFFF, Z_PIXMAP)
    if not image:
        return None
    header = XImage.from_address(image)
    data = ctypes.string_at(header.data, header.bytes_per_line * header.height)
    bits = header.bits_per_pixel
    x.XDestroyImage(image)
    return data, bits


def main():
    command = sys.argv[1] if len(sys.argv) > 1 else ""
    if (command, len(sys.argv)) not in (("digest", 3), ("painted", 3), ("pixel", 5)):
        sys.exit(__doc__)
    area = (int(sys.argv[3]), int(sys.argv[4]), 1, 1) if command == "pixel" else None
    read = window_bytes(int(sys.argv[2], 0), area)
    if read is None:
        return 1
    data, bits = read
    if not data:
        return 1
    if command == "pixel":
        if bits != 32 or len(data) < 4:
            return 1
        print(f"{data[2]},{data[1]},{data[0]}")  # least significant byte first: blue, green, red
        return 0
    if command == "digest":
        print(hashlib.md5(data).hexdigest())
        return 0
    if bits != 32:
        return 0 if len(set(data)) > 1 else 1
    # 32 bits a pixel: the padding byte is not part of the colour.
    pixels = memoryview(data).cast("I")
    first = pixels[0] & 0xFFFFFF
    return 0 if any((p & 0xFFFFFF) != first for p in pixels) else 1


if __name__ == "__main__":
    sys.exit(main())
