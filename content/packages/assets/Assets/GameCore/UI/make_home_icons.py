#!/usr/bin/python3
"""Writes HomeIcons.png and .json, the home's sample sprites (cars, brands, zones, parking spots, the
dealership's quality marks), lists each sprite under the address the game asks for in the "core" bundle, and
points the home's settings at the quality sprites. Draws with icon_art.py (Pillow); rerun after the tables
change."""
import os

import icon_art as art
from icon_art import load

PATH = "Assets/GameCore/UI/HomeIcons.json"
GUID = "9e4b2c71-3a58-4d06-b1f7-6c2e8a0d4b93"
PER_ROW = 8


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


def draw(d, address, colour, box):
    c = colour + (255,)
    stem = address.rsplit("/", 1)[-1]
    if "quality_bg_" in stem:
        return d.rounded_rectangle((box[0] + 1, box[1] + 1, box[2] - 1, box[3] - 1), 10, fill=c)
    if "quality_icon_" in stem:
        return art.star(d, box, c, art.INK)
    if address in CARS:
        return art.car(d, box, c)
    if address in BRANDS:
        art.tile(d, box, c, 28)
        return art.label(d, box, stem[:2].upper(), fill=art.WHITE)
    art.building(d, box, c, art.shade(colour, 0.6))


def main():
    items = sprites()
    im, d, cells = art.grid(len(items), PER_ROW)
    sheet, aliases = [], {}
    for i, ((address, colour), (corner, box)) in enumerate(zip(items, cells)):
        local = 21300000 + 2 * i
        sheet.append(art.sprite(local, address.rsplit("/", 1)[-1].rsplit(".", 1)[0], *corner))
        aliases[str(local)] = [address]
        draw(d, address, colour, box)
    art.publish_sheet("HomeIcons", GUID, im, sheet, PATH, aliases)
    config = {"format": "engine.settings/1", "type": "HomeConfig", "fields": {
        "HomeCarQualityIcon": [[q, {"$asset": "home/quality_icon_" + q}] for q in QUALITIES],
        "HomeCarQualityBg": [[q, {"$asset": "home/quality_bg_" + q}] for q in QUALITIES]}}
    art.dump(os.path.join(art.ROOT, "settings", "HomeConfig.json"), config)


CARS = {c["IconPath"] for c in load("TbHomeCarData.json")}
BRANDS = {c["BrandPath"] for c in load("TbHomeCarData.json")}

if __name__ == "__main__":
    main()
