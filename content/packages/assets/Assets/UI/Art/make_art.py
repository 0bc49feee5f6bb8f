#!/usr/bin/env python3
"""Writes the placeholder UI art beside this script: the launch background and the frames of the main page
and the top bar. Plain PNGs from the standard library, so the files can be made again on any machine."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def png(name, w, h, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(len(a)))


def launch_bg(x, y):
    # Dusk over a row of lit windows: rows count from the top.
    sky = mix((242, 184, 128, 255), (107, 78, 113, 255), y / 479)
    if y > 300 and 30 <= x < 240:
        if (x - 30) % 30 in range(8, 22) and (y - 300) % 36 in range(8, 24):
            return (255, 214, 120, 255)
        return (58, 44, 66, 255)
    return sky


def main_frame(x, y):
    # A 16 px border with a 4 px light inner edge around a clear middle (drawn sliced).
    d = min(x, y, 63 - x, 63 - y)
    if d < 12:
        return (59, 91, 122, 255)
    if d < 16:
        return (156, 190, 214, 255)
    return (0, 0, 0, 0)


def top_bar(x, y):
    # A solid band with a light line along its bottom edge (drawn sliced).
    return (158, 208, 201, 255) if y >= 24 else (47, 111, 115, 255)


if __name__ == "__main__":
    png("ui_launch_bg.png", 270, 480, launch_bg)
    png("ui_main_frame.png", 64, 64, main_frame)
    png("ui_topbar_frame.png", 32, 32, top_bar)
