#!/usr/bin/env python3
"""Writes WorldMapIcons.png and .json, the world map's sample sprites (the claim buttons' currency icons, the
levels' pictures, the investment buildings' icons, skins and map art), and lists each sprite under the address
the game asks for in the "core" bundle. Standard library only; rerun after the tables change."""
import json
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "..", "..", ".."))
TABLES = os.path.join(ROOT, "tables")
PACKAGES = os.path.join(ROOT, "packages", "packages.json")
PATH = "Assets/GameCore/UI/WorldMapIcons.json"
CLAIM = "Assets/Diduzodiz/UI/Sprites/Addressable/Common/"
SIZE = 64
PER_ROW = 8


def load(name):
    with open(os.path.join(TABLES, name), encoding="utf-8") as f:
        return json.loads("\n".join(l for l in f.read().split("\n") if not l.lstrip().startswith("//")))


def sprites():
    """(address, colour) of every sprite, in sheet order."""
    out = [(CLAIM + "5.png", (235, 110, 150)), (CLAIM + "现金大.png", (90, 180, 90)),
           (CLAIM + "等级大.png", (240, 190, 60))]
    out += [(l["IconImagePath"], (120, 150 + 20 * i, 200)) for i, l in enumerate(load("TbSimLevel.json"))]
    prefix = load("TbInvestmentBuildConfig.json")["IconPathPrefix"]
    for i, b in enumerate(load("TbInvestmentBuild.json")):
        base = (180 - 40 * i, 120 + 30 * i, 90 + 50 * i)
        out.append((prefix + b["BuildIconPath"], base))
        for s in b["UnlockInfo"]:
            tint = 30 * (s["SkinId"] - 1)
            out.append((prefix + s["SkinIconPath"], tuple(min(255, c + tint) for c in base)))
            out.append((prefix + s["SkinMapIconPath"], tuple(min(255, c + tint + 15) for c in base)))
    return out


def png(width, height, pixel):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw += bytes(pixel(x, y))

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xffffffff)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main():
    items = sprites()
    rows = (len(items) + PER_ROW - 1) // PER_ROW
    width, height = SIZE * PER_ROW, SIZE * rows

    def pixel(x, y):
        i = (y // SIZE) * PER_ROW + x // SIZE
        if i >= len(items):
            return (0, 0, 0, 0)
        lx, ly = x % SIZE, y % SIZE
        # A rounded tile with a dark rim, readable at any size.
        d = max(abs(lx - SIZE / 2 + 0.5), abs(ly - SIZE / 2 + 0.5))
        if d > SIZE / 2 - 3:
            return (0, 0, 0, 0)
        if d > SIZE / 2 - 7:
            return (40, 36, 48, 255)
        return items[i][1] + (255,)

    with open(os.path.join(HERE, "WorldMapIcons.png"), "wb") as f:
        f.write(png(width, height, pixel))
    sheet, aliases = [], {}
    for i, (address, _) in enumerate(items):
        local = 21300000 + 2 * i
        x, y = (i % PER_ROW) * SIZE, (i // PER_ROW) * SIZE
        sheet.append({"local": local, "name": address.rsplit("/", 1)[-1].rsplit(".", 1)[0],
                      "rect": [x, y, SIZE, SIZE], "pivot": [0.5, 0.5], "border": [0, 0, 0, 0], "pixelsPerUnit": 100})
        aliases[str(local)] = [address]
    texture = {"format": "engine.texture/1", "guid": "3c9a7e14-5b2d-4f80-a6c1-2e8d0b4f7a15", "width": width,
               "height": height, "pixels": {"$file": "WorldMapIcons.png"}, "sprites": sheet}
    with open(os.path.join(HERE, "WorldMapIcons.json"), "w", encoding="utf-8") as f:
        json.dump(texture, f, ensure_ascii=False, indent=2)
        f.write("\n")
    with open(PACKAGES, encoding="utf-8") as f:
        packages = json.load(f)
    core = next(b for b in packages["bundles"] if b["name"] == "core")
    core["assets"] = [a for a in core["assets"] if a["path"] != PATH]
    core["assets"].append({"path": PATH, "aliases": [], "localAliases": aliases})
    with open(PACKAGES, "w", encoding="utf-8") as f:
        json.dump(packages, f, ensure_ascii=False, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
