#!/usr/bin/python3
"""Draws the wealth ladder's sample sprites into WealthRankIcons (the rivals' heads under the ladder's head folder,
the gold, silver and bronze medals of places 1 to 3 and the player's head) and points WealthRankConfig's medals
and player icon at them. Needs Pillow (Debian python3-pil); the PNG is committed. Rerun after a rival row names a
new head."""
import json
import os

from PIL import ImageDraw

import icon_art as icons

PATH = "Assets/GameCore/UI/WealthRankIcons.json"
GUID = "7a3e5c19-4b2d-4f86-9e01-c5d8a2b6e7f4"
HEADS = "Assets/Diduzodiz/UI/Sprites/Addressable/WealthRank/Head/"
CONFIG = os.path.join(icons.ROOT, "settings", "WealthRankConfig.json")
MEDALS = [(1, (242, 194, 64, 255)), (2, (200, 204, 212, 255)), (3, (205, 127, 50, 255))]


def guid_parts(guid):
    """The four signed little-endian words an asset reference keeps of a guid."""
    t = bytes.fromhex(guid.replace("-", ""))
    # The text form is mixed-endian: its first three groups are stored byte-reversed.
    raw = bytes([t[3], t[2], t[1], t[0], t[5], t[4], t[7], t[6]]) + t[8:]
    parts = []
    for p in range(4):
        u = int.from_bytes(raw[p * 4:p * 4 + 4], "little")
        parts.append(u - (1 << 32) if u >= 1 << 31 else u)
    return parts


def ref(local):
    v = guid_parts(GUID)
    return {"_val0": v[0], "_val1": v[1], "_val2": v[2], "_val3": v[3], "_fileId": local}


def main():
    heads = list(dict.fromkeys(n["IconPath"] for n in icons.load("TbWealthRankNPCInfo.json")))
    entries = [("head_" + h, HEADS + h + ".png") for h in heads]
    entries += [("medal_%d" % m, None) for m, _ in MEDALS] + [("player", None)]
    size, per_row = icons.SIZE, 4
    rows = (len(entries) + per_row - 1) // per_row
    w, h = size * per_row, size * rows
    im = icons.Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    sprites, aliases, locals_ = [], {}, {}
    for i, (name, address) in enumerate(entries):
        local = 21300000 + 2 * i
        x, y = (i % per_row) * size, (rows - 1 - i // per_row) * size
        sprites.append({"local": local, "name": "wealth_" + name, "rect": [x, y, size, size], "pivot": [0.5, 0.5],
                        "border": [0, 0, 0, 0], "pixelsPerUnit": 100})
        if address:
            aliases[str(local)] = [address]
        locals_[name] = local
        top = h - y - size
        box = (x, top, x + size, top + size)
        if name.startswith("head_"):
            icons.face(d, box, (236, 198, 168, 255), icons.hue(name))
        elif name.startswith("medal_"):
            place, colour = MEDALS[int(name[6:]) - 1]
            d.polygon([(x + 18, top + 2), (x + 28, top + 24), (x + 36, top + 24), (x + 46, top + 2)], fill=(200, 60, 60, 255))
            d.ellipse((x + 8, top + 16, x + size - 8, top + size - 4), fill=colour, outline=icons.INK, width=2)
            icons.label(d, (x + 8, top + 16, x + size - 8, top + size - 4), str(place), fill=icons.INK, size=26)
        else:
            icons.face(d, box, (245, 214, 180, 255), (60, 140, 220, 255))
    icons.publish_sheet("WealthRankIcons", GUID, im, sprites, PATH, aliases)
    config = {"format": "engine.settings/1", "type": "WealthRankConfig", "fields": {
        "TopIconImages": [[m, ref(locals_["medal_%d" % m])] for m, _ in MEDALS],
        "PlayerIcon": ref(locals_["player"])}}
    with open(CONFIG, "w", encoding="utf-8") as f:
        json.dump(config, f, ensure_ascii=False, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
