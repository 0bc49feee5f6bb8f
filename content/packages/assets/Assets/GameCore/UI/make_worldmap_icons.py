#!/usr/bin/python3
"""Writes WorldMapIcons.png and .json, the world map's sample sprites (the claim buttons' currency icons, the
levels' pictures, the investment buildings' icons, skins and map art), and lists each sprite under the address
the game asks for in the "core" bundle. Draws with icon_art.py (Pillow); rerun after the tables change."""
import os

import icon_art as art
from icon_art import load

PATH = "Assets/GameCore/UI/WorldMapIcons.json"
CLAIM = "Assets/Diduzodiz/UI/Sprites/Addressable/Common/"
GUID = "3c9a7e14-5b2d-4f80-a6c1-2e8d0b4f7a15"
PER_ROW = 8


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


def draw(d, address, colour, box):
    stem = os.path.basename(address)
    if stem == "5.png":
        return art.heart(d, box)
    if stem.startswith("现金"):
        return art.coin(d, box)
    if stem.startswith("等级"):
        return art.star(d, box)
    art.building(d, box, colour + (255,), art.shade(colour, 0.6))


def main():
    items = sprites()
    im, d, cells = art.grid(len(items), PER_ROW)
    sheet, aliases = [], {}
    for i, ((address, colour), (corner, box)) in enumerate(zip(items, cells)):
        local = 21300000 + 2 * i
        sheet.append(art.sprite(local, address.rsplit("/", 1)[-1].rsplit(".", 1)[0], *corner))
        aliases[str(local)] = [address]
        draw(d, address, colour, box)
    art.publish_sheet("WorldMapIcons", GUID, im, sheet, PATH, aliases)


if __name__ == "__main__":
    main()
