#!/usr/bin/env python3
"""Draws Quillbind.ico, the default book icon: one 32x32 image, 32 bits per
pixel with alpha, stored as a DIB (BITMAPINFOHEADER, bottom-up pixels, then
the 1-bit AND mask). The picture is an open book on a teal rounded square,
crossed by a golden quill. Standard library only; the output is the same on
every run.

usage: make-icon.py [OUTPUT]   (default: Quillbind.ico beside this script)
"""
import math
import os
import struct
import sys

SIZE = 32
SUPERSAMPLE = 4  # samples per pixel side, for smooth edges

TEAL = (22, 110, 122)
PAGE = (250, 248, 240)
SPINE = (180, 170, 150)
QUILL = (232, 178, 48)


def inside_rounded_square(x, y):
    margin, radius = 1.0, 6.0
    low, high = margin + radius, SIZE - margin - radius
    dx = max(low - x, 0.0, x - high)
    dy = max(low - y, 0.0, y - high)
    return dx * dx + dy * dy <= radius * radius


def page_colour(x, y):
    """The two pages of an open book: each a quadrilateral sagging to the
    spine in the middle."""
    left, right, spine = 5.0, 27.0, 16.0
    if not (left <= x <= right):
        return None
    # The top edge dips towards the spine, the bottom edge too.
    t = abs(x - spine) / (spine - left)
    top = 9.0 + 2.5 * (1.0 - t)
    bottom = 24.0 + 1.5 * (1.0 - t)
    if not (top <= y <= bottom):
        return None
    if abs(x - spine) < 0.6:
        return SPINE
    # Faint lines of text on the pages.
    line = (y - top) % 3.0
    if 1.6 < line < 2.2 and 2.0 < abs(x - spine) < 9.0:
        return SPINE
    return PAGE


def on_quill(x, y):
    """A slanted feather from the lower left to the upper right."""
    ax, ay, bx, by = 8.0, 28.0, 28.0, 3.0
    vx, vy = bx - ax, by - ay
    length = math.hypot(vx, vy)
    along = ((x - ax) * vx + (y - ay) * vy) / length
    across = abs((x - ax) * vy - (y - ay) * vx) / length
    if not (0.0 <= along <= length):
        return False
    # Thin at the nib, widest two thirds up, pointed at the tip.
    s = along / length
    width = 0.4 + 2.6 * math.sin(math.pi * min(s * 0.75, 1.0)) * (1.0 if s > 0.25 else s * 4.0)
    return across <= width


def sample(x, y):
    if not inside_rounded_square(x, y):
        return None
    if on_quill(x, y):
        return QUILL
    return page_colour(x, y) or TEAL


def pixel(px, py):
    """One pixel: the average colour of its covered samples, alpha by coverage."""
    totals = [0.0, 0.0, 0.0]
    covered = 0
    for sy in range(SUPERSAMPLE):
        for sx in range(SUPERSAMPLE):
            colour = sample(px + (sx + 0.5) / SUPERSAMPLE, py + (sy + 0.5) / SUPERSAMPLE)
            if colour is not None:
                covered += 1
                for i in range(3):
                    totals[i] += colour[i]
    if covered == 0:
        return (0, 0, 0, 0)
    r, g, b = (round(t / covered) for t in totals)
    return (r, g, b, round(255 * covered / SUPERSAMPLE ** 2))


def icon_bytes():
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    colour = bytearray()
    mask = bytearray()
    for row in reversed(rows):  # a DIB stores the bottom row first
        for r, g, b, a in row:
            colour += bytes((b, g, r, a))
        bits = 0
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits |= 1 << (SIZE - 1 - x)
        mask += bits.to_bytes(SIZE // 8, "big")  # rows are 4 bytes: no padding at 32
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0,
                         len(colour) + len(mask), 0, 0, 0, 0)
    image = header + colour + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "Quillbind.ico")
    with open(output, "wb") as f:
        f.write(icon_bytes())


if __name__ == "__main__":
    main()
