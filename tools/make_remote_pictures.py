#!/usr/bin/env python3
"""Writes the pictures of the sample remote documents (content/remote/Quorvale/pictures/): the menu
advert banner and the more-games tiles, as plain PNG files drawn from simple shapes, so that the
bundled configuration has real pictures to download and decode. Run it again after changing a look;
the output is the same on every run.

Usage: tools/make_remote_pictures.py [OUTPUT_DIR]
"""
import math
import os
import struct
import sys
import zlib


def png(width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(
        b"IEND", b"")


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def banner(top, bottom, accent, width=640, height=320):
    """A sky gradient, a road with a vanishing stripe and a sun disc."""
    def pixel(x, y):
        t = y / (height - 1)
        c = mix(top, bottom, t)
        horizon = height * 0.58
        if y > horizon:
            depth = (y - horizon) / (height - horizon)
            half = 30 + depth * width * 0.45
            if abs(x - width / 2) < half:
                c = mix((40, 40, 48), (70, 70, 80), depth)
                if abs(x - width / 2) < 2 + depth * 8 and int(depth * 14) % 2 == 0:
                    c = (235, 235, 220)
        sun = math.hypot(x - width * 0.72, y - height * 0.33)
        if sun < height * 0.16:
            c = accent
        return (*c, 255)
    return png(width, height, pixel)


def tile(back, ring, size=256):
    """A rounded square with a ring and a stripe: a game's icon."""
    def pixel(x, y):
        r = size * 0.18
        cx = min(max(x, r), size - 1 - r)
        cy = min(max(y, r), size - 1 - r)
        if math.hypot(x - cx, y - cy) > r:
            return (0, 0, 0, 0)
        d = math.hypot(x - size / 2, y - size / 2)
        c = mix(back, (20, 20, 26), y / size * 0.5)
        if size * 0.26 < d < size * 0.34:
            c = ring
        if abs((x - y) - size * 0.1) < size * 0.05:
            c = mix(c, (255, 255, 255), 0.35)
        return (*c, 255)
    return png(size, size, pixel)


PICTURES = {
    "menu_ad_nitro_city.png": lambda: banner((28, 40, 92), (236, 120, 60), (255, 214, 90)),
    "menu_ad_common.png": lambda: banner((16, 70, 60), (150, 210, 160), (250, 250, 210)),
    "tile_drift_kings.png": lambda: tile((200, 40, 40), (255, 210, 80)),
    "tile_night_rally.png": lambda: tile((30, 60, 160), (120, 220, 255)),
    "tile_truck_jam.png": lambda: tile((40, 140, 70), (240, 240, 240)),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "remote", "Quorvale", "pictures")
    os.makedirs(out, exist_ok=True)
    for name, make in PICTURES.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(make())
        print(os.path.join(out, name))


if __name__ == "__main__":
    main()
