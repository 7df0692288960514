#!/usr/bin/python3
"""Writes the program icon from its pixel drawings: hicolor PNGs at every size desktops ask for,
a scalable SVG (one rectangle per run of equal pixels, sharp at every scale), a Windows .ico,
and ui/images/icon_drawings.h, the drawings of the sizes the program gives its window, which it
turns into pixels itself at start (nothing to decode, no image plug-in looked for).

The icon is pixel art drawn at 32 x 32. Below 32 a scaled copy would smear its one-pixel lines,
so 16, 20, 22, 24 and 28 are drawn again by hand with the same parts; 40 and 48 are the 20 and 24
drawings doubled and 64, 128 and 256 are the 32 drawing at 2, 4 and 8 times, pixel for pixel, so
every size stays sharp.

It also writes the installer's welcome-page picture, the icon large on a white ground, for each
DPI the installer's pages are laid out at.

scripts/make-icon.py [--into FOLDER] [--preview PREVIEW.png], from any folder: it writes into
the project's root, or into FOLDER as if it were the root (the test suite compares that with the
committed files). PREVIEW.png gets every size magnified on a light and on a dark ground.
"""
import argparse
import struct
import sys
import zlib
from pathlib import Path

# What each letter of a drawing paints; "." is outside the drawing and stays transparent.
COLOURS = {
    "K": (0, 0, 0),  # outline
    "g": (196, 196, 196),  # tile
    "s": (128, 128, 128),  # shadow
    "a": (0, 128, 255),  # the network: coil, leads, capacitor plates, ground
    "b": (0, 0, 255),  # the two terminals
}

# A light grey tile outlined in black, with a shadow to its right and below; on it a pi network:
# a terminal at each end, a coil between two nodes, and from each node a capacitor down to ground.
DRAWINGS = {
    16: """
KKKKKKKKKKKKK...
KgggggggggggK...
KggggagaggggKss.
KgbgagagagbgKss.
KbbbaaaaabbbKss.
KgbgagggagbgKss.
KggaaagaaaggKss.
KgggggggggggKss.
KggaaagaaaggKss.
KgggagggagggKss.
KggaaagaaaggKss.
KgggagggagggKss.
KKKKKKKKKKKKKss.
..sssssssssssss.
..sssssssssssss.
................
""",
    20: """
KKKKKKKKKKKKKKKKK...
KgggggggggggggggK...
KgggggagagagggggKss.
KgbggagagagaggbgKss.
KbbbbaaaaaaabbbbKss.
KgbggagggggaggbgKss.
KggggagggggaggggKss.
KggaaaaagaaaaaggKss.
KgggggggggggggggKss.
KggaaaaagaaaaaggKss.
KggggagggggaggggKss.
KggaaaaagaaaaaggKss.
KgggggggggggggggKss.
KgggaaagggaaagggKss.
KgggggggggggggggKss.
KggggagggggaggggKss.
KKKKKKKKKKKKKKKKKss.
..sssssssssssssssss.
..sssssssssssssssss.
....................
""",
    22: """
KKKKKKKKKKKKKKKKKKK...
KgggggggggggggggggK...
KgggggagagagagggggKss.
KggggagagagagaggggKss.
KgbggagagagagaggbgKss.
KbbbaaaaaaaaaaabbbKss.
KgbggagggggggaggbgKss.
KggggagggggggaggggKss.
KggaaaaagggaaaaaggKss.
KgggggggggggggggggKss.
KggaaaaagggaaaaaggKss.
KggggagggggggaggggKss.
KggaaaaagggaaaaaggKss.
KgggggggggggggggggKss.
KgggaaagggggaaagggKss.
KgggggggggggggggggKss.
KggggagggggggaggggKss.
KgggggggggggggggggKss.
KKKKKKKKKKKKKKKKKKKss.
..sssssssssssssssssss.
..sssssssssssssssssss.
......................
""",
    24: """
KKKKKKKKKKKKKKKKKKKKK...
KgggggggggggggggggggK...
KgggggggggggggggggggKss.
KggggggagagagaggggggKss.
KggbggagagagagaggbggKss.
KggbggagagagagaggbggKss.
KbbbbbaaaaaaaaabbbbbKss.
KggbggagggggggaggbggKss.
KggbggagggggggaggbggKss.
KgggaaaaagggaaaaagggKss.
KgggggggggggggggggggKss.
KgggaaaaagggaaaaagggKss.
KgggggagggggggagggggKss.
KgggggagggggggagggggKss.
KgggaaaaagggaaaaagggKss.
KgggggggggggggggggggKss.
KggggaaagggggaaaggggKss.
KgggggggggggggggggggKss.
KgggggagggggggagggggKss.
KgggggggggggggggggggKss.
KKKKKKKKKKKKKKKKKKKKKss.
..sssssssssssssssssssss.
..sssssssssssssssssssss.
........................
""",
    28: """
KKKKKKKKKKKKKKKKKKKKKKKKK...
KgggggggggggggggggggggggK...
KgggggggggggggggggggggggKss.
KggggggggagagagaggggggggKss.
KggbggggagagagagaggggbggKss.
KggbggggagagagagaggggbggKss.
KbbbbbaaaaaaaaaaaaabbbbbKss.
KggbgggagggggggggagggbggKss.
KggbgggagggggggggagggbggKss.
KggggggagggggggggaggggggKss.
KggggggagggggggggaggggggKss.
KgggaaaaaaagggaaaaaaagggKss.
KgggggggggggggggggggggggKss.
KgggaaaaaaagggaaaaaaagggKss.
KggggggagggggggggaggggggKss.
KggggggagggggggggaggggggKss.
KgggaaaaaaagggaaaaaaagggKss.
KgggggggggggggggggggggggKss.
KggggaaaaagggggaaaaaggggKss.
KgggggggggggggggggggggggKss.
KgggggaaagggggggaaagggggKss.
KgggggggggggggggggggggggKss.
KggggggagggggggggaggggggKss.
KgggggggggggggggggggggggKss.
KKKKKKKKKKKKKKKKKKKKKKKKKss.
..sssssssssssssssssssssssss.
..sssssssssssssssssssssssss.
............................
""",
    32: """
KKKKKKKKKKKKKKKKKKKKKKKKKKKK....
KggggggggggggggggggggggggggK....
KggggggggggggggggggggggggggK....
KggggggggggggggggggggggggggKsss.
KggggggggggggggggggggggggggKsss.
KggggggggggagagagagggggggggKsss.
KggbggggggagagagagagggggbggKsss.
KggbggggggagagagagagggggbggKsss.
KbbbbbaaaaagagagagaaaabbbbbKsss.
KggbggggaggggggggggaggggbggKsss.
KggbggggaggggggggggaggggbggKsss.
KgggggggaggggggggggagggggggKsss.
KgggggggaggggggggggagggggggKsss.
KgggggggaggggggggggagggggggKsss.
KggggaaaaaaaggggaaaaaaaggggKsss.
KggggggggggggggggggggggggggKsss.
KggggaaaaaaaggggaaaaaaaggggKsss.
KgggggggaggggggggggagggggggKsss.
KgggggggaggggggggggagggggggKsss.
KgggggggaggggggggggagggggggKsss.
KgggggggaggggggggggagggggggKsss.
KggggaaaaaaaggggaaaaaaaggggKsss.
KggggggggggggggggggggggggggKsss.
KgggggaaaaaggggggaaaaagggggKsss.
KggggggggggggggggggggggggggKsss.
KggggggaaaggggggggaaaggggggKsss.
KggggggggggggggggggggggggggKsss.
KKKKKKKKKKKKKKKKKKKKKKKKKKKKsss.
...ssssssssssssssssssssssssssss.
...ssssssssssssssssssssssssssss.
...ssssssssssssssssssssssssssss.
................................
""",
}
DOUBLED = {40: (20, 2), 48: (24, 2), 64: (32, 2), 128: (32, 4), 256: (32, 8)}  # (drawing, factor)
# Windows asks for 16 x scale for a title bar (16, 20, 24, 28 and 32 at 100 to 200 %), 32 x scale
# for the task bar and Alt+Tab (32, 40, 48, 64), and 256 for Explorer's large views: given each,
# it never resamples one.
ICO_SIZES = (16, 20, 24, 28, 32, 40, 48, 64, 128, 256)
# The window gets what Windows asks of a window's icon at every scale; X11 window managers take
# the nearest of them. The 22 stays out: a title bar can shrink the 24.
WINDOW_SIZES = (16, 20, 24, 28, 32, 40, 48, 64, 256)


def rows_of(size):
    """The drawing for SIZE as rows of letters."""
    if size in DOUBLED:
        base, factor = DOUBLED[size]
        return [
            "".join(letter * factor for letter in row)
            for row in rows_of(base)
            for _ in range(factor)
        ]
    rows = DRAWINGS[size].strip("\n").split("\n")
    if len(rows) != size or any(len(row) != size for row in rows):
        sys.exit(f"make-icon: the {size} x {size} drawing is not {size} rows of {size} letters")
    if unknown := set("".join(rows)) - set(COLOURS) - {"."}:
        sys.exit(f"make-icon: the {size} x {size} drawing uses letters with no colour: {unknown}")
    return rows


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(rows):
    """An indexed PNG; palette entry 0 is the fully transparent ground."""
    letters = ["."] + sorted(COLOURS)
    index = {letter: i for i, letter in enumerate(letters)}
    raw = b"".join(b"\x00" + bytes(index[letter] for letter in row) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 3, 0, 0, 0)
    palette = bytes(3) + b"".join(bytes(COLOURS[letter]) for letter in letters[1:])
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", palette) +
            chunk(b"tRNS", b"\x00") + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def rgb_png(rows):
    """A truecolour PNG of rows of (r, g, b) tuples, for the preview."""
    raw = b"".join(b"\x00" + b"".join(bytes(px) for px in row) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def svg(rows):
    size = len(rows)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
             f'viewBox="0 0 {size} {size}" shape-rendering="crispEdges">']
    for y, row in enumerate(rows):
        x = 0
        while x < size:
            end = x
            while end < size and row[end] == row[x]:
                end += 1
            if row[x] != ".":
                r, g, b = COLOURS[row[x]]
                parts.append(f'<rect x="{x}" y="{y}" width="{end - x}" height="1" '
                             f'fill="#{r:02x}{g:02x}{b:02x}"/>')
            x = end
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def ico(images):
    """A Windows icon holding PNG images, IMAGES as (size, png bytes)."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for size, data in images:
        side = size % 256  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return header + entries + b"".join(data for _, data in images)


def preview(sizes, magnify=4, grounds=((240, 240, 240), (32, 32, 32))):
    """Every size magnified on each ground, side by side, one ground per band."""
    gap = 8
    width = gap + sum(size * magnify + gap for size in sizes)
    band = max(sizes) * magnify + 2 * gap
    sheet = []
    for ground in grounds:
        band_rows = [[ground] * width for _ in range(band)]
        left = gap
        for size in sizes:
            for y, row in enumerate(rows_of(size)):
                for x, letter in enumerate(row):
                    if letter == ".":
                        continue
                    for dy in range(magnify):
                        band_rows[gap + y * magnify + dy][left + x * magnify:
                                                          left + (x + 1) * magnify] = \
                            [COLOURS[letter]] * magnify
            left += size * magnify + gap
        sheet += band_rows
    return sheet


def header():
    """The window's sizes as C++ data: each size's drawing, and the factor it is enlarged by."""
    letters = sorted(COLOURS)
    colours = "\n".join(f"    {{'{letter}', {r}, {g}, {b}}},"
                        for letter, (r, g, b) in ((l, COLOURS[l]) for l in letters))
    bases = sorted({DOUBLED.get(size, (size, 1))[0] for size in WINDOW_SIZES})
    drawn = []
    for base in bases:
        rows = "\n".join(f'    "{row}"' for row in rows_of(base))
        drawn.append(f"inline constexpr std::string_view drawn_{base} =\n{rows};")
    sizes = "\n".join(f"    Drawing{{{size}, {factor}, drawn_{base}}},"
                       for size, (base, factor) in
                       ((size, DOUBLED.get(size, (size, 1))) for size in WINDOW_SIZES))
    return f"""\
// Written by scripts/make-icon.py from its pixel drawings; remake it with the script rather than
// editing it. The sizes the program gives its window: Windows asks for 16 to 32 pixels for a
// title bar (16 at 100 % to 32 at 200 %), 32 to 64 for the task bar, 256 for Explorer.
#pragma once
// clang-format off

#include <array>
#include <cstdint>
#include <string_view>

namespace halvern::ui::icon_drawings {{

// What a letter paints; '.' is outside the drawing and stays transparent.
struct Colour {{
    char letter;
    std::uint8_t red, green, blue;
}};
inline constexpr std::array<Colour, {len(letters)}> colours{{{{
{colours}
}}}};

// The drawings, each a square of rows of letters.
{(chr(10) * 2).join(drawn)}

// A size given to the window: the drawing of size / factor rows, each pixel enlarged factor times.
struct Drawing {{
    int size;
    int factor;
    std::string_view rows;
}};
inline constexpr std::array<Drawing, {len(WINDOW_SIZES)}> window_sizes{{{{
{sizes}
}}}};

}} // namespace halvern::ui::icon_drawings
// clang-format on
"""


def bmp(width, height, rows_at):
    """An 8-bit Windows bitmap, the installer's picture format: RGB rows, top one first."""
    rows = [rows_at(y) for y in range(height)]
    palette = sorted({pixel for row in rows for pixel in row})
    index = {pixel: i for i, pixel in enumerate(palette)}
    stride = (width + 3) // 4 * 4
    pixels = b"".join(bytes(index[px] for px in row) + bytes(stride - width)
                      for row in reversed(rows))  # bottom-up
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    offset = 14 + 40 + len(colours)
    return (b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) +
            struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(pixels), 2835, 2835,
                        len(palette), 0) + colours + pixels)


# The DPIs NSIS lays its pages out at (100 % to 200 %), each with its own picture.
WIZARD_DPIS = (96, 120, 144, 168, 192)


def wizard_picture(dpi, width=164, height=314, factor=4, top=40):
    """The welcome and finish pages' picture at DPI: the 32 drawing at a whole FACTOR times the
    scale (sharp at every DPI, 4 to 8), on white, in a picture of the page's size at that DPI."""
    white = (255, 255, 255)
    drawing = rows_of(32)
    width, height, factor, top = (round(n * dpi / 96) for n in (width, height, factor, top))
    left = (width - 32 * factor) // 2

    def row(y):
        dy = (y - top) // factor
        if not 0 <= dy < 32 or y < top:
            return [white] * width
        return [COLOURS.get(drawing[dy][(x - left) // factor], white)
                if 0 <= x - left < 32 * factor else white for x in range(width)]
    return bmp(width, height, row)


SIZES = sorted([*DRAWINGS, *DOUBLED])
ROOT = Path(__file__).resolve().parent.parent


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--into", type=Path, default=ROOT, help="the folder to write into as root")
    parser.add_argument("--preview", type=Path, help="a PNG of every size, to look at")
    args = parser.parse_args()
    assets = args.into / "ui/assets"
    images = args.into / "ui/images"
    assets.mkdir(parents=True, exist_ok=True)
    images.mkdir(parents=True, exist_ok=True)
    pngs = {size: png(rows_of(size)) for size in SIZES}
    for size, data in pngs.items():
        (assets / f"halvern-{size}.png").write_bytes(data)
    (assets / "halvern.svg").write_text(svg(rows_of(32)))
    (assets / "halvern.ico").write_bytes(ico([(size, pngs[size]) for size in ICO_SIZES]))
    (images / "icon_drawings.h").write_text(header())
    installer = args.into / "dist/windows"
    installer.mkdir(parents=True, exist_ok=True)
    for dpi in WIZARD_DPIS:
        (installer / f"wizard-{dpi}.bmp").write_bytes(wizard_picture(dpi))
    if args.preview:
        args.preview.write_bytes(rgb_png(preview([16, 20, 22, 24, 28, 32, 40, 48, 64])))


if __name__ == "__main__":
    main()
