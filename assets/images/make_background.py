#!/usr/bin/env python3
"""Writes background/new_bg_1.png: our own dark backdrop (two soft violet glows on a
vertical gradient). Pure Python so it needs nothing beyond the standard library."""
import math, pathlib, struct, zlib

W, H = 1280, 720
top, bottom = (0x24, 0x0D, 0x23), (0x10, 0x16, 0x2F)
glows = [((0.18, 0.25), 0.55, (0x8F, 0x36, 0xD8), 0.35), ((0.85, 0.8), 0.5, (0xCA, 0x41, 0xE2), 0.22)]

rows = bytearray()
for y in range(H):
    rows.append(0)
    t = y / (H - 1)
    base = [top[i] + (bottom[i] - top[i]) * t for i in range(3)]
    for x in range(W):
        c = list(base)
        for (gx, gy), radius, colour, strength in glows:
            d = math.hypot(x / W - gx, (y / H - gy) * H / W) / radius
            k = strength * max(0.0, 1 - d) ** 2
            c = [c[i] + (colour[i] - c[i]) * k for i in range(3)]
        rows += bytes(int(v + 0.5) for v in c)

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
out = pathlib.Path(__file__).resolve().parent / "background" / "new_bg_1.png"
out.write_bytes(png)
