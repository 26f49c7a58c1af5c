#!/usr/bin/env python3
"""Draws the pictures of the sample book (examples/sample/book/images).

Only the standard library is used: zlib for PNG, struct for ICO, and a small
LZW coder for GIF. The output is deterministic, so running the script again
reproduces the committed files byte for byte.

usage: scripts/make-sample-images.py [IMAGES_FOLDER]
"""

import math
import os
import struct
import sys
import zlib

INK = (28, 42, 74)
COVER = (38, 70, 125)
PAPER = (246, 239, 222)
PAGE_EDGE = (214, 204, 180)
GOLD = (214, 164, 58)
RED = (170, 52, 44)
SKY_TOP = (36, 52, 96)
SKY_BOTTOM = (122, 146, 190)
WHITE = (255, 255, 255)
TRANSPARENT = None


class Canvas:
    """A picture as rows of (r, g, b) tuples; None marks a transparent pixel."""

    def __init__(self, width, height, colour):
        self.width = width
        self.height = height
        self.pixels = [[colour] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, colour)

    def disc(self, cx, cy, radius, colour):
        for y in range(cy - radius, cy + radius + 1):
            for x in range(cx - radius, cx + radius + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                    self.put(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, thickness=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            self.rect(x - thickness // 2, y - thickness // 2,
                      x - thickness // 2 + thickness, y - thickness // 2 + thickness, colour)

    def vertical_gradient(self, top, bottom, bands):
        """Fills the canvas from `top` to `bottom` in a few flat bands."""
        for y in range(self.height):
            band = min(bands - 1, y * bands // self.height)
            t = band / (bands - 1)
            colour = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
            self.rect(0, y, self.width, y + 1, colour)


def quill(canvas, x0, y0, x1, y1, vane_width, colour):
    """A feather from its tip (x0, y0) to its top (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    length_squared = dx * dx + dy * dy
    for y in range(min(y0, y1) - vane_width, max(y0, y1) + vane_width + 1):
        for x in range(min(x0, x1) - vane_width, max(x0, x1) + vane_width + 1):
            along = ((x - x0) * dx + (y - y0) * dy) / length_squared  # 0 at the tip
            across = abs((x - x0) * dy - (y - y0) * dx) / math.sqrt(length_squared)
            if 0.25 < along <= 1 and across <= vane_width * math.sin(math.pi * min(1.0, along * 1.3)):
                canvas.put(x, y, colour)
    canvas.line(x0, y0, x1, y1, INK)


def open_book(canvas, cx, top, half_width, height):
    """Two facing pages on a cover, seen from above."""
    canvas.rect(cx - half_width - 4, top + 4, cx + half_width + 4, top + height + 6, COVER)
    canvas.rect(cx - half_width, top, cx - 1, top + height, PAPER)
    canvas.rect(cx + 1, top, cx + half_width, top + height, PAPER)
    canvas.rect(cx - 1, top, cx + 1, top + height, PAGE_EDGE)
    for row in range(top + 8, top + height - 6, 6):
        canvas.line(cx - half_width + 8, row, cx - 8, row, PAGE_EDGE)
        canvas.line(cx + 8, row, cx + half_width - 8, row, PAGE_EDGE)


# --- the pictures ---------------------------------------------------------

def draw_splash():
    canvas = Canvas(320, 200, SKY_TOP)
    canvas.vertical_gradient(SKY_TOP, SKY_BOTTOM, 12)
    for x, y in ((40, 30), (90, 18), (150, 40), (250, 25), (290, 60), (205, 14)):
        canvas.disc(x, y, 1, WHITE)
    open_book(canvas, 160, 104, 96, 70)
    quill(canvas, 196, 150, 262, 46, 9, WHITE)
    canvas.rect(0, 188, 320, 200, INK)
    canvas.rect(20, 193, 300, 195, GOLD)
    return canvas


def draw_logo():
    canvas = Canvas(28, 28, PAPER)
    canvas.rect(0, 0, 28, 2, COVER)
    canvas.rect(0, 26, 28, 28, COVER)
    canvas.rect(0, 0, 2, 28, COVER)
    canvas.rect(26, 0, 28, 28, COVER)
    quill(canvas, 7, 22, 21, 5, 3, RED)
    return canvas


def draw_icon():
    canvas = Canvas(32, 32, TRANSPARENT)
    canvas.rect(6, 3, 27, 29, PAGE_EDGE)      # pages seen at the fore-edge
    canvas.rect(4, 2, 25, 28, COVER)          # front cover
    canvas.rect(4, 2, 7, 28, INK)             # spine
    canvas.rect(10, 8, 21, 10, GOLD)          # title band
    canvas.rect(10, 12, 18, 13, GOLD)
    quill(canvas, 12, 25, 28, 5, 3, WHITE)
    return canvas


def draw_paper():
    canvas = Canvas(160, 100, PAPER)
    for i, shade in enumerate((PAGE_EDGE, (230, 222, 200), WHITE)):
        canvas.rect(30 + i * 8, 20 + i * 6, 110 + i * 8, 80 + i * 6, shade)
    for row in range(42, 82, 8):
        canvas.line(56, row, 120, row, PAGE_EDGE)
    return canvas


def draw_ink():
    canvas = Canvas(160, 100, PAPER)
    canvas.rect(60, 40, 100, 88, INK)         # bottle
    canvas.rect(70, 28, 90, 40, INK)          # neck
    canvas.rect(66, 22, 94, 28, GOLD)         # cap
    canvas.rect(66, 56, 94, 72, PAPER)        # label
    canvas.line(70, 64, 90, 64, RED, 2)
    quill(canvas, 84, 36, 140, 6, 7, RED)
    return canvas


def draw_binding():
    canvas = Canvas(160, 100, PAPER)
    for i in range(5):                        # signatures on the spine
        canvas.rect(40, 14 + i * 15, 120, 27 + i * 15, WHITE if i % 2 else PAGE_EDGE)
    for x in (56, 80, 104):                   # the thread through every signature
        canvas.line(x, 10, x, 90, RED, 2)
    return canvas


def draw_type():
    canvas = Canvas(160, 100, PAPER)
    for column in range(6):                   # a row of type sorts
        x = 20 + column * 21
        canvas.rect(x, 30, x + 17, 80, (120, 120, 128))
        canvas.rect(x + 4, 34, x + 13, 46, INK)
    canvas.rect(14, 82, 146, 88, COVER)       # the composing stick
    return canvas


# --- file formats ---------------------------------------------------------

def png_bytes(canvas):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    raw = b"".join(b"\x00" + bytes(c for pixel in row for c in pixel) for row in canvas.pixels)
    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def lzw_codes(indices, minimum_size):
    """The GIF variant of LZW: (code, width) pairs, starting with a clear code."""
    clear, end = 1 << minimum_size, (1 << minimum_size) + 1

    def fresh_table():
        return {(i,): i for i in range(clear)}, end + 1, minimum_size + 1

    table, next_code, width = fresh_table()
    yield clear, width
    word = ()
    for index in indices:
        longer = word + (index,)
        if longer in table:
            word = longer
            continue
        yield table[word], width
        if next_code < 4096:
            table[longer] = next_code
            next_code += 1
            # The decoder's table runs one entry behind: widen when it needs to.
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            yield clear, width
            table, next_code, width = fresh_table()
        word = (index,)
    yield table[word], width
    yield end, width


def gif_bytes(canvas):
    palette = sorted({pixel for row in canvas.pixels for pixel in row})
    assert len(palette) <= 256, "too many colours for a GIF"
    bits = max(2, (len(palette) - 1).bit_length())
    index_of = {colour: i for i, colour in enumerate(palette)}
    indices = [index_of[pixel] for row in canvas.pixels for pixel in row]

    stream, accumulator, count = bytearray(), 0, 0
    for code, width in lzw_codes(indices, bits):
        accumulator |= code << count
        count += width
        while count >= 8:
            stream.append(accumulator & 0xFF)
            accumulator >>= 8
            count -= 8
    if count:
        stream.append(accumulator)
    blocks = b"".join(bytes([len(stream[i:i + 255])]) + stream[i:i + 255]
                      for i in range(0, len(stream), 255))

    table = b"".join(bytes(colour) for colour in palette)
    table += b"\x00" * (3 * (1 << bits) - len(table))
    return (b"GIF89a" + struct.pack("<HHBBB", canvas.width, canvas.height, 0x80 | (bits - 1), 0, 0)
            + table + b"," + struct.pack("<HHHHB", 0, 0, canvas.width, canvas.height, 0)
            + bytes([bits]) + blocks + b"\x00;")


def ico_bytes(canvas):
    """One 32 bpp image: a bottom-up BGRA bitmap and its AND mask."""
    size = canvas.width
    colours = bytearray()
    mask = bytearray()
    for row in reversed(canvas.pixels):
        bits = 0
        for x, pixel in enumerate(row):
            if pixel is TRANSPARENT:
                colours += b"\x00\x00\x00\x00"
                bits |= 0x80000000 >> x
            else:
                colours += bytes((pixel[2], pixel[1], pixel[0], 255))
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0,
                         len(colours) + len(mask), 0, 0, 0, 0)
    image = header + colours + mask
    directory = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 6 + 16)
    return struct.pack("<HHH", 0, 1, 1) + directory + image


PICTURES = {
    "splash.gif": (draw_splash, gif_bytes),
    "logo.gif": (draw_logo, gif_bytes),
    "book.ico": (draw_icon, ico_bytes),
    "paper.png": (draw_paper, png_bytes),
    "ink.png": (draw_ink, png_bytes),
    "binding.png": (draw_binding, png_bytes),
    "type.png": (draw_type, png_bytes),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        here, "..", "examples", "sample", "book", "images")
    os.makedirs(folder, exist_ok=True)
    for name, (draw, encode) in PICTURES.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(encode(draw()))


if __name__ == "__main__":
    main()
