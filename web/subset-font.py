#!/usr/bin/python3
"""subset-font.py FONT.ttf OUT.woff2 FAMILY STYLE: the face cut down to what the page can show
in it (printable ASCII, the multiplication sign of the messages; the ohm sign, middle dot and
minus of the plot, the degree sign and pi), without hinting or layout tables (the form's captions are set unkerned), as WOFF2.

The subset is a modified version of the font under the SIL Open Font License, which keeps its
Reserved Font Name for the original: the subset is named FAMILY instead."""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

source, target, family, style = sys.argv[1:5]

options = subset.Options()
options.flavor = "woff2"
options.hinting = False
options.layout_features = []
options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]  # copyright, names, version, licence
options.notdef_outline = True

font = TTFont(source)
subsetter = subset.Subsetter(options)
subsetter.populate(unicodes=list(range(0x20, 0x7F)) + [0xB0, 0xB7, 0xD7, 0x3A9, 0x3C0, 0x2212])
subsetter.subset(font)

full_name = f"{family} {style}" if style != "Regular" else family
for record in font["name"].names:
    if record.nameID in (1, 16):
        record.string = family
    elif record.nameID == 3:
        record.string = f"{family} {style}; subset of {record.toUnicode()}"
    elif record.nameID == 4:
        record.string = full_name
    elif record.nameID == 6:
        record.string = full_name.replace(" ", "") if style == "Regular" else f"{family.replace(' ', '')}-{style}"
font.save(target)
