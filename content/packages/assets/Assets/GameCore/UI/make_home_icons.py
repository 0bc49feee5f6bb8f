#!/usr/bin/env python3
"""Writes HomeIcons.png and .json, the home's sample sprites (cars, brands, zones, parking spots, the
dealership's quality marks), lists each sprite under the address the game asks for in the "core" bundle, and
points the home's settings at the quality sprites. Standard library only; rerun after the tables change."""
import json
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "..", "..", ".."))
TABLES = os.path.join(ROOT, "tables")
PACKAGES = os.path.join(ROOT, "packages", "packages.json")
PATH = "Assets/GameCore/UI/HomeIcons.json"
CLAIM = "Assets/Diduzodiz/UI/Sprites/Addressable/Common/"
SIZE = 64
PER_ROW = 8


def load(name):
    with open(os.path.join(TABLES, name), encoding="utf-8") as f:
        return json.loads("\n".join(l for l in f.read().split("\n") if not l.lstrip().startswith("//")))


def sprites():
    """(address, colour) of every sprite, in sheet order: the cars and their brands, the zones' and the parking
    spots' pictures of every level, and the dealership's quality icons and backgrounds."""
    out = []
    for i, c in enumerate(load("TbHomeCarData.json")):
        out.append((c["IconPath"], (200 - 40 * i, 80 + 50 * i, 90 + 30 * i)))
        out.append((c["BrandPath"], (120 + 40 * i, 120, 200 - 30 * i)))
    for i, z in enumerate(load("TbHomeDevZone.json")):
        out.append((z["IconPath"], (110 + 40 * i, 170, 120)))
    for i, z in enumerate(load("TbHomeDevZoneUpgrade.json")):
        for j, lv in enumerate(z["LevelData"]):
            out.append((lv["IconPath"], (100 + 40 * i, 150 + 25 * j, 110 + 20 * j)))
    for t in load("TbHomeFacilityTypeData.json"):
        for j, lv in enumerate(t["LevelData"]):
            out.append((lv["IconPath"], (90, 140 + 30 * j, 200)))
    for i, q in enumerate(QUALITIES):
        out.append(("home/quality_icon_" + q, QUALITY_COLOURS[i]))
        out.append(("home/quality_bg_" + q, tuple(c // 2 + 40 for c in QUALITY_COLOURS[i])))
    return out


QUALITIES = ["General", "Rate", "Luxury", "Treasure"]
QUALITY_COLOURS = [(150, 150, 150), (70, 130, 220), (160, 90, 210), (235, 160, 40)]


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

    with open(os.path.join(HERE, "HomeIcons.png"), "wb") as f:
        f.write(png(width, height, pixel))
    sheet, aliases = [], {}
    for i, (address, _) in enumerate(items):
        local = 21300000 + 2 * i
        x, y = (i % PER_ROW) * SIZE, (i // PER_ROW) * SIZE
        sheet.append({"local": local, "name": address.rsplit("/", 1)[-1].rsplit(".", 1)[0],
                      "rect": [x, y, SIZE, SIZE], "pivot": [0.5, 0.5], "border": [0, 0, 0, 0], "pixelsPerUnit": 100})
        aliases[str(local)] = [address]
    texture = {"format": "engine.texture/1", "guid": "9e4b2c71-3a58-4d06-b1f7-6c2e8a0d4b93", "width": width,
               "height": height, "pixels": {"$file": "HomeIcons.png"}, "sprites": sheet}
    with open(os.path.join(HERE, "HomeIcons.json"), "w", encoding="utf-8") as f:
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
    config = {"format": "engine.settings/1", "type": "HomeConfig", "fields": {
        "HomeCarQualityIcon": [[q, {"$asset": "home/quality_icon_" + q}] for q in QUALITIES],
        "HomeCarQualityBg": [[q, {"$asset": "home/quality_bg_" + q}] for q in QUALITIES]}}
    with open(os.path.join(ROOT, "settings", "HomeConfig.json"), "w", encoding="utf-8") as f:
        json.dump(config, f, ensure_ascii=False, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
