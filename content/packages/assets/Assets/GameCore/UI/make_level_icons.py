#!/usr/bin/python3
"""Draws LevelIcons.png, the zone and facility icons of every level after the first (their zone pages, build
pages and upgrade pages ask for them), in the icon sheets' shared style, and lists each sprite under the address
the game asks for in the "core" bundle. The first level's icons are OperateIcons' (make_operate_icons.py).
Needs Pillow (Debian python3-pil); the PNG is committed. Rerun after the tables gain a level, zone or facility."""
import json
import os

from PIL import Image, ImageDraw

import make_icons as style  # the shared drawing helpers: the same pictograms as every other sheet

PATH = "Assets/GameCore/UI/LevelIcons.json"
GUID = "8d41c2e7-3b9a-4f05-a6d2-71e0c94b5f13"
FIRST_LEVEL = 101
SIZE = style.SIZE
PER_ROW = 16


def addresses():
    """(sprite name, address) of every icon the later levels' pages name and the first level's sheet lacks."""
    levels = {r["Id"]: r["IconPathPrefix"] for r in style.load("TbSimLevel.json") if r["Id"] != FIRST_LEVEL}
    zones = [z for z in style.load("TbDevZone.json") if z["Level"] in levels]
    out = []
    for z in zones:
        prefix = levels[z["Level"]]
        out += [(z["IconPath"], prefix + z["IconPath"]), (z["TitleIconPath"], prefix + z["TitleIconPath"])]
    first = {z["Id"] for z in style.load("TbDevZone.json") if z["Level"] == FIRST_LEVEL}
    facilities = style.load("TbFacility.json")
    ids = {z["Id"] for z in zones}
    shown_before = {f["Type"] for f in facilities if f["DevZone"] in first}
    types = {f["Type"] for f in facilities if f["DevZone"] in ids} - shown_before
    facility_prefix = style.load("TbFacilityTypeDataConfig.json")["IconPathPrefix"]
    for t in style.load("TbFacilityTypeData.json"):
        if t["FacilityType"] in types:
            out += [(l["IconPath"], facility_prefix + l["IconPath"]) for l in t["LevelData"]]
    # The build page's picture of each zone (after the rest, so earlier sprites keep their ids).
    out += [(z["ThumbnailPath"], levels[z["Level"]] + z["ThumbnailPath"]) for z in zones]
    return list(dict.fromkeys(out))


def main():
    names = addresses()
    rows = (len(names) + PER_ROW - 1) // PER_ROW
    w, h = SIZE * PER_ROW, SIZE * rows
    im = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    sprites, aliases = [], {}
    for i, (name, address) in enumerate(names):
        local = 21300000 + 2 * i
        x, y = (i % PER_ROW) * SIZE, (rows - 1 - i // PER_ROW) * SIZE
        sprites.append({"local": local, "name": name, "rect": [x, y, SIZE, SIZE], "pivot": [0.5, 0.5],
                        "border": [0, 0, 0, 0], "pixelsPerUnit": 100})
        aliases[str(local)] = [address]
        # Sprite rects count from the bottom edge; the image's rows from the top.
        top = h - y - SIZE
        style.draw_sprite(d, name, (x, top, x + SIZE, top + SIZE))
    style.publish_sheet("LevelIcons", GUID, im, sprites, PATH, aliases)
    print(f"level icons: {len(names)} sprites")


if __name__ == "__main__":
    main()
