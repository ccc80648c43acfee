#!/usr/bin/env python3
"""The pixels of X windows, read through libX11 in this process, for the
end-to-end tests: their polling loops look several times a second, and
ImageMagick's import costs ten times the processor time for the same look
(it loads its configuration and encodes an image each time). A test keeps
one of these running (`serve`): the interpreter's own start cost as much
again as a look, once per look.

    window_pixels.py serve                  answers requests, one a line, from stdin
    window_pixels.py digest <window>        an MD5 digest of the window's pixels
                                            (a window: its id, or "root" for the screen)
    window_pixels.py painted <window>       exit 0 when it shows more than one colour
    window_pixels.py pixel <window> <x> <y> the colour at x, y as "r,g,b"

Requests to `serve` are the same commands, and two more:
    png <window> <file>                     the window's pixels as a PNG file
    file-pixel <file> <x> <y>               the colour at x, y of a picture file
Each answer is one line: "ok" (with the answer after a space, where there is
one), "no" (the window is gone or cannot be read, it is not painted, the
picture is not wholly on the screen) or "error <what>". The one-shot forms
print the answer and exit 1 for "no"."""
import ctypes
import hashlib
import sys


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


Z_PIXMAP = 2


class Display:
    """One connection to the display, kept for every look."""

    def __init__(self):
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
        # A window that went away is an answer ("no"), not a crash; kept
        # referenced for as long as libX11 may call it.
        self._handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
        x.XSetErrorHandler(self._handler)
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self._x = x
        self._display = x.XOpenDisplay(None)
        if not self._display:
            raise RuntimeError("cannot open the display")

    def window(self, name):
        """A window id as xdotool prints it, or "root" for the whole screen."""
        return self._x.XDefaultRootWindow(self._display) if name == "root" else int(name, 0)

    def _geometry(self, drawable):
        root = ctypes.c_ulong()
        left, top = ctypes.c_int(), ctypes.c_int()
        width, height, border, depth = (ctypes.c_uint() for _ in range(4))
        if not self._x.XGetGeometry(self._display, drawable, ctypes.byref(root), ctypes.byref(left),
                                    ctypes.byref(top), ctypes.byref(width), ctypes.byref(height),
                                    ctypes.byref(border), ctypes.byref(depth)):
            return None
        return root.value, width.value, height.value

    def window_bytes(self, window, area=None, whole=False):
        """The window's pixels (of `area`, x, y, width, height, when given) as
        (bytes, bits a pixel, width, height); None when the window is gone or
        no part of it is on the screen, or with `whole` when part of it is not."""
        x, display = self._x, self._display
        geometry = self._geometry(window)
        if geometry is None:
            return None
        root, width, height = geometry
        # X reads only the part of a window that is on the screen.
        on_root_x, on_root_y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        if not x.XTranslateCoordinates(display, window, root, 0, 0, ctypes.byref(on_root_x),
                                       ctypes.byref(on_root_y), ctypes.byref(child)):
            return None
        screen = self._geometry(root)
        if screen is None:
            return None
        left, top, right, bottom = area or (0, 0, width, height)
        if area:
            right, bottom = left + right, top + bottom
        wanted = (left, top, right, bottom)
        left, top = max(left, -on_root_x.value), max(top, -on_root_y.value)
        right = min(right, screen[1] - on_root_x.value)
        bottom = min(bottom, screen[2] - on_root_y.value)
        if right <= left or bottom <= top or (whole and (left, top, right, bottom) != wanted):
            return None
        image = x.XGetImage(display, window, left, top, right - left, bottom - top, 0xFFFFFFFF, Z_PIXMAP)
        if not image:
            return None
        header = XImage.from_address(image)
        data = ctypes.string_at(header.data, header.bytes_per_line * header.height)
        read = (data, header.bits_per_pixel, header.width, header.height, header.bytes_per_line)
        x.XDestroyImage(image)
        return read


def digest(display, window):
    read = display.window_bytes(window)
    return (True, hashlib.md5(read[0]).hexdigest()) if read and read[0] else (False, None)


def painted(display, window):
    read = display.window_bytes(window)
    if not read or not read[0]:
        return False, None
    data, bits = read[0], read[1]
    if bits != 32:
        return len(set(data)) > 1, None
    # 32 bits a pixel: the padding byte is not part of the colour.
    pixels = memoryview(data).cast("I")
    first = pixels[0] & 0xFFFFFF
    return any((p & 0xFFFFFF) != first for p in pixels), None


def pixel(display, window, x, y):
    read = display.window_bytes(window, (int(x), int(y), 1, 1))
    if not read or read[1] != 32 or len(read[0]) < 4:
        return False, None
    data = read[0]
    return True, f"{data[2]},{data[1]},{data[0]}"  # least significant byte first: blue, green, red


def png(display, window, file):
    """The whole window as an RGB PNG, as ImageMagick's import writes it;
    "no" when part of it is off the screen (import has its own way there)."""
    from PIL import Image
    read = display.window_bytes(window, whole=True)
    if not read or read[1] != 32:
        return False, None
    data, _, width, height, stride = read
    Image.frombuffer("RGB", (width, height), data, "raw", "BGRX", stride, 1).save(file, compress_level=1)
    return True, None


def file_pixel(file, x, y):
    from PIL import Image
    with Image.open(file) as picture:
        r, g, b = picture.convert("RGB").getpixel((int(x), int(y)))
    return True, f"{r},{g},{b}"


WINDOW_COMMANDS = {"digest": (digest, 1), "painted": (painted, 1), "pixel": (pixel, 3), "png": (png, 2)}


def answer(display, words):
    if words and words[0] == "file-pixel" and len(words) == 4:
        return file_pixel(*words[1:])
    command = WINDOW_COMMANDS.get(words[0] if words else "")
    if command is None or len(words) != command[1] + 1:
        raise ValueError(f"not a request: {' '.join(words)}")
    return command[0](display, display.window(words[1]), *words[2:])


def serve(display):
    for line in sys.stdin:
        try:
            found, text = answer(display, line.split())
            reply = ("ok" + (f" {text}" if text else "")) if found else "no"
        except Exception as error:  # a bad request or file is that request's answer
            reply = f"error {error}".replace("\n", " ")
        sys.stdout.write(reply + "\n")
        sys.stdout.flush()
    return 0


def main():
    words = sys.argv[1:]
    if words == ["serve"]:
        return serve(Display())
    if not words or words[0] not in ("digest", "painted", "pixel"):
        sys.exit(__doc__)
    try:
        found, text = answer(Display(), words)
    except ValueError:
        sys.exit(__doc__)
    except RuntimeError:
        return 1
    if text:
        print(text)
    return 0 if found else 1


if __name__ == "__main__":
    sys.exit(main())
