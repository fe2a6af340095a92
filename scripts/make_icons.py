#!/usr/bin/env python3
"""Draws the cross-promotion icons served under server/advertisement_settings/icons/.

Each icon is a 96x96 RGBA PNG: a rounded tile in the promoted game's colour with a simple
emblem (a ramp, a wheel, a flag). Run it again after changing a colour; the output is stable.
"""
import math
import struct
import sys
import zlib
from pathlib import Path

SIZE = 96


def png(path, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    rows = b"".join(b"\x00" + bytes(row) for row in pixels)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    path.write_bytes(data)


def tile(colour, emblem):
    pixels = []
    radius = 18
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            # Rounded-square mask.
            cx = min(max(x, radius), SIZE - 1 - radius)
            cy = min(max(y, radius), SIZE - 1 - radius)
            inside = (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
            if not inside:
                row += [0, 0, 0, 0]
                continue
            shade = 1.0 - 0.35 * y / SIZE
            r, g, b = (int(c * shade) for c in colour)
            if emblem(x, y):
                r, g, b = 250, 250, 245
            row += [r, g, b, 255]
        pixels.append(row)
    return pixels


def ramp(x, y):
    return 20 <= x <= 76 and y >= 76 - (x - 20) * 0.7 and y <= 78


def wheel(x, y):
    d = math.hypot(x - 48, y - 48)
    spoke = abs(x - 48) < 3 or abs(y - 48) < 3
    return 24 <= d <= 32 or (d < 24 and spoke) or d < 6


def flag(x, y):
    pole = 26 <= x <= 30 and 18 <= y <= 80
    cloth = 30 < x <= 72 and 18 <= y <= 48 and ((x // 7) + (y // 7)) % 2 == 0
    return pole or cloth


ICONS = {
    "ramp_rush.png": ((230, 96, 32), ramp),
    "monster_wheels.png": ((40, 120, 200), wheel),
    "rally_flag.png": ((36, 150, 80), flag),
}


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "server" / "advertisement_settings" / "icons"
    out.mkdir(parents=True, exist_ok=True)
    for name, (colour, emblem) in ICONS.items():
        png(out / name, tile(colour, emblem))
        print(out / name)


if __name__ == "__main__":
    main()
