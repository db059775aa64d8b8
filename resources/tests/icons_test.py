#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the program icon for the desktop's icon theme.

    python3 icons_test.py ICONS_DIR SIZE...

ICONS_DIR holds <N>x<N>/tervano.png for every SIZE the build installs and
scalable/tervano.svg.  Each PNG must have its folder's size and hold only the
16 classic colours, fully opaque, or full transparency; the 32 and 64 must be
the calculator picture of resources/pictures/ pixel for pixel; the SVG must
be square and use only those colours.  Finally resources/tools/draw_pictures.py
draws the icons afresh into a scratch folder, and they must match byte for
byte.  Standard library only.
"""

import pathlib
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib

NAME = "tervano"
PALETTE = {
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
}
RESOURCES = pathlib.Path(__file__).resolve().parents[1]
PICTURES = RESOURCES / "pictures"
GENERATOR = RESOURCES / "tools" / "draw_pictures.py"

failures = []


def fail(message):
    failures.append(message)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def read_png(path):
    """(width, height, rows of (r, g, b, a)) for 8-bit RGBA, RGB or palette
    PNGs without interlacing; raises ValueError for anything else."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, chunks = 8, []
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc, = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) != crc:
            raise ValueError(f"chunk {kind!r}: bad CRC")
        chunks.append((kind, body))
        pos += 12 + length
    if chunks[0][0] != b"IHDR" or chunks[-1][0] != b"IEND":
        raise ValueError("IHDR or IEND missing")
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
    channels = {6: 4, 2: 3, 3: 1}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"unsupported: depth {depth}, colour type {colour}, interlace {interlace}")
    plte = next((b for k, b in chunks if k == b"PLTE"), b"")
    trns = next((b for k, b in chunks if k == b"tRNS"), b"")
    raw = zlib.decompress(b"".join(b for k, b in chunks if k == b"IDAT"))
    stride = width * channels
    if len(raw) != height * (stride + 1):
        raise ValueError("image data has the wrong length")
    rows, prev = [], bytearray(stride)
    for y in range(height):
        filt = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            line[i] = (line[i] + (0, a, b, (a + b) // 2, paeth(a, b, c))[filt]) & 0xFF
        prev = line
        if colour == 6:
            rows.append([tuple(line[i:i + 4]) for i in range(0, stride, 4)])
        elif colour == 2:
            rows.append([tuple(line[i:i + 3]) + (255,) for i in range(0, stride, 3)])
        else:
            rows.append([tuple(plte[3 * i:3 * i + 3]) + (trns[i] if i < len(trns) else 255,)
                         for i in line])
    return width, height, rows


def read_xpm(path):
    """Rows of (r, g, b, a), transparent as (0, 0, 0, 0)."""
    strings = re.findall(r'"([^"]*)"', re.sub(r"/\*.*?\*/", "", path.read_text(), flags=re.S))
    width, height, ncolours, cpp = (int(v) for v in strings[0].split()[:4])
    colours = {}
    for entry in strings[1:1 + ncolours]:
        value = entry[cpp:].split()[-1]
        colours[entry[:cpp]] = ((0, 0, 0, 0) if value.lower() == "none"
                                else tuple(bytes.fromhex(value[1:])) + (255,))
    return [[colours[row[x * cpp:(x + 1) * cpp]] for x in range(width)]
            for row in strings[1 + ncolours:1 + ncolours + height]]


def check_png(icons, size):
    path = icons / f"{size}x{size}" / f"{NAME}.png"
    if not path.is_file():
        fail(f"{path}: missing")
        return
    try:
        width, height, rows = read_png(path)
    except (ValueError, zlib.error, struct.error) as e:
        fail(f"{path}: {e}")
        return
    if (width, height) != (size, size):
        fail(f"{path}: {width}x{height}, not {size}x{size}")
    stray = {p for row in rows for p in row
             if not (p[3] == 0 or (p[3] == 255 and p[:3] in PALETTE))}
    if stray:
        fail(f"{path}: {len(stray)} colours neither in the palette nor fully transparent,"
             f" e.g. {sorted(stray)[0]}")
    if not any(p[3] for row in rows for p in row):
        fail(f"{path}: nothing drawn")
    xpm = {32: "rechner.xpm", 64: "rechner@2x.xpm"}.get(size)
    if xpm:
        # Transparent pixels count as equal whatever colour they carry.
        want = read_xpm(PICTURES / xpm)
        got = [[p if p[3] else (0, 0, 0, 0) for p in row] for row in rows]
        diff = sum(a != b for ra, rb in zip(got, want) for a, b in zip(ra, rb))
        if diff or len(got) != len(want):
            fail(f"{path}: {diff} pixels differ from {xpm}")


def check_svg(icons):
    path = icons / "scalable" / f"{NAME}.svg"
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as e:
        fail(f"{path}: {e}")
        return
    box = [float(v) for v in root.get("viewBox", "").replace(",", " ").split()]
    if len(box) != 4 or box[2] != box[3] or box[2] <= 0:
        fail(f"{path}: viewBox {root.get('viewBox')!r} is not square")
    fills = {el.get("fill") for el in root.iter() if el.get("fill") is not None}
    palette = {"#%02X%02X%02X" % c for c in PALETTE}
    if not fills or not fills <= palette:
        fail(f"{path}: fill colours outside the palette: {sorted(fills - palette) or 'none'}")
    if not any(el.tag.endswith("rect") for el in root.iter()):
        fail(f"{path}: no rectangles")


def check_reproducible(icons):
    with tempfile.TemporaryDirectory() as scratch:
        subprocess.run([sys.executable, str(GENERATOR), "--out", scratch, "rechner"],
                       check=True)
        fresh = pathlib.Path(scratch) / "icons"
        names = sorted(p.relative_to(fresh) for p in fresh.rglob("*") if p.is_file())
        if not names:
            fail(f"{GENERATOR} wrote no icons")
        for name in names:
            committed = icons / name
            if not committed.is_file():
                fail(f"{committed}: drawn by the generator but missing")
            elif committed.read_bytes() != (fresh / name).read_bytes():
                fail(f"{committed}: differs from what the generator draws now")


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    icons = pathlib.Path(argv[1])
    sizes = [int(a) for a in argv[2:]]
    for size in sizes:
        check_png(icons, size)
    check_svg(icons)
    check_reproducible(icons)
    for message in failures:
        print("FAIL:", message)
    if failures:
        return 1
    print(f"icons as expected: {len(sizes)} sizes and the scalable one")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
