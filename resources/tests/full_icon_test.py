#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the full Windows icon against the desktop drawings it is made of.

    full_icon_test.py PNG2ICO ICO ICONS_DIR WORK

ICO is the icon the build made with PNG2ICO from ICONS_DIR/<n>x<n>/tervano.png.
Each bitmap image must show the drawing's pixels (blue, green, red, alpha,
the bottom row first) with an AND mask that is set exactly where the drawing
is fully transparent; the 256-pixel image must be the PNG file itself. Made
again in WORK from the same drawings, the icon must come out byte for byte
the same.
"""

import pathlib
import struct
import subprocess
import sys

# Nothing written into the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tools"))
from png2ico import read_png  # noqa: E402  (the drawings' pixels)

SIZES = [16, 24, 32, 48, 64, 256]

faults = []


def expect(ok, what):
    if not ok:
        faults.append(what)


def check_bitmap(size, image, rows):
    header = struct.unpack_from("<IiiHHI", image, 0)
    expect(header == (40, size, 2 * size, 1, 32, 0), f"{size}: bitmap header {header}")
    mask_stride = (size + 31) // 32 * 4
    expect(len(image) == 40 + 4 * size * size + mask_stride * size, f"{size}: length")
    pixels = 40
    mask = 40 + 4 * size * size
    for y in range(size):
        source = rows[size - 1 - y]  # bottom-up
        for x in range(size):
            r, g, b, a = source[4 * x:4 * x + 4]
            at = pixels + 4 * (y * size + x)
            if tuple(image[at:at + 4]) != (b, g, r, a):
                expect(False, f"{size}: pixel {x},{size - 1 - y}")
                return
            bit = image[mask + y * mask_stride + x // 8] >> (7 - x % 8) & 1
            if bit != (a == 0):
                expect(False, f"{size}: mask at {x},{size - 1 - y}")
                return


def main(argv):
    if len(argv) != 5:
        sys.stderr.write(__doc__)
        return 2
    tool, ico_path, icons, work = argv[1:]
    ico = pathlib.Path(ico_path).read_bytes()
    reserved, kind, count = struct.unpack_from("<HHH", ico, 0)
    expect((reserved, kind, count) == (0, 1, len(SIZES)), f"icon header {reserved, kind, count}")
    arguments = []
    for k, size in enumerate(SIZES[:count]):
        w, h, colours, _, planes, bits, length, offset = struct.unpack_from("<BBBBHHII", ico,
                                                                             6 + 16 * k)
        side = size % 256
        expect((w, h, colours, planes, bits) == (side, side, 0, 1, 32),
               f"{size}: entry {w, h, colours, planes, bits}")
        png = pathlib.Path(icons) / f"{size}x{size}" / "tervano.png"
        arguments.append(f"{size}:{30000 + size}:{png}")
        image = ico[offset:offset + length]
        if size == 256:
            expect(image == png.read_bytes(), f"{size}: the PNG file itself")
        else:
            _, _, rows = read_png(png)
            check_bitmap(size, image, rows)

    again = pathlib.Path(work) / "again.ico"
    pieces = pathlib.Path(work) / "pieces"
    subprocess.run([sys.executable, tool, str(again), str(pieces), *arguments], check=True)
    expect(again.read_bytes() == ico, "made again, the same bytes")

    for fault in faults:
        print(f"FAIL: {fault}", file=sys.stderr)
    if not faults:
        print(f"{ico_path}: the drawings at {', '.join(map(str, SIZES))} pixels")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
