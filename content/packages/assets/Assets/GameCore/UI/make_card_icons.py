#!/usr/bin/python3
"""Draws the card album's sample sprites into CardAlbumIcons: the cards, the sub-theme icons, the theme's banner,
the packs, each quality band's star, frame and background, and the sub-theme title and pack cell backgrounds, at
the addresses the album's tables and pages name. Needs Pillow (Debian python3-pil); the PNG is committed. Rerun
after an album row names a new picture."""
import json
import os

from PIL import ImageDraw

import icon_art as icons

PATH = "Assets/GameCore/UI/CardAlbumIcons.json"
GUID = "5d9c2e71-8a4b-4c36-b0f2-7e1a9d3c6b58"
SPRITES = "Assets/Diduzodiz/UI/Sprites/Addressable/CardCollection/"
BLUE, PURPLE, GOLD = (110, 170, 240, 255), (180, 120, 235, 255), (245, 200, 80, 255)


def main():
    with open(os.path.join(icons.ROOT, "tables", "TbCardCollectionConfig.json"), encoding="utf-8") as f:
        config = json.load(f)
    common, pictures = config["CommonPathPrefix"], config["MoveCardIconPathPrefix"]
    entries = []  # (name, address, kind)
    for c in icons.load("TbCardCollectionCard.json"):
        entries.append(("card_%d" % c["ID"], pictures + c["IconPath"], ("card", c["StarRating"])))
    for s in icons.load("TbCardCollectionSubTheme.json"):
        entries.append((s["IconPath"], common + s["IconPath"], ("sub", s["ID"])))
    for t in icons.load("TbCardCollectionTheme.json"):
        entries.append((t["BannerTexturePath"], common + t["BannerTexturePath"], ("banner", t["ID"])))
    looks = [BLUE, PURPLE, GOLD]
    for p in config["CardPackInfo"].values():
        kind = ["Base", "Rare", "Legend"].index(p["CardPackType"])
        entries.append((p["IconPath"], common + p["IconPath"], ("pack", kind)))
    for i, q in enumerate(config["CardQualityInfo"]):
        entries.append((q["StarIconPath"], common + q["StarIconPath"], ("star", i)))
        entries.append((q["FramePath"], common + q["FramePath"], ("frame", i)))
        entries.append((q["BackgroundPath"], common + q["BackgroundPath"], ("bg", i)))
    for i in (1, 2, 3):
        entries.append(("title_%d" % i, SPRITES + "圆底%d.png" % i, ("title", i - 1)))
    for i in (3, 4, 5):
        entries.append(("cell_%d" % i, SPRITES + "底%d.png" % i, ("cell", i - 3)))
    entries = list({e[1]: e for e in entries}.values())
    size, per_row = icons.SIZE, 8
    rows = (len(entries) + per_row - 1) // per_row
    w, h = size * per_row, size * rows
    im = icons.Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    sprites, aliases = [], {}
    titles = [(90, 150, 220, 255), (90, 180, 120, 255), (220, 140, 80, 255)]
    for i, (name, address, (kind, n)) in enumerate(entries):
        local = 21300000 + 2 * i
        x, y = (i % per_row) * size, (rows - 1 - i // per_row) * size
        sprites.append({"local": local, "name": "album_" + name, "rect": [x, y, size, size], "pivot": [0.5, 0.5],
                        "border": [0, 0, 0, 0], "pixelsPerUnit": 100})
        aliases[str(local)] = [address]
        top = h - y - size
        box = (x + 2, top + 2, x + size - 2, top + size - 2)
        if kind == "card":
            d.rectangle(box, fill=icons.hue(name), outline=icons.INK, width=2)
            icons.label(d, box, name[5:], fill=icons.INK, size=18)
        elif kind == "sub":
            d.ellipse(box, fill=icons.hue(name), outline=icons.INK, width=2)
            bx0, by0, bx1, by1 = box
            cw, ch = (bx1 - bx0) / 4, (by1 - by0) / 3
            cx, cy = (bx0 + bx1) / 2, (by0 + by1) / 2
            for dx, tint in ((-cw / 3, icons.shade(icons.hue(name), 0.6)), (cw / 3, icons.PAPER)):
                d.rounded_rectangle((cx + dx - cw / 2, cy - ch / 2, cx + dx + cw / 2, cy + ch / 2), 3, fill=tint,
                                    outline=icons.INK, width=2)
            icons.star(d, (cx + cw / 3 - cw / 2, cy - cw / 2, cx + cw / 3 + cw / 2, cy + cw / 2))
        elif kind == "banner":
            d.rectangle((x, top, x + size - 1, top + size - 1), fill=(110, 90, 160, 255))
        elif kind == "pack":
            icons.card_pack(d, box, looks[n])
        elif kind == "star":
            icons.star(d, box, [(245, 200, 80, 255), (255, 150, 60, 255), (240, 90, 90, 255)][min(n, 2)])
        elif kind == "frame":
            d.rectangle(box, outline=[(170, 150, 120, 255), (120, 150, 200, 255), (220, 170, 60, 255)][min(n, 2)], width=4)
        elif kind == "bg":
            d.rectangle((x, top, x + size - 1, top + size - 1), fill=[(236, 226, 206, 255), (214, 226, 240, 255), (244, 230, 190, 255)][min(n, 2)])
        elif kind == "title":
            d.rounded_rectangle(box, 14, fill=titles[n])
        else:
            d.rounded_rectangle(box, 10, fill=[(230, 236, 246, 255), (236, 226, 246, 255), (248, 238, 210, 255)][n])
    icons.publish_sheet("CardAlbumIcons", GUID, im, sprites, PATH, aliases)


if __name__ == "__main__":
    main()
