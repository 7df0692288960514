#!/usr/bin/python3
"""Draws the picture of both networks as ui/assets/circuit.svg: black lines on a cream ground,
and blue labels (a capital letter with a smaller subscript) whose letters are outlines taken
from one pinned font file, so that the picture looks the same on every machine, whatever
fonts it has.

Needs python3-fonttools and the font file (fonts-liberation2). Run from the repository's root:
scripts/make-circuit.py [FONT.ttf] (Debian's python3, which has fontTools)
"""
import sys
from pathlib import Path

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

FONT = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"
OUT = Path("ui/assets/circuit.svg")
WIDTH, HEIGHT = 175, 158
GROUND = "rgb(239,239,222)"
LABEL = "rgb(0,0,255)"
CAPITAL_SIZE = 12
SUBSCRIPT_SIZE = 8
# The subscript starts 7.5 right of its capital and sits 3 lower.
SUBSCRIPT_OFFSET = (7.5, 3)

TOP_Y = 22.5
BOTTOM_Y = 100.5


def fmt(value):
    return f"{value:.3f}".rstrip("0").rstrip(".")


def line(x0, y0, x1, y1):
    return f'<path d="M{fmt(x0)},{fmt(y0)} L{fmt(x1)},{fmt(y1)}"/>'


def node(x, y):
    return f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="1.5" fill="#000"/>'


def coil(x, y, loops, radius):
    """Half-circle loops above the wire, from x rightwards."""
    arc = f" a{fmt(radius)},{fmt(radius)} 0 0 1 {fmt(2 * radius)},0"
    return f'<path d="M{fmt(x)},{fmt(y)}{arc * loops}"/>'


def shunt_capacitor(x, y):
    """From the node at (x, y) down: a straight plate, a curved plate and a ground symbol."""
    top, curved, bottom = y + 14, y + 20, y + 27
    return [
        line(x, y, x, top),
        line(x - 7, top, x + 7, top),
        f'<path d="M{fmt(x - 7)},{fmt(curved)} Q{fmt(x)},{fmt(curved - 4)} {fmt(x + 7)},{fmt(curved)}"/>',
        line(x, curved - 2, x, bottom),
        line(x - 7, bottom, x + 7, bottom),
        line(x - 4.5, bottom + 3, x + 4.5, bottom + 3),
        line(x - 2, bottom + 6, x + 2, bottom + 6),
    ]


def schematic():
    # The 3rd-order pi network: Ls between two nodes, each with a shunt Cp.
    lines = [line(6, TOP_Y, 45, TOP_Y), node(45, TOP_Y), coil(55, TOP_Y, 4, 8.125),
             line(45, TOP_Y, 55, TOP_Y), line(120, TOP_Y, 130, TOP_Y), node(130, TOP_Y),
             line(130, TOP_Y, 169, TOP_Y)]
    lines += shunt_capacitor(45, TOP_Y) + shunt_capacitor(130, TOP_Y)
    # The 6th-order network: three nodes with a shunt capacitor, each followed by an inductor;
    # the last one ends in an open line.
    lines.append(line(3, BOTTOM_Y, 12, BOTTOM_Y))
    for x in (12, 62, 112):
        if x != 12:
            lines.append(line(x - 10, BOTTOM_Y, x, BOTTOM_Y))
        lines += [node(x, BOTTOM_Y)] + shunt_capacitor(x, BOTTOM_Y)
        lines += [coil(x + 10, BOTTOM_Y, 3, 5), line(x, BOTTOM_Y, x + 10, BOTTOM_Y)]
    lines.append(line(152, BOTTOM_Y, 171, BOTTOM_Y))
    return lines


# Each label: capital, subscript, and where the capital's baseline starts.
LABELS = [
    ("L", "s", 80, 12),
    ("C", "p", 20, 43),
    ("C", "p", 141, 43),
    ("L", "\u03c0", 31, 91),
    ("L", "T", 81, 91),
    ("L", "T", 131, 91),
    ("C", "\u03c0", 21, 122),
    ("C", "\u03c0", 71, 122),
    ("C", "T", 121, 122),
]


class Outlines:
    def __init__(self, path):
        self.font = TTFont(path)
        self.glyphs = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap()
        self.units = self.font["head"].unitsPerEm
        # The font's full name, copyright and licence, from its own name table.
        names = self.font["name"]
        self.name = names.getDebugName(4)
        self.notice = " ".join(f"{names.getDebugName(i) or ''}".replace("\n", " ")
                               for i in (0, 13)).strip().rstrip(".")

    def glyph(self, char, size, x, y):
        """SVG path data of one character with its baseline starting at (x, y)."""
        name = self.cmap.get(ord(char))
        if name is None:
            sys.exit(f"make-circuit: the font has no glyph for {char!r}; give one that has.")
        pen = SVGPathPen(self.glyphs, ntos=lambda v: f"{v:.2f}".rstrip("0").rstrip("."))
        scale = size / self.units
        self.glyphs[name].draw(TransformPen(pen, (scale, 0, 0, -scale, x, y)))
        return pen.getCommands()


def main():
    font_path = sys.argv[1] if len(sys.argv) > 1 else FONT
    if not Path(font_path).is_file():
        sys.exit(f"make-circuit: no font file {font_path}; install fonts-liberation2 or give "
                 "the path of a bold sans-serif .ttf.")
    outlines = Outlines(font_path)
    labels = []
    for capital, subscript, x, y in LABELS:
        dx, dy = SUBSCRIPT_OFFSET
        data = (outlines.glyph(capital, CAPITAL_SIZE, x, y)
                + outlines.glyph(subscript, SUBSCRIPT_SIZE, x + dx, y + dy))
        labels.append(f"<!-- {capital}{subscript} -->\n<path d=\"{data}\"/>")

    svg = "\n".join(
        [f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
         f'viewBox="0 0 {WIDTH} {HEIGHT}">',
         f"<!-- Drawn by scripts/make-circuit.py. The letters are outlines of {outlines.name}: "
         f"{outlines.notice}. -->",
         f'<rect width="{WIDTH}" height="{HEIGHT}" fill="{GROUND}"/>',
         '<g fill="none" stroke="#000" stroke-width="1" stroke-linecap="square">']
        + schematic()
        + ["</g>", f'<g fill="{LABEL}">'] + labels + ["</g>", "</svg>", ""])
    OUT.write_text(svg, encoding="utf-8")
    print(OUT)


if __name__ == "__main__":
    main()
