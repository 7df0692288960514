#!/usr/bin/env python3
"""window_matches.py [--area X Y] EXPECTED.png OUT.png XWD-COMMAND...: runs XWD-COMMAND (which
dumps the window to stdout) until the window matches EXPECTED exactly or half a minute has
passed; on a mismatch writes the last dump to OUT.png and says how far it is off. With --area,
the dump is of a whole screen and the window is the part of EXPECTED's size at X, Y in it. scripts/package-test runs
it on the installed program's window; it needs nothing but Python's standard library."""
import struct
import subprocess
import sys
import time
import zlib
from pathlib import Path


def unfilter(raw, width, height, channels):
    stride = width * channels
    rows, prior = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = prior[i]
            corner = prior[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                nearest = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + nearest) & 255
        rows.append(bytes(line))
        prior = line
    return rows


def read_png(path):
    """(width, height, RGB rows) of an 8-bit RGB or RGBA PNG."""
    data = Path(path).read_bytes()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                sys.exit(f"{path}: only 8-bit RGB or RGBA PNGs without interlacing are read here")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    channels = 3 if colour == 2 else 4
    rows = unfilter(zlib.decompress(idat), width, height, channels)
    if channels == 4:
        rows = [bytes(b for i, b in enumerate(row) if i % 4 != 3) for row in rows]
    return width, height, rows


def read_xwd(data, area=None):
    """(width, height, RGB rows) of a TrueColor ZPixmap window dump, or of the part of it given
    as (x, y, width, height)."""
    fields = struct.unpack(">25I", data[:100])
    header_size, _, pixmap_format, _, width, height, _, byte_order = fields[:8]
    bits_per_pixel, bytes_per_line = fields[11:13]
    masks, ncolors = fields[14:17], fields[19]
    if pixmap_format != 2 or bits_per_pixel not in (24, 32):
        sys.exit("only ZPixmap window dumps of 24 or 32 bits a pixel are read here")
    size = bits_per_pixel // 8
    left, top = 0, 0
    if area:
        left, top = area[0], area[1]
        width, height = min(area[2], width - left), min(area[3], height - top)
    order = "<" if byte_order == 0 else ">"
    shifts = [(mask & -mask).bit_length() - 1 for mask in masks]
    start = header_size + 12 * ncolors
    rows = []
    for y in range(top, top + height):
        line = data[start + y * bytes_per_line + size * left:][:size * width]
        if size == 4:
            pixels = struct.unpack(f"{order}{width}I", line)
        else:  # packed, as a screen of depth 24 may give it
            ends = "little" if order == "<" else "big"
            pixels = [int.from_bytes(line[i:i + 3], ends) for i in range(0, 3 * width, 3)]
        rows.append(bytes((px & mask) >> shift for px in pixels
                          for mask, shift in zip(masks, shifts)))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        crc = zlib.crc32(kind + body)
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", crc)
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" +
                           chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                           chunk(b"IDAT", zlib.compress(b"".join(b"\0" + row for row in rows))) +
                           chunk(b"IEND", b""))


def mismatch(want, got):
    if want[:2] != got[:2]:
        return f"the window is {got[0]} x {got[1]} pixels, {expected} {want[0]} x {want[1]}"
    pixels = [(x, y) for y, (a, b) in enumerate(zip(want[2], got[2])) if a != b
              for x in range(want[0]) if a[3 * x:3 * x + 3] != b[3 * x:3 * x + 3]]
    if not pixels:
        return None
    xs, ys = [x for x, _ in pixels], [y for _, y in pixels]
    return (f"{len(pixels)} of {want[0] * want[1]} pixels differ from {expected}, within "
            f"x {min(xs)}..{max(xs)}, y {min(ys)}..{max(ys)}")


arguments = sys.argv[1:]
area = None
if arguments[:1] == ["--area"]:
    area, arguments = (int(arguments[1]), int(arguments[2])), arguments[3:]
expected, out, command = arguments[0], arguments[1], arguments[2:]
want = read_png(expected)
# The window may map before its first paint, and its text cursor blinks: on a busy machine a
# dump takes seconds, so a few may all come while the cursor is shown.
deadline = time.monotonic() + 30
while True:
    dump = subprocess.run(command, check=True, stdout=subprocess.PIPE).stdout
    got = read_xwd(dump, area and (*area, want[0], want[1]))
    problem = mismatch(want, got)
    if problem is None:
        print(f"the window matches {expected} ({want[0]} x {want[1]} pixels)")
        break
    if time.monotonic() > deadline:
        write_png(out, *got)
        sys.exit(f"window_matches.py: {problem}; the window as shown is in {out}")
    time.sleep(0.5)
