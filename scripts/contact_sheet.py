#!/usr/bin/env python3
"""Writes one contact sheet PNG of page shots: a small thumbnail of each PNG in a folder with its page name under
it, in name order. Standard library only (the names are drawn with a small bitmap font kept here).
Usage: contact_sheet.py SHOTS_DIR OUT.png"""
import os
import struct
import sys
import zlib

THUMB_W, THUMB_H, LABEL_H, PER_ROW, GAP = 108, 192, 16, 10, 6
BACK, INK = (40, 42, 50), (235, 235, 240)

# Glyph: (advance, 13 rows of 3 hex digits, bit x set where the pixel at column x is drawn).
FONT = {
    'A': (8, "00000000001801c01402402607e042041000000"),
    'B': (8, "00000000003e02202203e06204206203e000000"),
    'C': (8, "00000000003c04600200200200204603c000000"),
    'D': (9, "00000000003e0620c20820820c206203e000000"),
    'E': (7, "00000000003e00200203e00200200203e000000"),
    'F': (7, "00000000003e00200201e002002002002000000"),
    'G': (9, "00000000007c0460020020e20c20c607c000000"),
    'H': (9, "00000000004204204207e042042042042000000"),
    'I': (4, "000000000002002002002002002002002000000"),
    'J': (4, "000000000002002002002002002002002002001"),
    'K': (8, "00000000006203201a00e00e01a032062000000"),
    'L': (7, "00000000000200200200200200200203e000000"),
    'M': (10, "0000000000860c60ca0aa0b20b2082082000000"),
    'N': (9, "00000000004604604a04a052072062062000000"),
    'O': (9, "00000000003c0460c208208208204603c000000"),
    'P': (7, "00000000001e02202202201e002002002000000"),
    'Q': (9, "00000000003c0460c208208208204603c060000"),
    'R': (8, "00000000001e02202202201e022062042000000"),
    'S': (7, "00000000001c02200200e03002002201c000000"),
    'T': (7, "00000000007f008008008008008008008000000"),
    'U': (9, "00000000004204204204204204206603c000000"),
    'V': (8, "00000000004104206202602401401c018000000"),
    'W': (11, "00000000022323225235215614c18c18c000000"),
    'X': (8, "00000000006202401c018018034026042000000"),
    'Y': (7, "00000000002302201400c008008008008000000"),
    'Z': (8, "00000000007e02003001800800400207f000000"),
    'a': (7, "00000000000000001e03003e02203203e000000"),
    'b': (7, "00000000200200201e02602202202601e000000"),
    'c': (7, "00000000000000001c00200200200201c000000"),
    'd': (7, "00000002002002003c03202202203203c000000"),
    'e': (7, "00000000000000001c02203e00200203c000000"),
    'f': (4, "00000000c00200200f002002002002002000000"),
    'g': (7, "00000000000000003c03202202203203c03001e"),
    'h': (7, "00000000200200201e026022022022022000000"),
    'i': (4, "000000000002000002002002002002002000000"),
    'j': (4, "000000000002000002002002002002002002003"),
    'k': (7, "00000000200200203201a00600e01a032000000"),
    'l': (4, "000000002002002002002002002002002000000"),
    'm': (11, "0000000000000001de326222222222222000000"),
    'n': (7, "00000000000000001e026022022022022000000"),
    'o': (7, "00000000000000001c03202202203201c000000"),
    'p': (7, "00000000000000001e02602202202601e002002"),
    'q': (7, "00000000000000003c03202202203203c020020"),
    'r': (5, "00000000000000001e006002002002002000000"),
    's': (6, "00000000000000001e00200601c01001e000000"),
    't': (5, "00000000000200200f00200200200200e000000"),
    'u': (7, "00000000000000002202202202203203c000000"),
    'v': (7, "00000000000000002302201201401c00c000000"),
    'w': (10, "0000000000000000920ba0aa0aa06c044000000"),
    'x': (7, "00000000000000003201400c00c016022000000"),
    'y': (7, "00000000000000002303201201400c008004006"),
    'z': (6, "00000000000000001e01000800400201f000000"),
    '0': (8, "00000000001c03602202202202203601c000000"),
    '1': (8, "00000000000e00800800800800800803e000000"),
    '2': (8, "00000000001c03202003001800c00603e000000"),
    '3': (8, "00000000001c03203001c03002003201e000000"),
    '4': (8, "00000000001801801401201203f010010000000"),
    '5': (8, "00000000003e00200201e03002003001e000000"),
    '6': (8, "00000000003c00600201e02602202601c000000"),
    '7': (8, "00000000003e030010010018008008004000000"),
    '8': (8, "00000000001c02202201c02202202201c000000"),
    '9': (8, "00000000001c03202203203c02003001e000000"),
    '_': (6, "000000000000000000000000000000000000000"),
    '-': (4, "00000000000000000000000f000000000000000"),
    '.': (4, "000000000000000000000000000000002000000"),
}


def read_png(path):
    """The PNG's width, height and rows of (r, g, b) triples: 8-bit greyscale, RGB or RGBA, not interlaced."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (0, 2, 6):
                raise ValueError("%s: unsupported PNG" % path)
            channels = {0: 1, 2: 3, 6: 4}[colour]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride = zlib.decompress(idat), width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    pick = (lambda l, x: (l[x], l[x], l[x])) if channels == 1 else (lambda l, x: (l[x * channels], l[x * channels + 1],
                                                                              l[x * channels + 2]))
    return width, height, rows, pick


def write_png(path, width, height, pixels):
    raw = b"".join(b"\0" + bytes(pixels[y * width * 3:(y + 1) * width * 3]) for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main(shots, out):
    names = sorted(n for n in os.listdir(shots) if n.endswith(".png"))
    rows = (len(names) + PER_ROW - 1) // PER_ROW
    cell_w, cell_h = THUMB_W + GAP, THUMB_H + LABEL_H + GAP
    W, H = PER_ROW * cell_w + GAP, rows * cell_h + GAP
    sheet = bytearray(bytes(BACK) * (W * H))

    def put(x, y, c):
        if 0 <= x < W and 0 <= y < H:
            sheet[(y * W + x) * 3:(y * W + x) * 3 + 3] = bytes(c)

    for i, name in enumerate(names):
        ox, oy = GAP + (i % PER_ROW) * cell_w, GAP + (i // PER_ROW) * cell_h
        w, h, img, pick = read_png(os.path.join(shots, name))
        for ty in range(THUMB_H):
            line = img[min(h - 1, ty * h // THUMB_H)]
            for tx in range(THUMB_W):
                put(ox + tx, oy + ty, pick(line, min(w - 1, tx * w // THUMB_W)))
        # The name, shortened to the thumbnail's width.
        x, label = ox, name[:-4]
        for ch in label:
            adv, bits = FONT.get(ch, FONT["_"])
            if x + adv > ox + THUMB_W:
                break
            for r in range(13):
                v = int(bits[r * 3:r * 3 + 3], 16)
                for cx in range(adv):
                    if v >> cx & 1:
                        put(x + cx, oy + THUMB_H + 2 + r, INK)
            x += adv
    write_png(out, W, H, sheet)
    print("contact sheet: %d pages in %s" % (len(names), out))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
