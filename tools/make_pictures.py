#!/usr/bin/python3
"""Draws the artwork of Brisvane Setup and writes it as PNG files.

Run from anywhere with Debian's Python (python3-pil is needed for shapes and
anti-aliased text):

    /usr/bin/python3 tools/make_pictures.py

It writes, relative to the repository root:

    assets/logo.png                 298 x 96, the Orlamede logo for the dark header
    assets/light.png, dark.png      680 x 720, previews of the Brisvane main window
    resources/icons/icon-N.png      the Brisvane icon at 16, 20, 24, 32, 40, 48,
                                    64, 128 and 256 pixels

PIL only draws. The files are encoded by the small PNG writer below, so that
each file holds exactly the chunks it should (IHDR, IDAT, IEND; the previews
also sRGB, gAMA and pHYs) and the same input always gives the same bytes.
"""

import os
import struct
import sys
import zlib

from PIL import Image, ImageDraw, ImageFilter, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# --------------------------------------------------------------------------
# PNG writer
# --------------------------------------------------------------------------

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _paeth(a, b, c):
    p = a + b - c
    pa = abs(p - a)
    pb = abs(p - b)
    pc = abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    if pb <= pc:
        return b
    return c


def _filter_rows(raw, width, height, bpp=4):
    """Filters each scanline with the type (0-4) whose output has the smallest
    sum of absolute signed bytes, the usual heuristic of PNG encoders."""
    stride = width * bpp
    prev = bytes(stride)
    out = bytearray()
    for y in range(height):
        row = raw[y * stride:(y + 1) * stride]
        cands = [(0, row)]
        sub = bytearray(stride)
        up = bytearray(stride)
        avg = bytearray(stride)
        pae = bytearray(stride)
        for i in range(stride):
            x = row[i]
            a = row[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            sub[i] = (x - a) & 0xFF
            up[i] = (x - b) & 0xFF
            avg[i] = (x - ((a + b) >> 1)) & 0xFF
            pae[i] = (x - _paeth(a, b, c)) & 0xFF
        cands += [(1, sub), (2, up), (3, avg), (4, pae)]
        best = min(cands, key=lambda t: (sum(v if v < 128 else 256 - v for v in t[1]), t[0]))
        out.append(best[0])
        out += best[1]
        prev = row
    return bytes(out)


def png_bytes(image, srgb=False):
    """Encodes an RGBA image as an 8-bit, colour type 6, non-interlaced PNG.
    With srgb=True the sRGB (intent 0), gAMA (1/2.2) and pHYs (96 dpi) chunks
    are written between IHDR and IDAT."""
    image = image.convert("RGBA")
    width, height = image.size
    out = [PNG_SIGNATURE, chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))]
    if srgb:
        out.append(chunk(b"sRGB", b"\x00"))
        out.append(chunk(b"gAMA", struct.pack(">I", 45455)))
        out.append(chunk(b"pHYs", struct.pack(">IIB", 3779, 3779, 1)))
    data = _filter_rows(image.tobytes(), width, height)
    out.append(chunk(b"IDAT", zlib.compress(data, 9)))
    out.append(chunk(b"IEND", b""))
    return b"".join(out)


def write_png(relpath, image, srgb=False):
    path = os.path.join(ROOT, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = png_bytes(image, srgb)
    with open(path, "wb") as f:
        f.write(data)
    print("%-28s %4d x %-4d %7d bytes" % (relpath, image.size[0], image.size[1], len(data)))


# --------------------------------------------------------------------------
# The Brisvane icon: a pixel-art clipboard with a green clip; its sheet shows
# a clock face that breaks up into loose pixels at its lower right.
# --------------------------------------------------------------------------

ICON_PALETTE = {
    ".": (0, 0, 0, 0),
    "O": (38, 44, 54, 255),      # outline of the board
    "B": (92, 104, 120, 255),    # board
    "H": (124, 137, 154, 255),   # board, lit edge
    "S": (68, 78, 92, 255),      # board, shaded edge and the sheet's shadow
    "W": (252, 252, 250, 255),   # sheet
    "P": (214, 220, 226, 255),   # sheet, shaded edge
    "D": (20, 88, 36, 255),      # clip outline
    "G": (80, 211, 63, 255),     # clip
    "L": (158, 238, 128, 255),   # clip, lit edge
    "g": (44, 156, 52, 255),     # clip, shaded edge
    "C": (44, 52, 64, 255),      # clock ring and hands
    "R": (40, 168, 58, 255),     # hub and the green hand
    "M": (128, 138, 150, 255),   # loose pixel, fading
    "m": (190, 198, 206, 255),   # loose pixel, almost gone
}

# One pixel map per drawn size, one character a pixel (see ICON_PALETTE).
ICON_MAPS = {
    16: ["......DDDD......",
         ".....DLDDLD.....",
         "..OODLLLLLLDOO..",
         ".OHBDGGGGGGDBSO.",
         ".OHWWDDDDDDWPSO.",
         ".OHWWWCCCCWWPSO.",
         ".OHWWCWCWWCWPSO.",
         ".OHWCWWCWWWCPSO.",
         ".OHWCCCRWWWCPSO.",
         ".OHWCWWWRWWWPSO.",
         ".OHWCWWWWWCWPSO.",
         ".OHWWCWWWWWWMSO.",
         ".OHWWWCCWWCWPSO.",
         ".OHPPPPPPPPMPSO.",
         ".OSSSSSSSSSSSmO.",
         "..OOOOOOOOOOOO.."],
    20: ["........DDDD........",
         ".......DLDDLD.......",
         "...OOODDGGGGDDOOO...",
         "..OHHDLLLLLLLLDHSO..",
         "..OHBDGGGGGGGGDBSO..",
         "..OHWWDDDDDDDDWPSO..",
         "..OHWWWWWWWWWWWPSO..",
         "..OHWWWWCCCWWWWPSO..",
         "..OHWWCCWWWCCWWPSO..",
         "..OHWWCWWCWWCWWPSO..",
         "..OHWCWWWCWWWCWPSO..",
         "..OHWCWCCRWWWCWPSO..",
         "..OHWCWWWWRWWWWPSO..",
         "..OHWWCWWWWRWCWPSO..",
         "..OHWWCCWWWWWWMPSO..",
         "..OHWWWWCCWWCWWPSO..",
         "..OHWWWWWWWWWWWMSO..",
         "..OHPPPPPPPPPPmPmO..",
         "..OSSSSSSSSSSSSSSO..",
         "...OOOOOOOOOOOOOO..."],
    24: ["..........DDDD..........",
         ".........DLDDLD.........",
         ".......DDDGGGGDDD.......",
         "....OODLLLLLLLLLLDOO....",
         "...OHHDGGGGGGGGGGDHHO...",
         "..OHBBDggggggggggDBBSO..",
         "..OHWWWDDDDDDDDDDWWPSO..",
         "..OHWWWWWWWWWWWWWWWPSO..",
         "..OHWWWWWWCCCWWWWWWPSO..",
         "..OHWWWWCCWWWCCWWWWPSO..",
         "..OHWWWCWWWCWWWCWWWPSO..",
         "..OHWWWCWWWCWWWCWWWPSO..",
         "..OHWWCWWWWCWWWWCWWPSO..",
         "..OHWWCWCCCRWWWWCWWPSO..",
         "..OHWWCWWWWWRWWWWWMPSO..",
         "..OHWWWCWWWWWRWWWWWPSO..",
         "..OHWWWCWWWWWWWWCWWPSO..",
         "..OHWWWWCCWWWWWWWMWPmO..",
         "..OHWWWWWWCCWWCWWWWPSO..",
         "..OHWWWWWWWWCWWWWWmPSO..",
         "..OHWWWWWWWWWWWMWWWPSO..",
         "..OHPPPPPPPPPPPPPmPPSO..",
         "...OSSSSSSSSSSSSSSSSO...",
         "....OOOOOOOOOOOOOOOO...."],
    32: [".............DDDDDD.............",
         "............DLLDDLLD............",
         "............DGGDDGGD............",
         "..........DDDGGGGGGDDD..........",
         ".....OOOODLLLLLLLLLLLLDOOOO.....",
         "....OHHHHDGGGGGGGGGGGGDHHHHO....",
         "...OHBBBBDGGGGGGGGGGGGDBBBBSO...",
         "...OHBBBBDggggggggggggDBBBBSO...",
         "...OHBWWWWDDDDDDDDDDDDWWWPBSO...",
         "...OHBWWWWWWWWWWWWWWWWWWWPSSO...",
         "...OHBWWWWWWWWWWWWWWWWWWWPSSO...",
         "...OHBWWWWWWWWCCCCWWWWWWWPSSO...",
         "...OHBWWWWWWCCWWWWCCWWWWWPSSO...",
         "...OHBWWWWWCWWWCCWWWCWWWWPSSO...",
         "...OHBWWWWCWWWWCCWWWWCWWWPSSO...",
         "...OHBWWWWCWWWWCCWWWWCWWWPSSO...",
         "...OHBWWWCWWWWWCCWWWWWCWWPSSO...",
         "...OHBWWWCWWCCCRRWWWWWCWWPSSO...",
         "...OHBWWWCWWCCCRRWWWWWCWWPSSO...",
         "...OHBWWWCWWWWWWWRWWWWCWWPSSO...",
         "...OHBWWWWCWWWWWWWRWWWWWMPSSO...",
         "...OHBWWWWCWWWWWWWWRWWCWWPSSO...",
         "...OHBWWWWWCWWWWWWWWWWWWWmSSO...",
         "...OHBWWWWWWCCWWWWWWWCWMWPSSO...",
         "...OHBWWWWWWWWCCCCWWWWWWWPSSO...",
         "...OHBWWWWWWWWWWWWWWMWWWmPSSO...",
         "...OHBWWWWWWWWWWWWmWWWmWWPSSO...",
         "...OHBPPPPPPPPPPPPPPPPPPPPSSO...",
         "...OHBBSSSSSSSSSSSSSSSSSSSSSO...",
         "....OSSSSSSSSSSSSSSSSSSSSSSO....",
         ".....OOOOOOOOOOOOOOOOOOOOOO.....",
         "................................"],
}

# Each size is either drawn on its own grid or scaled up from one by a whole
# factor without blurring, so every size stays crisp pixel art.
ICON_SOURCES = {16: 16, 20: 20, 24: 24, 32: 32, 40: 20, 48: 24, 64: 32, 128: 32, 256: 32}


def icon_map_image(rows):
    n = len(rows)
    assert all(len(r) == n for r in rows), "icon maps are square"
    im = Image.new("RGBA", (n, n))
    im.putdata([ICON_PALETTE[c] for row in rows for c in row])
    return im


def icon_image(size):
    src = icon_map_image(ICON_MAPS[ICON_SOURCES[size]])
    if src.size[0] != size:
        src = src.resize((size, size), Image.NEAREST)
    return src


# --------------------------------------------------------------------------
# The Orlamede logo: a green pixel emblem beside the name in pixel letters,
# with a soft glow. It is shown at 134 x 37 points on RGB (46, 46, 46), that
# is squeezed more in height than in width, so its cells are drawn taller
# than wide to look square there.
# --------------------------------------------------------------------------

LOGO_SIZE = (298, 96)
LOGO_GREEN = (80, 211, 63)
LOGO_LIGHT = (150, 236, 118)
LOGO_SHADE = (46, 164, 54)
LOGO_DRIFT = (34, 120, 44)

LETTERS = {
    "O": [".####.",
          "##..##",
          "##..##",
          "##..##",
          "##..##",
          "##..##",
          ".####."],
    "R": ["#####.",
          "##..##",
          "##..##",
          "#####.",
          "##.##.",
          "##..##",
          "##..##"],
    "L": ["##....",
          "##....",
          "##....",
          "##....",
          "##....",
          "##....",
          "######"],
    "A": [".####.",
          "##..##",
          "##..##",
          "######",
          "##..##",
          "##..##",
          "##..##"],
    "M": ["##...##",
          "###.###",
          "#######",
          "##.#.##",
          "##...##",
          "##...##",
          "##...##"],
    "E": ["######",
          "##....",
          "##....",
          "#####.",
          "##....",
          "##....",
          "######"],
    "D": ["#####.",
          "##..##",
          "##..##",
          "##..##",
          "##..##",
          "##..##",
          "#####."],
}


def emblem_cells():
    """The emblem on an 11 x 11 cell grid: an octagonal ring (an O) around a
    square core; its upper right corner comes loose into drifting pixels.
    Returns (col, row, colour) with cells outside the grid for the drift."""
    cells = []
    loose_from = {(7, 0), (8, 1), (9, 2)}
    for row in range(11):
        for col in range(11):
            x, y = col - 5, row - 5
            m, s = max(abs(x), abs(y)), abs(x) + abs(y)
            ring = m <= 5 and s <= 7 and not (m <= 3 and s <= 4)
            core = m <= 1
            if (col, row) in loose_from:
                continue
            if ring:
                # Lit from the upper left.
                colour = LOGO_LIGHT if x + y <= -6 else (LOGO_SHADE if x + y >= 6 else LOGO_GREEN)
                cells.append((col, row, colour))
            elif core:
                colour = LOGO_LIGHT if (x, y) == (-1, -1) else LOGO_GREEN
                cells.append((col, row, colour))
    cells += [(8, -1, LOGO_GREEN), (10, 0, LOGO_GREEN), (9, -2, LOGO_SHADE),
              (11, -2, LOGO_DRIFT)]
    return cells


def logo_image():
    w, h = LOGO_SIZE
    solid = Image.new("RGBA", (w, h), LOGO_GREEN + (0,))
    mask = Image.new("L", (w, h), 0)
    dsolid = ImageDraw.Draw(solid)
    dmask = ImageDraw.Draw(mask)

    def cell(px, py, cw, ch, colour):
        box = [px, py, px + cw - 1, py + ch - 1]
        dsolid.rectangle(box, fill=colour + (255,))
        dmask.rectangle(box, fill=255)

    # Emblem: 11 x 11 cells of 5 x 6 pixels, vertically centred.
    ex, ey, ecw, ech = 8, 18, 5, 6
    for col, row, colour in emblem_cells():
        cell(ex + col * ecw, ey + row * ech, ecw, ech, colour)

    # Name: seven-row letters of 4 x 6 pixel cells, 3 pixels apart.
    lcw, lch, gap = 4, 6, 3
    text = "ORLAMEDE"
    total = sum(len(LETTERS[c][0]) * lcw for c in text) + gap * (len(text) - 1)
    x = w - 7 - total
    y = (h - 7 * lch) // 2 + 1
    for c in text:
        glyph = LETTERS[c]
        for row, line in enumerate(glyph):
            colour = LOGO_LIGHT if row == 0 else LOGO_GREEN
            for col, ch in enumerate(line):
                if ch == "#":
                    cell(x + col * lcw, y + row * lch, lcw, lch, colour)
        x += len(glyph[0]) * lcw + gap

    # Soft glow: a blurred copy of the shapes, faint and cut to zero where
    # it would be barely visible, under the sharp shapes.
    blur = mask.filter(ImageFilter.GaussianBlur(2.8))
    glow_alpha = blur.point(lambda v: 0 if v < 12 else min(110, int(v * 0.8)))
    out = Image.new("RGBA", (w, h), LOGO_GREEN + (0,))
    out.putalpha(glow_alpha)
    out.alpha_composite(solid)
    # Transparent pixels keep the green colour so that filtering at the
    # edges never pulls in black.
    return out


# --------------------------------------------------------------------------
# Previews of the Brisvane main window in its light and dark palettes.
# Drawn at twice the size and reduced, which smooths edges and text.
# --------------------------------------------------------------------------

PREVIEW_SIZE = (680, 720)
SS = 2
FONT_DIR = "/usr/share/fonts/opentype/inter"

PALETTES = {
    "light": dict(
        window=(243, 243, 243), title=(238, 238, 238), border=(200, 200, 200),
        card=(252, 252, 252), card_border=(222, 222, 222),
        text=(28, 28, 28), secondary=(96, 96, 96), glyph=(60, 60, 60),
        field=(255, 255, 255), field_border=(204, 204, 204),
        accent=(23, 108, 43), accent_text=(255, 255, 255), accent_soft=(80, 211, 63),
        knob=(255, 255, 255), segment=(236, 236, 236), segment_border=(214, 214, 214),
        status=(230, 243, 228), status_line=(206, 226, 203), track=(206, 222, 204),
        selected="Light"),
    "dark": dict(
        window=(32, 32, 32), title=(38, 38, 38), border=(70, 70, 70),
        card=(44, 44, 44), card_border=(58, 58, 58),
        text=(245, 245, 245), secondary=(178, 178, 178), glyph=(210, 210, 210),
        field=(30, 30, 30), field_border=(78, 78, 78),
        accent=(80, 211, 63), accent_text=(12, 28, 12), accent_soft=(80, 211, 63),
        knob=(18, 18, 18), segment=(54, 54, 54), segment_border=(70, 70, 70),
        status=(27, 42, 29), status_line=(44, 70, 46), track=(50, 74, 52),
        selected="Dark"),
}


def font(weight, size):
    return ImageFont.truetype(os.path.join(FONT_DIR, "Inter-%s.otf" % weight), size * SS)


def preview_image(name):
    pal = PALETTES[name]
    w, h = PREVIEW_SIZE
    im = Image.new("RGB", (w * SS, h * SS), pal["window"])
    d = ImageDraw.Draw(im)

    def S(v):
        return int(round(v * SS))

    def box(x0, y0, x1, y1, radius, fill, outline=None, width=1):
        d.rounded_rectangle([S(x0), S(y0), S(x1) - 1, S(y1) - 1], radius=S(radius),
                            fill=fill, outline=outline, width=S(width))

    def text(x, y, s, f, colour, anchor="la"):
        d.text((S(x), S(y)), s, font=f, fill=colour, anchor=anchor)

    # Title bar: icon, name, window buttons.
    d.rectangle([0, 0, S(w) - 1, S(64) - 1], fill=pal["title"])
    d.line([0, S(64) - 1, S(w), S(64) - 1], fill=pal["card_border"], width=S(1))
    ico = icon_image(32).resize((S(32), S(32)), Image.NEAREST)
    im.paste(ico, (S(20), S(16)), ico)
    text(66, 32, "Brisvane", font("SemiBold", 26), pal["text"], "lm")
    g = pal["glyph"]
    # minimise, maximise, close
    d.line([S(482), S(32), S(502), S(32)], fill=g, width=S(2))
    d.rectangle([S(552), S(22), S(572), S(42)], outline=g, width=S(2))
    d.line([S(622), S(22), S(642), S(42)], fill=g, width=S(2))
    d.line([S(622), S(42), S(642), S(22)], fill=g, width=S(2))

    pad = 32
    # Page heading.
    text(pad, 86, "Clipboard lifetime", font("SemiBold", 38), pal["text"])
    text(pad, 138, "Clear copied content after", font("Regular", 26), pal["secondary"])

    # Four lifetime fields.
    fields = [("Days", "0"), ("Hours", "00"), ("Minutes", "05"), ("Seconds", "00")]
    gap = 16
    fw = (w - 2 * pad - 3 * gap) / 4
    for i, (caption, value) in enumerate(fields):
        x0 = pad + i * (fw + gap)
        text(x0 + 2, 190, caption, font("Medium", 26), pal["secondary"])
        focused = caption == "Minutes"
        box(x0, 226, x0 + fw, 312, 10, pal["field"],
            pal["accent"] if focused else pal["field_border"], 2 if focused else 1)
        if focused:
            box(x0 + 10, 306, x0 + fw - 10, 311, 2, pal["accent_soft"])
        text(x0 + fw / 2, 268, value, font("SemiBold", 46), pal["text"], "mm")

    # Auto Clear card with a switch.
    box(pad, 340, w - pad, 438, 12, pal["card"], pal["card_border"], 1)
    text(pad + 24, 357, "Auto Clear", font("SemiBold", 30), pal["text"])
    text(pad + 24, 397, "Clear when the lifetime ends", font("Regular", 26), pal["secondary"])
    sx0, sy0, sw, sh = w - pad - 24 - 88, 367, 88, 44
    box(sx0, sy0, sx0 + sw, sy0 + sh, sh / 2, pal["accent"])
    kr = 15
    kcx, kcy = sx0 + sw - sh / 2, sy0 + sh / 2
    d.ellipse([S(kcx - kr), S(kcy - kr), S(kcx + kr) - 1, S(kcy + kr) - 1], fill=pal["knob"])

    # Appearance card with a three-way choice.
    box(pad, 458, w - pad, 606, 12, pal["card"], pal["card_border"], 1)
    text(pad + 24, 475, "Appearance", font("SemiBold", 30), pal["text"])
    seg_x0, seg_x1, seg_y0, seg_y1 = pad + 24, w - pad - 24, 522, 584
    box(seg_x0, seg_y0, seg_x1, seg_y1, 10, pal["segment"], pal["segment_border"], 1)
    options = [("Follow Windows", 2.0), ("Light", 1.0), ("Dark", 1.0)]
    unit = (seg_x1 - seg_x0 - 8) / sum(wt for _, wt in options)
    x = seg_x0 + 4
    for label, wt in options:
        ow = unit * wt
        chosen = label == pal["selected"]
        if chosen:
            box(x, seg_y0 + 4, x + ow, seg_y1 - 4, 8, pal["accent"])
        text(x + ow / 2, (seg_y0 + seg_y1) / 2, label,
             font("SemiBold" if chosen else "Medium", 25),
             pal["accent_text"] if chosen else pal["text"], "mm")
        x += ow

    # Status bar with the countdown and its progress.
    d.rectangle([0, S(630), S(w) - 1, S(h) - 1], fill=pal["status"])
    d.line([0, S(630), S(w), S(630)], fill=pal["status_line"], width=S(1))
    ccx, ccy, cr = pad + 16, 668, 15
    d.ellipse([S(ccx - cr), S(ccy - cr), S(ccx + cr), S(ccy + cr)],
              outline=pal["accent"], width=S(3))
    d.line([S(ccx), S(ccy), S(ccx), S(ccy - 9)], fill=pal["accent"], width=S(3))
    d.line([S(ccx), S(ccy), S(ccx + 7), S(ccy + 4)], fill=pal["accent"], width=S(3))
    text(pad + 44, 668, "Clipboard clears in 04:37", font("SemiBold", 28), pal["text"], "lm")
    tx0, tx1, ty = pad, w - pad, 700
    box(tx0, ty, tx1, ty + 8, 4, pal["track"])
    box(tx0, ty, tx0 + (tx1 - tx0) * 277 / 300, ty + 8, 4, pal["accent"])

    # Window frame.
    d.rectangle([0, 0, S(w) - 1, S(h) - 1], outline=pal["border"], width=S(1))

    out = im.resize((w, h), Image.LANCZOS).convert("RGBA")
    return out


def main():
    write_png("assets/logo.png", logo_image())
    for name in ("light", "dark"):
        write_png("assets/%s.png" % name, preview_image(name), srgb=True)
    for size in (16, 20, 24, 32, 40, 48, 64, 128, 256):
        write_png("resources/icons/icon-%d.png" % size, icon_image(size))
    return 0


if __name__ == "__main__":
    sys.exit(main())
