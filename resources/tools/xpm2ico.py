#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Turns the calculator picture into the program's Windows icon.

Writes resources/tervano.ico (one 32x32 image, 16 colours, 4 bits per pixel,
with an AND mask for transparency) from resources/pictures/rechner.xpm.  The
desktop's icons (resources/icons/) come from draw_pictures.py, which draws
them at every size from the design itself.  Standard library only, so it
runs on any build machine.

    python3 resources/tools/xpm2ico.py [input.xpm [output.ico]]
"""

import pathlib
import re
import struct
import sys

# The classic 16-colour palette in its usual index order.  The icon stores
# exactly this table, so every XPM colour must be one of these.
PALETTE = [
    0x000000, 0x800000, 0x008000, 0x808000,
    0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
    0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
]

SIZE = 32


def read_xpm(path):
    """Returns rows of palette indices, None where transparent."""
    text = pathlib.Path(path).read_text()
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    strings = re.findall(r'"([^"]*)"', text)
    width, height, ncolours, cpp = (int(v) for v in strings[0].split()[:4])
    if (width, height) != (SIZE, SIZE):
        raise ValueError(f"{path}: picture is {width}x{height}, need {SIZE}x{SIZE}")
    colours = {}
    for entry in strings[1:1 + ncolours]:
        key, rest = entry[:cpp], entry[cpp:].split()
        value = rest[rest.index("c") + 1]
        if value.lower() == "none":
            colours[key] = None
            continue
        rgb = int(value.lstrip("#"), 16)
        if rgb not in PALETTE:
            raise ValueError(f"{path}: colour {value} is not in the 16-colour palette")
        colours[key] = PALETTE.index(rgb)
    rows = strings[1 + ncolours:1 + ncolours + height]
    if len(rows) != height:
        raise ValueError(f"{path}: expected {height} pixel rows, got {len(rows)}")
    return [[colours[row[x * cpp:(x + 1) * cpp]] for x in range(width)]
            for row in rows]


def ico_bytes(pixels):
    header = struct.pack("<IiiHHIIiiII",
                         40,          # BITMAPINFOHEADER size
                         SIZE,
                         SIZE * 2,    # icons count the XOR and AND halves
                         1,           # planes
                         4,           # bits per pixel
                         0,           # BI_RGB
                         SIZE * SIZE // 2 + SIZE * SIZE // 8,
                         0, 0, 0, 0)
    palette = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0)
                       for c in PALETTE)
    xor = bytearray()
    mask = bytearray()
    for row in reversed(pixels):          # bitmaps are stored bottom-up
        for x in range(0, SIZE, 2):
            hi, lo = row[x] or 0, row[x + 1] or 0
            xor.append(hi << 4 | lo)
        bits = 0
        for x in range(SIZE):
            bits = bits << 1 | (row[x] is None)
        mask += bits.to_bytes(SIZE // 8, "big")  # 4 bytes: already DWORD aligned
    image = header + palette + bytes(xor) + bytes(mask)
    assert len(image) == 744
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def main(argv):
    resources = pathlib.Path(__file__).resolve().parents[1]
    src = pathlib.Path(argv[1]) if len(argv) > 1 else resources / "pictures" / "rechner.xpm"
    ico = pathlib.Path(argv[2]) if len(argv) > 2 else resources / "tervano.ico"
    ico.write_bytes(ico_bytes(read_xpm(src)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
