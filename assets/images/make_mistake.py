#!/usr/bin/python3
"""Draws illustrations/mistake.png, the picture of the refused sign-in: a red disc with a
white exclamation mark on a pale halo, with two small sparks. Our own drawing; needs only
the standard library. Drawn at twice its 135 px box for sharp high-density screens."""
import math, pathlib, struct, zlib

SIZE, SAMPLES = 270, 4
HALO, DISC, MARK = (255, 228, 229), (229, 72, 77), (255, 255, 255)
SPARK = (255, 176, 179)

def capsule(x, y, ax, ay, bx, by, radius):
    """Inside the rounded segment from (ax, ay) to (bx, by)."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy) <= radius

def colour_at(x, y):
    """The colour of one sample point (in units of the picture's width), or None."""
    r = math.hypot(x - 0.5, y - 0.5)
    if capsule(x, y, 0.5, 0.33, 0.5, 0.55, 0.045) or math.hypot(x - 0.5, y - 0.67) <= 0.05:
        if r <= 0.33:
            return MARK
    if r <= 0.33:
        return DISC
    for cx, cy, arm in ((0.86, 0.2, 0.05), (0.13, 0.8, 0.035)):
        if capsule(x, y, cx - arm, cy, cx + arm, cy, 0.012) or \
           capsule(x, y, cx, cy - arm, cx, cy + arm, 0.012):
            return SPARK
    if r <= 0.44:
        return HALO
    return None

def pixel(px, py):
    """Average of the samples in one pixel, as straight RGBA."""
    total, rgb = 0, [0, 0, 0]
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            c = colour_at((px + (sx + 0.5) / SAMPLES) / SIZE, (py + (sy + 0.5) / SAMPLES) / SIZE)
            if c:
                total += 1
                rgb = [a + b for a, b in zip(rgb, c)]
    if not total:
        return b"\0\0\0\0"
    return bytes([round(v / total) for v in rgb] + [round(255 * total / SAMPLES ** 2)])

def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + \
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + row for row in rows)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")

rows = [b"".join(pixel(x, y) for x in range(SIZE)) for y in range(SIZE)]
out = pathlib.Path(__file__).resolve().parent / "illustrations" / "mistake.png"
out.write_bytes(png(SIZE, SIZE, rows))
