#!/usr/bin/env python3
"""Draws the web app's icons: a ring of six atoms joined by bonds, as the app
draws its ball-and-stick models, on the app's blue. Plain Python (zlib only).
web/icon-192.png and web/icon-512.png (purpose "any") fill the square;
web/icon-maskable-192.png and -512.png keep the drawing well inside the
central circle of 80 % of the width, the part that launchers cutting icons to
a circle, a squircle or a rounded square always keep."""
import math
import pathlib
import struct
import zlib

BACKGROUND = (0x17, 0x21, 0x36)
BOND = (0xA8, 0xDA, 0xDC)
ATOMS = [(0xF1, 0xFA, 0xEE), (0xE6, 0x39, 0x46)]


def coverage(distance, half_width):
    """Anti-aliased coverage of a stroke of half_width at a signed distance (pixels)."""
    return max(0.0, min(1.0, half_width - abs(distance) + 0.5))


def segment_distance(u, v, a, b):
    ax, ay = a
    bx, by = b
    t = max(0.0, min(1.0, ((u - ax) * (bx - ax) + (v - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)))
    return math.hypot(u - ax - t * (bx - ax), v - ay - t * (by - ay))


# The ring's corners lie on a circle of this fraction of the icon's width.
ANY_SCALE = 0.33        # the ring and its atoms 82 % of the icon across
MASKABLE_SCALE = 0.26   # 65 % across: inside the 80 % safe circle with room to spare


def pixel(x, y, size, ring):
    # Centred units: the ring's corners lie on a circle of radius 1.
    scale = size * ring
    u, v = (x + 0.5 - size / 2) / scale, (y + 0.5 - size / 2) / scale
    corners = [(math.cos(math.pi / 6 + k * math.pi / 3), math.sin(math.pi / 6 + k * math.pi / 3)) for k in range(6)]
    color = list(BACKGROUND)

    def paint(rgb, c):
        nonlocal color
        color = [round(cc + (n - cc) * c) for cc, n in zip(color, rgb)]

    for k in range(6):
        d = segment_distance(u, v, corners[k], corners[(k + 1) % 6])
        paint(BOND, coverage(d * scale, size * 0.03))
    for k, (cx, cy) in enumerate(corners):
        d = (math.hypot(u - cx, v - cy) - 0.24) * scale
        paint(ATOMS[k % 2], max(0.0, min(1.0, 0.5 - d)))
    return bytes(color)


def png(size, ring):
    rows = b"".join(b"\0" + b"".join(pixel(x, y, size, ring) for x in range(size)) for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    web = pathlib.Path(__file__).resolve().parent.parent / "web"
    for size in (192, 512):
        (web / f"icon-{size}.png").write_bytes(png(size, ANY_SCALE))
        (web / f"icon-maskable-{size}.png").write_bytes(png(size, MASKABLE_SCALE))
