#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the program's full Windows icon from the desktop's PNG drawings.

    python3 png2ico.py OUT.ico PIECES_DIR SIZE:ID:PNG...

Writes OUT.ico with one image per SIZE, in the order given, and beside it in
PIECES_DIR what the resource script takes in: each image as
image-SIZE.bin, to be resource ID of type 3, and group.bin, the group icon
directory that names them by those ids.  Images up to 128 pixels are 32-bit
bitmaps with alpha (and the AND mask older systems draw with); larger ones
are the PNG file itself, as Windows stores its 256-pixel icons.

Standard library only, and nothing in the output depends on the time or the
machine: the same drawings give the same bytes.
"""

import pathlib
import struct
import sys
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
# From this size on the image is stored as PNG.
PNG_FROM = 256


def read_png(path):
    """Returns (width, height, rows of RGBA bytes) of an 8-bit RGBA PNG."""
    data = pathlib.Path(path).read_bytes()
    if not data.startswith(PNG_SIGNATURE):
        raise ValueError(f"{path}: not a PNG file")
    at = len(PNG_SIGNATURE)
    header = None
    idat = b""
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError(f"{path}: no IHDR")
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        raise ValueError(f"{path}: need 8-bit RGBA without interlacing")
    raw = zlib.decompress(idat)
    stride = width * 4
    rows = []
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            up_left = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                best = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
                line[i] = (line[i] + best) & 0xFF
            elif kind != 0:
                raise ValueError(f"{path}: unknown filter {kind}")
        rows.append(bytes(line))
        previous = line
    return width, height, rows


def dib(width, height, rows):
    """A 32-bit icon bitmap: header, BGRA pixels and AND mask, bottom row first."""
    mask_stride = ((width + 31) // 32) * 4
    pixels = bytearray()
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x in range(width):
            r, g, b, a = row[4 * x:4 * x + 4]
            pixels += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0,
                         len(pixels) + len(mask), 0, 0, 0, 0)
    return header + bytes(pixels) + bytes(mask)


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    out = pathlib.Path(argv[1])
    pieces = pathlib.Path(argv[2])
    images = []
    for entry_text in argv[3:]:
        size, ident, png = entry_text.split(":", 2)
        size, ident = int(size), int(ident)
        width, height, rows = read_png(png)
        if (width, height) != (size, size):
            raise ValueError(f"{png}: {width}x{height}, not {size}x{size}")
        data = pathlib.Path(png).read_bytes() if size >= PNG_FROM else dib(width, height, rows)
        images.append((size, ident, data))

    # One directory entry: width and height (0 for 256), no palette, one
    # plane, 32 bits per pixel, the image's length.
    def entry(size, data):
        side = 0 if size >= 256 else size
        return struct.pack("<BBBBHHI", side, side, 0, 0, 1, 32, len(data))

    count = len(images)
    offset = 6 + 16 * count
    ico = bytearray(struct.pack("<HHH", 0, 1, count))
    group = bytearray(struct.pack("<HHH", 0, 1, count))
    for size, ident, data in images:
        ico += entry(size, data) + struct.pack("<I", offset)
        group += entry(size, data) + struct.pack("<H", ident)
        offset += len(data)
    for _, _, data in images:
        ico += data

    pieces.mkdir(parents=True, exist_ok=True)
    for size, _, data in images:
        (pieces / f"image-{size}.bin").write_bytes(data)
    (pieces / "group.bin").write_bytes(bytes(group))
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_bytes(bytes(ico))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
