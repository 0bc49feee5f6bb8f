#!/usr/bin/python3
"""Draws the battle pass's and the growth fund's sample sprites into PassIcons: the pass's reward icons, each
season's page and row art, the entry's art, and each fund season's page and row art, at the addresses the pages
name. Needs Pillow (Debian python3-pil); the PNG is committed. Rerun after a page names a new picture."""
import json
import os

from PIL import ImageDraw

import icon_art as icons

PATH = "Assets/GameCore/UI/PassIcons.json"
GUID = "3e7b1c54-9d2a-4f86-b1e0-5a6c8d4f2e91"
SPRITES = "Assets/Diduzodiz/UI/Sprites/Addressable/"
SEASON = [(70, 110, 200, 255), (170, 80, 150, 255)]   # the two seasons' tints
FUND = [(60, 150, 120, 255), (190, 120, 50, 255)]


def wash(c, k):
    """A face: the tint washed towards white, under dark ink."""
    return tuple(max(0, min(255, int(255 - (255 - min(255, v * k)) * 0.45))) for v in c[:3]) + (255,)


def entries():
    e = []  # (address, kind, colour)
    for name in ("现金1", "合同1"):
        e.append((SPRITES + "Common/%s.png" % name, "coin" if name == "现金1" else "card", None))
    e.append((SPRITES + "BattlePass/106橙.png", "fill", (240, 150, 40, 255)))
    e.append((SPRITES + "GrowthFundPage/79灰.png", "fill", (205, 205, 210, 255)))
    e.append((SPRITES + "GrowthFundPage/waiting_claim.png", "star", (250, 210, 70, 255)))
    for s in (1, 2):
        tint = SEASON[s - 1]
        p = SPRITES + "BattlePass/%d/" % s
        for name, k in (("bottom_bg", 0.3), ("top_bg", 0.45), ("super_reward_bg", 0.6), ("tenant_buff_bg_1", 0.4),
                        ("tenant_buff_bg_2", 0.45)):
            e.append((p + name + ".png", "panel", icons.shade(tint, k)))
        for name, k in (("grid_left", 0.9), ("grid_right", 0.55), ("reward_bg_left", 1.1), ("reward_bg_right", 0.7)):
            e.append((p + name + ".png", "panel", wash(tint, k)))
        e.append((SPRITES + "MainPage/battlepass_entry_%d.png" % s, "ticket", tint))
        e.append((SPRITES + "MainPage/battlepass_auto_%d.png" % s, "star", wash(tint, 1.3)))
        f = SPRITES + "GrowthFundPage/%d/" % s
        fund = FUND[s - 1]
        for name, k in (("top_banner", 0.6), ("left_progress_bg", 0.3), ("bottom_bg", 0.35), ("main_bg", 0.25),
                        ("top_bg", 0.45), ("cell_reward_bg", 0.4)):
            e.append((f + name + ".png", "panel", icons.shade(fund, k)))
        for name, k in (("cell_reward_frame", 1.1), ("reward_mask", 0.8), ("btn_normal", 1.2)):
            e.append((f + name + ".png", "panel", wash(fund, k)))
        e.append((f + "star_disable.png", "star", (120, 120, 125, 255)))
        e.append((f + "star_normal.png", "star", wash(fund, 1.4)))
    # Appended after the rest so earlier sprites keep their ids.
    for s in (1, 2):
        fund = FUND[s - 1]
        e.append((SPRITES + "MainPage/growthfund_enter_icon_%d.png" % s, "ticket", fund))
        e.append((SPRITES + "MainPage/growthfund_enter_panel_%d.png" % s, "panel", icons.shade(fund, 0.5)))
    return e


def main():
    items = entries()
    size, per_row = icons.SIZE, 8
    rows = (len(items) + per_row - 1) // per_row
    w, h = size * per_row, size * rows
    im = icons.Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    sprites, aliases = [], {}
    for i, (address, kind, colour) in enumerate(items):
        local = 21300000 + 2 * i
        x, y = (i % per_row) * size, (rows - 1 - i // per_row) * size
        sprites.append({"local": local, "name": "pass_" + os.path.splitext(os.path.basename(address))[0] + "_%d" % i,
                        "rect": [x, y, size, size], "pivot": [0.5, 0.5], "border": [0, 0, 0, 0], "pixelsPerUnit": 100})
        aliases[str(local)] = [address]
        top = h - y - size
        box = (x + 2, top + 2, x + size - 2, top + size - 2)
        if kind == "coin":
            icons.coin(d, box)
        elif kind == "card":
            icons.card(d, box, (230, 230, 240, 255), "C")
        elif kind == "star":
            icons.star(d, box, colour)
        elif kind == "ticket":
            d.rounded_rectangle(box, 10, fill=colour, outline=icons.INK, width=2)
            icons.star(d, (x + 12, top + 12, x + size - 12, top + size - 12), icons.GOLD)
        elif kind == "fill":
            d.rounded_rectangle(box, 10, fill=colour)
        else:
            d.rectangle((x, top, x + size, top + size), fill=colour)
    icons.publish_sheet("PassIcons", GUID, im, sprites, PATH, aliases)


if __name__ == "__main__":
    main()
