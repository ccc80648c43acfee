#!/usr/bin/env python3
"""Reads an X window's _NET_WM_ICON (the icons Wine's X11 driver put there
from the window's WM_SETICON icons) and prints one word per image: its size
and whether its pixels are those of the setup's own icon image of that size,
for example "32x32:setup 16x16:setup". An image of a size the setup has no
picture for, or with other pixels, prints as "WxH:other".

Usage: net_wm_icon.py <X window id> <folder of icon-N.png pictures>
"""
import os
import subprocess
import sys


def icon_cardinals(window):
    text = subprocess.run(["xprop", "-id", window, "-notype", "32c", "_NET_WM_ICON"],
                          capture_output=True, text=True, check=True).stdout
    if "=" not in text:
        return []
    return [int(word) for word in text.split("=", 1)[1].replace(",", " ").split()]


def picture_rgba(path):
    return subprocess.run(["convert", path, "-depth", "8", "rgba:-"], capture_output=True, check=True).stdout


def same_pixels(argb, rgba):
    if len(rgba) != 4 * len(argb):
        return False
    for index, pixel in enumerate(argb):
        red, green, blue, alpha = rgba[4 * index:4 * index + 4]
        if (pixel >> 24) & 255 != alpha:
            return False
        # Colour under full transparency is not shown and need not match.
        if alpha and ((pixel >> 16) & 255, (pixel >> 8) & 255, pixel & 255) != (red, green, blue):
            return False
    return True


def main():
    window, pictures = sys.argv[1], sys.argv[2]
    values = icon_cardinals(window)
    words = []
    at = 0
    while at + 2 <= len(values):
        width, height = values[at], values[at + 1]
        pixels = values[at + 2:at + 2 + width * height]
        at += 2 + width * height
        picture = os.path.join(pictures, f"icon-{width}.png")
        own = width == height and os.path.exists(picture) and same_pixels(pixels, picture_rgba(picture))
        words.append(f"{width}x{height}:{'setup' if own else 'other'}")
    print(" ".join(words))


main()
