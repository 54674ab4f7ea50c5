#!/usr/bin/python3
"""Checks screenshots of the end-to-end tests; python3's zlib and struct only.

  png_probe.py size FILE                       -> "W H"
  png_probe.py pixel FILE X Y                  -> "R G B"
  png_probe.py differs FILE X0 Y0 X1 Y1 R G B  -> share of pixels in the box unlike colour (R, G, B)
  png_probe.py near FILE X0 Y0 X1 Y1 R G B     -> share of pixels in the box like colour (R, G, B)
  png_probe.py changed A B X0 Y0 X1 Y1         -> share of pixels in the box that differ between A and B

Coordinates are image pixels, origin top-left; boxes include X0, Y0 and
exclude X1, Y1. Colours are alike when no channel differs by more than 24.
"""
import struct
import sys
import zlib

TOLERANCE = 24


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f"{path}: only 8-bit RGB or RGBA, not interlaced")
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * bpp
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, previous))
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = previous[i]
                c = previous[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return width, height, bpp, rows


def box_pixels(image, x0, y0, x1, y1):
    width, height, bpp, rows = image
    for y in range(max(0, y0), min(height, y1)):
        row = rows[y]
        for x in range(max(0, x0), min(width, x1)):
            yield tuple(row[x * bpp:x * bpp + 3])


def alike(a, b):
    return all(abs(p - q) <= TOLERANCE for p, q in zip(a, b))


def share(flags):
    flags = list(flags)
    return sum(flags) / len(flags) if flags else 0.0


def main(args):
    command, path = args[0], args[1]
    numbers = [int(v) for v in args[2:]] if command != "changed" else [int(v) for v in args[3:]]
    if command == "size":
        width, height, _, _ = read_png(path)
        print(width, height)
    elif command == "pixel":
        print(*next(box_pixels(read_png(path), numbers[0], numbers[1], numbers[0] + 1, numbers[1] + 1)))
    elif command in ("differs", "near"):
        colour = tuple(numbers[4:7])
        like = (alike(p, colour) for p in box_pixels(read_png(path), *numbers[:4]))
        print(f"{share(not l for l in like) if command == 'differs' else share(like):.4f}")
    elif command == "changed":
        a, b = read_png(path), read_png(args[2])
        pairs = zip(box_pixels(a, *numbers), box_pixels(b, *numbers))
        print(f"{share(not alike(p, q) for p, q in pairs):.4f}")
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main(sys.argv[1:])
