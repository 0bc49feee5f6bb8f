#!/usr/bin/python3
"""Draws the phone chat's sample pictures (NPC heads, stickers, a photo, the option pictures) into PhoneChatIcons
and lists each under the chat image folder the chat rows name them in. Needs Pillow (Debian python3-pil); the
PNG is committed. Rerun after a chat row names a new picture."""
import json
import os

from PIL import ImageDraw

import icon_art as icons

PATH = "Assets/GameCore/UI/PhoneChatIcons.json"
# The chat's image folder; the rows give the rest of each path.
FOLDER = "Assets/Diduzodiz/UI/Sprites/Addressable/"
PER_ROW = 4
# The player's own head: the chat settings name it by its sprite id (the last one), not by a row.
PLAYER_HEAD = "PhoneChat/player_head.png"


def chat_pictures():
    """Every picture path the chat rows name, in first-seen order."""
    seen = []
    for n in icons.load("TbPhoneChatNPCData.json"):
        seen.append(n["IconPath"])
    for d in icons.load("TbPhoneChatDialogueData.json"):
        for c in d["ContentData"]:
            if c.get("ImagePath"):
                seen.append(c["ImagePath"])
        for o in d["OptionData"]:
            if o.get("ImagePath"):
                seen.append(o["ImagePath"])
    seen.append(PLAYER_HEAD)
    return list(dict.fromkeys(seen))


def draw(d, name, b):
    stem = os.path.splitext(os.path.basename(name))[0]
    x0, y0, x1, y1 = b
    if stem.startswith("npc_") or name == PLAYER_HEAD:
        return icons.face(d, b, (236, 198, 168, 255), icons.hue(stem))
    if stem.startswith("sticker_"):
        d.ellipse((x0 + 6, y0 + 6, x1 - 6, y1 - 6), fill=(250, 214, 90, 255), outline=icons.INK, width=2)
        return icons.label(d, (x0 + 8, y0 + 20, x1 - 8, y1 - 8), stem[8:11].upper(), fill=icons.INK)
    if stem.startswith("photo_"):
        d.rectangle((x0 + 2, y0 + 2, x1 - 2, y1 - 2), fill=(140, 200, 240, 255), outline=icons.INK, width=2)
        return d.polygon([(x0 + 4, y1 - 4), ((x0 + x1) / 2, y0 + 22), (x1 - 4, y1 - 4)], fill=(90, 160, 90, 255))
    d.rounded_rectangle((x0 + 4, y0 + 4, x1 - 4, y1 - 4), 8, fill=icons.hue(stem))
    icons.label(d, b, stem[4:7].upper() if stem.startswith("opt_") else stem[:3].upper())


def main():
    names = chat_pictures()
    size = icons.SIZE
    rows = (len(names) + PER_ROW - 1) // PER_ROW
    sprites, aliases = [], {}
    for i, name in enumerate(names):
        local = 21300000 + 2 * i
        x, y = (i % PER_ROW) * size, (rows - 1 - i // PER_ROW) * size
        sprites.append({"local": local, "name": "chat_" + os.path.splitext(os.path.basename(name))[0],
                        "rect": [x, y, size, size], "pivot": [0.5, 0.5], "border": [0, 0, 0, 0], "pixelsPerUnit": 100})
        aliases[str(local)] = [FOLDER + name]
    w, h = size * PER_ROW, size * rows
    im = icons.Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    for s, name in zip(sprites, names):
        x, y, sw, sh = s["rect"]
        top = h - y - sh
        draw(d, name, (x, top, x + sw, top + sh))
    icons.publish_sheet("PhoneChatIcons", "5e2c8a17-93d4-4f0b-b6a1-2d7e9c4f8a36", im, sprites, PATH, aliases)


if __name__ == "__main__":
    main()
