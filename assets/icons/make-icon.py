#!/usr/bin/env python3
"""Draws the game's 256x256 desktop icon, skyramp.png: a sky, a stunt ramp and a car in the air.

Plain Python, no libraries: run it again after changing the picture.
"""
import math
import struct
import zlib

SIZE = 256


def inside_polygon(x, y, points):
    hit = False
    for i in range(len(points)):
        (x1, y1), (x2, y2) = points[i], points[(i + 1) % len(points)]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def rotate(points, cx, cy, degrees):
    a = math.radians(degrees)
    return [(cx + (px - cx) * math.cos(a) - (py - cy) * math.sin(a),
             cy + (px - cx) * math.sin(a) + (py - cy) * math.cos(a)) for px, py in points]


RAMP = [(20, 236), (150, 236), (150, 150)]
CAR_BODY = rotate([(150, 96), (222, 96), (222, 120), (150, 120)], 186, 108, -18)
CAR_ROOF = rotate([(166, 80), (206, 80), (214, 96), (160, 96)], 186, 108, -18)
WHEELS = [rotate([(164, 122)], 186, 108, -18)[0], rotate([(208, 122)], 186, 108, -18)[0]]


def colour(x, y):
    # Rounded square: transparent outside.
    r = 40
    cx, cy = min(max(x, r), SIZE - 1 - r), min(max(y, r), SIZE - 1 - r)
    if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
        return (0, 0, 0, 0)
    for wx, wy in WHEELS:
        d = math.hypot(x - wx, y - wy)
        if d < 7:
            return (200, 200, 200, 255)
        if d < 13:
            return (25, 25, 30, 255)
    if inside_polygon(x, y, CAR_ROOF):
        return (140, 200, 240, 255)
    if inside_polygon(x, y, CAR_BODY):
        return (220, 40, 50, 255)
    if inside_polygon(x, y, RAMP):
        stripe = int((x + y) / 14) % 2
        return (250, 160, 20, 255) if stripe else (240, 240, 240, 255)
    if y > 236:
        return (60, 70, 90, 255)
    t = y / SIZE
    return (int(40 + 90 * t), int(110 + 90 * t), int(220 + 30 * t), 255)


def png(width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    import os
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "skyramp.png")
    with open(out, "wb") as f:
        f.write(png(SIZE, SIZE, colour))
