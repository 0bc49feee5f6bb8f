#!/usr/bin/python3
"""Draws the actors' bubble icons (the emoji rows' and the speech-bubble images') into BubbleIcons and lists each
under the bubble icon prefix of the global anim settings. Needs Pillow (Debian python3-pil); the PNG is
committed. Rerun after an emoji or bubble image row names a new icon."""
import json
import os

from PIL import ImageDraw

import icon_art as icons

PATH = "Assets/GameCore/UI/BubbleIcons.json"


def prefix():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "../../../../../tables/TbGlobalAnimConfig.json"), encoding="utf-8") as f:
        return json.load(f)["BubbleIconPathPrefix"]


def names():
    seen = [r["ImagePath"] for r in icons.load("TbActorEmoji.json")]
    seen += [r["ImagePath"] for r in icons.load("TbActorTextBubbleImage.json")]
    return list(dict.fromkeys(seen))


def draw(d, name, b):
    if "heart" in name:
        return icons.heart(d, b)
    if "angry" in name:
        return icons.mood(d, b, "discontent")
    if "happy" in name:
        return icons.mood(d, b, "satisfied")
    x0, y0, x1, y1 = b
    d.ellipse((x0 + 8, y0 + 8, x1 - 8, y1 - 8), fill=(250, 250, 245, 255), outline=icons.INK, width=3)
    icons.label(d, b, "...", fill=icons.INK)


def main():
    stems = names()
    size = icons.SIZE
    sprites, aliases = [], {}
    for i, name in enumerate(stems):
        local = 21300000 + 2 * i
        sprites.append({"local": local, "name": "bubble_icon_" + name, "rect": [i * size, 0, size, size],
                        "pivot": [0.5, 0.5], "border": [0, 0, 0, 0], "pixelsPerUnit": 100})
        aliases[str(local)] = [prefix() + name]
    im = icons.Image.new("RGBA", (size * len(stems), size), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    for s, name in zip(sprites, stems):
        x, _, sw, sh = s["rect"]
        draw(d, name, (x, 0, x + sw, sh))
    icons.publish_sheet("BubbleIcons", "8d3f1b62-4c7a-4e95-a0d2-6b9e1f3c5a47", im, sprites, PATH, aliases)


if __name__ == "__main__":
    main()
