#!/usr/bin/env python3
"""Draws the 32 x 32 program icon pixel by pixel and writes it as PNG, as SVG (one rectangle
per run of equal pixels, so it stays sharp at every scale) and as a Windows .ico.

Run from the repository's root: python3 scripts/make-icon.py
"""
import struct
import sys
import zlib
from pathlib import Path

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
TILE = (196, 196, 196)
SHADOW = (128, 128, 128)
AZURE = (0, 128, 255)
BLUE = (0, 0, 255)
SIZE = 32

pixels = [[WHITE] * SIZE for _ in range(SIZE)]


def put(x, y, colour):
    pixels[y][x] = colour


def hline(x0, x1, y, colour):
    for x in range(x0, x1 + 1):
        put(x, y, colour)


def vline(x, y0, y1, colour):
    for y in range(y0, y1 + 1):
        put(x, y, colour)


# The tile with its outline, and a shadow three pixels wide to the right and below; the
# top-right and bottom-left corners stay white.
for y in range(28):
    hline(0, 27, y, TILE)
hline(0, 27, 0, BLACK)
hline(0, 27, 27, BLACK)
vline(0, 0, 27, BLACK)
vline(27, 0, 27, BLACK)
for y in range(3, 31):
    hline(28, 30, y, SHADOW)
for y in range(28, 31):
    hline(3, 30, y, SHADOW)

# A pi network: terminal, wire, node, coil, node, wire, terminal; a capacitor from each node
# down to ground.
WIRE_Y = 8
hline(5, 9, WIRE_Y, AZURE)
hline(19, 22, WIRE_Y, AZURE)
# The coil: four loops from x 10 to 18 above the wire, each sharing a side with the next.
for x0 in (10, 12, 14, 16):
    vline(x0, WIRE_Y - 2, WIRE_Y, AZURE)
    put(x0 + 1, WIRE_Y - 3, AZURE)
    vline(x0 + 2, WIRE_Y - 2, WIRE_Y, AZURE)
for node_x in (8, 19):
    vline(node_x, WIRE_Y, 13, AZURE)           # lead down
    hline(node_x - 3, node_x + 3, 14, AZURE)   # plate
    hline(node_x - 3, node_x + 3, 16, AZURE)   # plate
    vline(node_x, 17, 20, AZURE)               # lead to ground
    hline(node_x - 3, node_x + 3, 21, AZURE)   # ground
    hline(node_x - 2, node_x + 2, 23, AZURE)
    hline(node_x - 1, node_x + 1, 25, AZURE)
# Plus signs as the two terminals.
for cx in (3, 24):
    hline(cx - 2, cx + 2, WIRE_Y, BLUE)
    vline(cx, WIRE_Y - 2, WIRE_Y + 2, BLUE)


def png(rows, scale=1):
    """An indexed PNG with a palette of the colours used."""
    palette = sorted({px for row in rows for px in row})
    index = {colour: i for i, colour in enumerate(palette)}
    size = SIZE * scale
    raw = b"".join(b"\x00" + bytes(index[row[x // scale]] for x in range(size))
                   for row in rows for _ in range(scale))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 3, 0, 0, 0)
    plte = bytes(c for colour in palette for c in colour)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", plte) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def svg(rows):
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
             f'viewBox="0 0 {SIZE} {SIZE}" shape-rendering="crispEdges">']
    for y, row in enumerate(rows):
        x = 0
        while x < SIZE:
            end = x
            while end < SIZE and row[end] == row[x]:
                end += 1
            r, g, b = row[x]
            parts.append(f'<rect x="{x}" y="{y}" width="{end - x}" height="1" '
                         f'fill="#{r:02x}{g:02x}{b:02x}"/>')
            x = end
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def ico(png_bytes):
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(png_bytes), 6 + 16)
    return header + entry + png_bytes


assets = Path("ui/assets")
png_bytes = png(pixels)
(assets / "halvern-32.png").write_bytes(png_bytes)
(assets / "halvern.svg").write_text(svg(pixels))
(assets / "halvern.ico").write_bytes(ico(png_bytes))
if len(sys.argv) > 1:  # a magnified copy to look at
    Path(sys.argv[1]).write_bytes(png(pixels, scale=10))
