#!/usr/bin/python3
"""Draws the pet-card frames of the three-day pet pack, one colour per rarity, into ThreeDayIcons at the
addresses the reward cells name. Needs Pillow (Debian python3-pil); the PNG is committed."""
from PIL import ImageDraw

import icon_art as icons

PATH = "Assets/GameCore/UI/ThreeDayIcons.json"
GUID = "6d1e9a42-7c3b-4e58-a2f1-0b9c8d7e6f03"
SPRITES = "Assets/Diduzodiz/UI/Sprites/Addressable/"
FRAMES = [("特殊框绿", (90, 180, 90, 255)), ("特殊框蓝", (70, 130, 220, 255)), ("特殊框紫", (150, 90, 200, 255)),
          ("特殊框橙", (235, 150, 50, 255))]


def main():
    size = icons.SIZE
    im = icons.Image.new("RGBA", (size * len(FRAMES), size), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    sprites, aliases = [], {}
    for i, (name, colour) in enumerate(FRAMES):
        local = 21300000 + 2 * i
        x = i * size
        d.rounded_rectangle((x + 1, 1, x + size - 2, size - 2), 8, fill=(250, 245, 235, 255), outline=colour, width=6)
        sprites.append({"local": local, "name": "threeday_frame_%d" % i, "rect": [x, 0, size, size],
                        "pivot": [0.5, 0.5], "border": [12, 12, 12, 12], "pixelsPerUnit": 100})
        aliases[str(local)] = [SPRITES + "OneMoreGift/%s.png" % name]
    icons.publish_sheet("ThreeDayIcons", GUID, im, sprites, PATH, aliases)


if __name__ == "__main__":
    main()
