#!/usr/bin/python3
"""Writes opaque PNG pictures as the 24-bit Windows bitmaps that NSIS shows on its pages.

make-bmp.py OUT_DIR PICTURE.png...
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
from pngfile import read_png  # noqa: E402


def bitmap(width, height, rows):
    """The BMP file: rows bottom-up, blue-green-red, each padded to four bytes."""
    pad = b"\0" * (-width * 3 % 4)
    pixels = b"".join(
        b"".join(bytes((row[x + 2], row[x + 1], row[x])) for x in range(0, width * 4, 4)) + pad
        for row in reversed(rows))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 3780, 3780,
                         0, 0)
    return struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(pixels), 0, 0,
                       14 + len(header)) + header + pixels


def main():
    if len(sys.argv) < 3:
        raise SystemExit("usage: make-bmp.py OUT_DIR PICTURE.png...")
    for path in sys.argv[2:]:
        width, height, rows = read_png(path)
        name = os.path.splitext(os.path.basename(path))[0] + ".bmp"
        with open(os.path.join(sys.argv[1], name), "wb") as out:
            out.write(bitmap(width, height, rows))


main()
