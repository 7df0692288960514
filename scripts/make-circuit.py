#!/usr/bin/python3
"""Draws the picture of both networks: black lines on a cream ground, and blue labels (a capital
letter with a smaller subscript) whose letters are outlines taken from one pinned font file, so
that the picture looks the same on every machine, whatever fonts it has.

It writes the drawing twice, from the same numbers: ui/images/circuit_drawing.h, the shapes
that the program paints itself at whatever scale the screen has, and ui/assets/circuit.svg, to
look at.

Needs python3-fonttools and the font file (fonts-liberation2).
scripts/make-circuit.py [--into FOLDER] [--font FONT.ttf], from any folder: it writes into the
project's root, or into FOLDER as if it were the root (the test suite compares that with the
committed files). The header records the font file's SHA-256: another file gives other outlines.
"""
import argparse
import hashlib
import math
import sys
import textwrap
from pathlib import Path

from fontTools.pens.basePen import BasePen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

FONT = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"
ROOT = Path(__file__).resolve().parent.parent
SVG_OUT = Path("ui/assets/circuit.svg")
HEADER_OUT = Path("ui/images/circuit_drawing.h")
WIDTH, HEIGHT = 175, 158
GROUND = (239, 239, 222)
LABEL = (0, 0, 255)
CAPITAL_SIZE = 12
SUBSCRIPT_SIZE = 8
# The subscript starts 7.5 right of its capital and sits 3 lower.
SUBSCRIPT_OFFSET = (7.5, 3)
NODE_RADIUS = 1.5

TOP_Y = 22.5
BOTTOM_Y = 100.5


def fmt(value):
    return f"{value:.3f}".rstrip("0").rstrip(".")


def outline_number(value):
    """Outline coordinates keep two decimals."""
    return float(f"{value:.2f}")


# A path is a list of steps: ("M", x, y), ("L", x, y), ("Q", x1, y1, x, y),
# ("C", x1, y1, x2, y2, x, y) or ("Z",). A shape is ("wire", steps), ("node", x, y) or
# ("letters", steps), painted in turn.
def line(x0, y0, x1, y1):
    return ("wire", [("M", x0, y0), ("L", x1, y1)])


def node(x, y):
    return ("node", x, y)


def arc_segment(steps, centre, th0, th1, radius):
    """One piece of a circular arc, of at most a quarter turn, as a cubic Bezier: its control
    points lie t radii along the tangents, t = 8/3 sin^2(a/4) / sin(a/2) for a turn of a."""
    half = 0.5 * (th1 - th0)
    t = (8.0 / 3.0) * math.sin(half * 0.5) * math.sin(half * 0.5) / math.sin(half)
    xc, yc = centre
    x1, y1 = xc + math.cos(th0) - t * math.sin(th0), yc + math.sin(th0) + t * math.cos(th0)
    x3, y3 = xc + math.cos(th1), yc + math.sin(th1)
    x2, y2 = x3 + t * math.sin(th1), y3 - t * math.cos(th1)
    steps.append(("C", radius * x1, radius * y1, radius * x2, radius * y2, radius * x3,
                  radius * y3))


def half_circle_above(steps, x, y, radius):
    """From (x, y) to (x + 2 radius, y) over the top, in two quarter turns, worked in units of
    the radius from the two ends as SVG renderers draw the arc "a r,r 0 0 1 2r,0": the numbers,
    to the last bit, that made the picture's reference images when an SVG renderer drew it."""
    x0, y0, x1, y1 = x / radius, y / radius, (x + 2 * radius) / radius, y / radius
    centre = (0.5 * (x0 + x1), 0.5 * (y0 + y1))
    th0 = math.atan2(y0 - centre[1], x0 - centre[0])
    th1 = math.atan2(y1 - centre[1], x1 - centre[0])
    turn = th1 - th0
    if turn < 0:
        turn += 2 * math.pi
    for i in range(2):
        arc_segment(steps, centre, th0 + i * turn / 2, th0 + (i + 1) * turn / 2, radius)


def coil(x, y, loops, radius):
    """Half-circle loops above the wire, from x rightwards."""
    steps = [("M", x, y)]
    for loop in range(loops):
        half_circle_above(steps, x + 2 * radius * loop, y, radius)
    return ("wire", steps)


def coil_svg(x, y, loops, radius):
    arc = f" a{fmt(radius)},{fmt(radius)} 0 0 1 {fmt(2 * radius)},0"
    return f'<path d="M{fmt(x)},{fmt(y)}{arc * loops}"/>'


def shunt_capacitor(x, y):
    """From the node at (x, y) down: a straight plate, a curved plate and a ground symbol."""
    top, curved, bottom = y + 14, y + 20, y + 27
    return [
        line(x, y, x, top),
        line(x - 7, top, x + 7, top),
        ("wire", [("M", x - 7, curved), ("Q", x, curved - 4, x + 7, curved)]),
        line(x, curved - 2, x, bottom),
        line(x - 7, bottom, x + 7, bottom),
        line(x - 4.5, bottom + 3, x + 4.5, bottom + 3),
        line(x - 2, bottom + 6, x + 2, bottom + 6),
    ]


def schematic():
    """The wires and nodes, with each coil's arguments kept for the SVG's arcs."""
    coils = []

    def coil_at(*args):
        coils.append(args)
        return coil(*args)

    # The 3rd-order pi network: Ls between two nodes, each with a shunt Cp.
    shapes = [line(6, TOP_Y, 45, TOP_Y), node(45, TOP_Y), coil_at(55, TOP_Y, 4, 8.125),
              line(45, TOP_Y, 55, TOP_Y), line(120, TOP_Y, 130, TOP_Y), node(130, TOP_Y),
              line(130, TOP_Y, 169, TOP_Y)]
    shapes += shunt_capacitor(45, TOP_Y) + shunt_capacitor(130, TOP_Y)
    # The 6th-order network: three nodes with a shunt capacitor, each followed by an inductor;
    # the last one ends in an open line.
    shapes.append(line(3, BOTTOM_Y, 12, BOTTOM_Y))
    for x in (12, 62, 112):
        if x != 12:
            shapes.append(line(x - 10, BOTTOM_Y, x, BOTTOM_Y))
        shapes += [node(x, BOTTOM_Y)] + shunt_capacitor(x, BOTTOM_Y)
        shapes += [coil_at(x + 10, BOTTOM_Y, 3, 5), line(x, BOTTOM_Y, x + 10, BOTTOM_Y)]
    shapes.append(line(152, BOTTOM_Y, 171, BOTTOM_Y))
    return shapes, coils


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


class StepPen(BasePen):
    """Records a glyph's outline as steps, each point rounded as the outline keeps it; a point
    that repeats the last one is left out."""

    def __init__(self, glyphs):
        super().__init__(glyphs)
        self.steps = []
        self.last = None

    def _point(self, pt):
        return tuple(outline_number(v) for v in pt)

    def _moveTo(self, pt):
        self.steps.append(("M", *self._point(pt)))
        self.last = pt

    def _lineTo(self, pt):
        if pt != self.last:
            self.steps.append(("L", *self._point(pt)))
            self.last = pt

    def _qCurveToOne(self, pt1, pt2):
        self.steps.append(("Q", *self._point(pt1), *self._point(pt2)))
        self.last = pt2

    def _curveToOne(self, pt1, pt2, pt3):
        self.steps.append(("C", *self._point(pt1), *self._point(pt2), *self._point(pt3)))
        self.last = pt3

    def _closePath(self):
        self.steps.append(("Z",))
        self.last = None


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
        self.source = (f"{Path(path).name}, {names.getDebugName(5)}, SHA-256 "
                       f"{hashlib.sha256(Path(path).read_bytes()).hexdigest()}")

    def glyph(self, char, size, x, y):
        """The steps of one character with its baseline starting at (x, y)."""
        name = self.cmap.get(ord(char))
        if name is None:
            sys.exit(f"make-circuit: the font has no glyph for {char!r}; give one that has.")
        pen = StepPen(self.glyphs)
        scale = size / self.units
        self.glyphs[name].draw(TransformPen(pen, (scale, 0, 0, -scale, x, y)))
        return pen.steps


def svg_path_data(steps):
    def points(numbers):
        return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in zip(numbers[::2], numbers[1::2]))
    return " ".join(step[0] + points(step[1:]) for step in steps)


def svg_shape(shape, coils_left):
    kind = shape[0]
    if kind == "node":
        return (f'<circle cx="{fmt(shape[1])}" cy="{fmt(shape[2])}" r="{fmt(NODE_RADIUS)}" '
                'fill="#000"/>')
    if kind == "wire" and any(step[0] == "C" for step in shape[1]):
        return coil_svg(*coils_left.pop(0))
    return f'<path d="{svg_path_data(shape[1])}"/>'


def svg_colour(rgb):
    return f"rgb({','.join(map(str, rgb))})"


def write_svg(root, wires, coils, labels, outlines):
    coils_left = list(coils)
    svg = "\n".join(
        [f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
         f'viewBox="0 0 {WIDTH} {HEIGHT}">',
         f"<!-- Drawn by scripts/make-circuit.py. The letters are outlines of {outlines.name}: "
         f"{outlines.notice}. -->",
         f'<rect width="{WIDTH}" height="{HEIGHT}" fill="{svg_colour(GROUND)}"/>',
         '<g fill="none" stroke="#000" stroke-width="1" stroke-linecap="square">']
        + [svg_shape(shape, coils_left) for shape in wires]
        + ["</g>", f'<g fill="{svg_colour(LABEL)}">']
        + [f"<!-- {name} -->\n<path d=\"{svg_path_data(steps)}\"/>" for name, steps in labels]
        + ["</g>", "</svg>", ""])
    (root / SVG_OUT).write_text(svg, encoding="utf-8")


def cxx_number(value):
    text = repr(float(value))
    return text[:-2] if text.endswith(".0") else text


STEP_NAMES = {"M": "move", "L": "line", "Q": "quad", "C": "cubic", "Z": "close"}


def write_header(root, wires, labels, outlines):
    steps, dots, shapes = [], [], []
    for kind, *rest in wires + [("letters", steps_of) for _, steps_of in labels]:
        if kind == "node":
            shapes.append(f"    {{Paint::node, {len(dots)}, 1}},")
            dots.append(f"    {{{cxx_number(rest[0])}, {cxx_number(rest[1])}, "
                        f"{cxx_number(NODE_RADIUS)}}},")
            continue
        shape_steps = rest[0]
        shapes.append(f"    {{Paint::{kind}, {len(steps)}, {len(shape_steps)}}},")
        for step in shape_steps:
            numbers = ", ".join(cxx_number(v) for v in step[1:])
            steps.append(f"    {{Step::{STEP_NAMES[step[0]]}{', ' if numbers else ''}{numbers}}},")

    credit = textwrap.fill(f"The letters are outlines of {outlines.name}: {outlines.notice}.",
                           width=97, initial_indent="// ", subsequent_indent="// ")
    header = f"""\
// Written by scripts/make-circuit.py, which also writes ui/assets/circuit.svg from the same
// numbers; remake both with it rather than editing them.
{credit}
// Outlines from {outlines.source}.
#pragma once
// clang-format off

#include <array>
#include <cstdint>

namespace halvern::ui::circuit_drawing {{

// Logical pixels: the picture's box on the form.
inline constexpr int width = {WIDTH};
inline constexpr int height = {HEIGHT};
inline constexpr std::uint8_t ground[] = {{{", ".join(map(str, GROUND))}}};
inline constexpr std::uint8_t label[] = {{{", ".join(map(str, LABEL))}}};

// One step of a path, with the points it takes: move and line one, quad two, cubic three.
enum class Step : std::uint8_t {{ move, line, quad, cubic, close }};
struct PathStep {{
    Step step;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
}};

struct Dot {{
    double x, y, radius;
}};

// Painted in turn: a wire is a black path one pixel wide with square ends, a node a black dot
// outlined as wide, letters a filled blue path. first and count index steps, or dots for a node.
enum class Paint : std::uint8_t {{ wire, node, letters }};
struct Shape {{
    Paint paint;
    std::uint16_t first, count;
}};

inline constexpr std::array<PathStep, {len(steps)}> steps{{{{
{chr(10).join(steps)}
}}}};

inline constexpr std::array<Dot, {len(dots)}> dots{{{{
{chr(10).join(dots)}
}}}};

inline constexpr std::array<Shape, {len(shapes)}> shapes{{{{
{chr(10).join(shapes)}
}}}};

}} // namespace halvern::ui::circuit_drawing
// clang-format on
"""
    (root / HEADER_OUT).write_text(header, encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--into", type=Path, default=ROOT, help="the folder to write into as root")
    parser.add_argument("--font", type=Path, default=Path(FONT), help="the font of the letters")
    args = parser.parse_args()
    if not args.font.is_file():
        sys.exit(f"make-circuit: no font file {args.font}; install fonts-liberation2 or give "
                 "the path of a bold sans-serif .ttf with --font.")
    outlines = Outlines(args.font)
    labels = []
    for capital, subscript, x, y in LABELS:
        dx, dy = SUBSCRIPT_OFFSET
        steps = (outlines.glyph(capital, CAPITAL_SIZE, x, y)
                 + outlines.glyph(subscript, SUBSCRIPT_SIZE, x + dx, y + dy))
        labels.append((capital + subscript, steps))
    wires, coils = schematic()
    for out in (SVG_OUT, HEADER_OUT):
        (args.into / out).parent.mkdir(parents=True, exist_ok=True)
    write_svg(args.into, wires, coils, labels, outlines)
    write_header(args.into, wires, labels, outlines)


if __name__ == "__main__":
    main()
