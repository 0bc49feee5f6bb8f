#!/usr/bin/python3
"""Draws the sample icon sheets beside this script (small readable pictograms: a coin, a diamond, a card, a bed,
a face, ...) and writes CurrencyIcons.json, the currency icons under every address the game asks for, and
PictureIcons, the pages' own pictures (the video mark, stars, locks, the guides' finger, ...). Draws with
icon_art.py; needs Pillow (Debian python3-pil); the PNGs are committed, so a build needs no Python library. Rerun
after make_operate_icons.py or after a sheet gains sprites."""
import os

from icon_art import *  # noqa: F401,F403 (the shared palette and pictograms)
import icon_art as art

SHEETS = ["CommonIcons", "RewardIcons", "OperateIcons", "CurrencyIcons", "ManagementIcons", "ShopIcons", "StarIcons",
          "PictureIcons"]
CURRENCY_PATH = "Assets/GameCore/UI/CurrencyIcons.json"
SHOP_PATH = "Assets/GameCore/UI/ShopIcons.json"
STAR_PATH = "Assets/GameCore/UI/StarIcons.json"
PICTURE_PATH = "Assets/GameCore/UI/PictureIcons.json"
PICTURE_GUID = "4f8d2a61-7c3e-4b95-a1d0-6e2f9b8c7a54"


def thing(d, b, kind, level):
    """A facility: a simple object on a tile, its level as dots."""
    x0, y0, x1, y1 = b
    tile = hue(kind)
    d.rounded_rectangle((x0 + 2, y0 + 2, x1 - 2, y1 - 2), 8, fill=(tile[0], tile[1], tile[2], 255))
    body = (250, 246, 236, 255)
    k = kind.replace("normal", "").replace("level2", "")
    if "bed" in k:
        d.rectangle((x0 + 10, y0 + 30, x1 - 10, y0 + 46), fill=body, outline=INK, width=2)
        d.rectangle((x0 + 12, y0 + 22, x0 + 26, y0 + 32), fill=WHITE, outline=INK, width=2)
    elif "desk" in k or "rack" in k or "ironing" in k:
        d.rectangle((x0 + 10, y0 + 24, x1 - 10, y0 + 30), fill=body, outline=INK, width=2)
        d.line([(x0 + 14, y0 + 30), (x0 + 14, y0 + 48)], fill=INK, width=3)
        d.line([(x1 - 14, y0 + 30), (x1 - 14, y0 + 48)], fill=INK, width=3)
    elif "kitchen" in k:
        d.rectangle((x0 + 12, y0 + 18, x1 - 12, y0 + 48), fill=body, outline=INK, width=2)
        d.ellipse((x0 + 18, y0 + 22, x0 + 30, y0 + 34), outline=INK, width=2)
        d.ellipse((x1 - 30, y0 + 22, x1 - 18, y0 + 34), outline=INK, width=2)
    elif "washing" in k:
        d.rectangle((x0 + 14, y0 + 12, x1 - 14, y0 + 50), fill=body, outline=INK, width=2)
        d.ellipse((x0 + 21, y0 + 22, x1 - 21, y0 + 44), outline=INK, width=3)
    elif "staff" in k:
        face(d, (x0 + 4, y0 + 2, x1 - 4, y1 - 6), (240, 200, 170, 255), (60, 90, 160, 255))
    elif "cabinet" in k:
        d.rectangle((x0 + 16, y0 + 10, x1 - 16, y0 + 50), fill=body, outline=INK, width=2)
        d.line([(x0 + 16, y0 + 30), (x1 - 16, y0 + 30)], fill=INK, width=2)
    elif "generator" in k or "battery" in k:
        d.rectangle((x0 + 14, y0 + 14, x1 - 14, y0 + 50), fill=body, outline=INK, width=2)
        d.polygon([(x0 + 34, y0 + 16), (x0 + 24, y0 + 34), (x0 + 32, y0 + 34), (x0 + 28, y0 + 48), (x0 + 40, y0 + 28),
                   (x0 + 32, y0 + 28)], fill=GOLD, outline=INK)
    elif "treadmill" in k or "bike" in k:
        d.ellipse((x0 + 10, y0 + 30, x0 + 28, y0 + 48), outline=INK, width=3)
        d.ellipse((x1 - 28, y0 + 30, x1 - 10, y0 + 48), outline=INK, width=3)
        d.line([(x0 + 19, y0 + 39), (x0 + 32, y0 + 20), (x1 - 19, y0 + 39)], fill=INK, width=3)
    else:
        label(d, (x0, y0 + 8, x1, y1 - 16), k[:4].upper(), fill=INK)
    for i in range(level):
        d.ellipse((x0 + 20 + i * 10, y1 - 12, x0 + 26 + i * 10, y1 - 6), fill=GOLD, outline=INK)


def zone(d, b, number, title):
    x0, y0, x1, y1 = b
    if title:
        d.rounded_rectangle((x0 + 2, y0 + 14, x1 - 2, y1 - 14), 8, fill=(70, 110, 160, 255))
        label(d, (x0 + 2, y0 + 14, x1 - 2, y1 - 14), number, fill=WHITE)
        return
    d.polygon([(x0 + 6, y0 + 30), ((x0 + x1) / 2, y0 + 6), (x1 - 6, y0 + 30)], fill=(200, 90, 70, 255), outline=INK)
    d.rectangle((x0 + 12, y0 + 30, x1 - 12, y1 - 6), fill=(245, 232, 205, 255), outline=INK, width=2)
    label(d, (x0 + 12, y0 + 32, x1 - 12, y1 - 8), number, fill=INK, size=16)


CURRENCY_ART = {
    "cash": lambda d, b: coin(d, b),
    "diamond": lambda d, b: gem(d, b),
    "contract": lambda d, b: paper(d, b),
    "wealth": lambda d, b: coin(d, b, (250, 220, 120, 255), (150, 100, 20, 255), "W"),
    "level": lambda d, b: star(d, b),
    "tin": lambda d, b: card(d, b, (150, 160, 170, 255), "TIN"),
    "medkit": lambda d, b: card(d, b, (220, 70, 70, 255), "+"),
    "petcoin": lambda d, b: coin(d, b, (240, 200, 110, 255), (150, 100, 30, 255), "P"),
    "petcoin_adv": lambda d, b: coin(d, b, (190, 140, 230, 255), (100, 50, 150, 255), "P"),
    "cardpack_base": lambda d, b: card_pack(d, b, (90, 150, 220, 255)),
    "cardpack_rare": lambda d, b: card_pack(d, b, (160, 90, 210, 255)),
    "cardpack_legend": lambda d, b: card_pack(d, b, (235, 160, 40, 255)),
    "expcard": lambda d, b: card(d, b, (60, 150, 90, 255), "EXP"),
    "ticket": lambda d, b: card(d, b, (230, 110, 60, 255), "TKT"),
    "tower": lambda d, b: card(d, b, (90, 90, 140, 255), "TWR"),
}

# The shop's categories, by id: diamonds, cash, specials, tenant experience, lucky boxes, pets.
SHOP_TAB_ART = {
    6: lambda d, b: gem(d, b), 4: lambda d, b: coin(d, b), 1: lambda d, b: card(d, b, (220, 80, 90, 255), "%"),
    5: lambda d, b: card(d, b, (60, 150, 90, 255), "EXP"), 3: lambda d, b: pod(d, b),
    7: lambda d, b: heart(d, b),
}

# The reward icons' names, by what they show.
REWARD_ART = {
    "灰底": lambda d, b: d.rounded_rectangle((b[0] + 2, b[1] + 2, b[2] - 2, b[3] - 2), 8, fill=(120, 120, 128, 255)),
    "现金": lambda d, b: coin(d, b),
    "好感度": lambda d, b: heart(d, b),
    "钻石": lambda d, b: gem(d, b),
    "宠物币紫色": CURRENCY_ART["petcoin_adv"],
    "宠物币金色": CURRENCY_ART["petcoin"],
    "罐头": CURRENCY_ART["tin"],
    "箱子": lambda d, b: card(d, b, (170, 120, 70, 255), "BOX"),
    "每日收益": lambda d, b: coin(d, b, mark="+"),
    "公寓升级": lambda d, b: zone(d, b, "UP", False),
    "便利店": lambda d, b: zone(d, b, "SHOP", False),
    "咖啡店": lambda d, b: zone(d, b, "CAFE", False),
    "汉堡店": lambda d, b: zone(d, b, "FOOD", False),
}


def draw_sprite(d, name, b):
    x0, y0, x1, y1 = b
    if name in ("icon_coin",):
        return coin(d, b)
    if name in ("icon_diamond",):
        return gem(d, b)
    if name == "icon_video":
        # A film frame with a play mark: the rewarded-ad buttons' icon.
        d.rounded_rectangle((x0 + 6, y0 + 12, x1 - 6, y1 - 12), 8, fill=(230, 70, 70, 255), outline=INK, width=3)
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        return d.polygon([(cx - 8, cy - 11), (cx - 8, cy + 11), (cx + 12, cy)], fill=WHITE)
    if name.startswith("shoptab_"):
        # The shop's tab icons: a picture of what the category sells (the lit one is tinted by the page).
        number = int(name.split("_")[1])
        return SHOP_TAB_ART.get(number, lambda d, b: card(d, b, hue("tab%d" % number), "?"))(d, b)
    if name.startswith("currency_"):
        return CURRENCY_ART[name[len("currency_"):]](d, b)
    if name.endswith("徽章"):
        # The star badges: a gold star with the star's number.
        star(d, b)
        return label(d, b, str(BADGES.index(name)), fill=INK)
    if name == "星星":
        return star(d, b)
    for key, art in REWARD_ART.items():
        if key in name:
            return art(d, b)
    if name.startswith("zone_"):
        parts = name.split("_")
        return zone(d, b, parts[1][-2:], name.endswith("_title"))
    if name.startswith("tenant_"):
        n = int(name.split("_")[1])
        skin = [(240, 200, 170), (200, 150, 110), (150, 100, 70), (250, 220, 190)][n % 4] + (255,)
        return face(d, b, skin, hue(name))
    if name.startswith("quality_"):
        q = name.split("_")[1]
        d.rounded_rectangle((x0 + 8, y0 + 14, x1 - 8, y1 - 14), 8, fill=QUALITY[q] + (255,), outline=INK, width=2)
        return label(d, (x0 + 8, y0 + 14, x1 - 8, y1 - 14), q, fill=WHITE)
    if name.startswith("level_"):
        return zone(d, b, name[-3:], False)
    if name.startswith("rarity_"):
        c = {"Normal": (150, 150, 150), "Rare": (70, 130, 220), "SuperRare": (160, 90, 210),
             "UltraRare": (235, 160, 40)}[name.split("_")[1]]
        return rarity_plate(d, b, c + (255,), ["Normal", "Rare", "SuperRare", "UltraRare"].index(name.split("_")[1]) + 1)
    if name.startswith(("photo_bg_", "iap_bg_", "gm_bg_")):
        c = QUALITY[name.split("_")[2]]
        for row in range(y0, y1):
            t = (row - y0) / SIZE
            d.line([(x0, row), (x1 - 1, row)], fill=tuple(int(v * (0.55 + 0.45 * t)) for v in c) + (255,))
        return
    if name.startswith("mood_"):
        return mood(d, b, name.split("_")[1])
    if name.startswith("buff_"):
        d.ellipse((x0 + 6, y0 + 6, x1 - 6, y1 - 6), fill=(90, 170, 90, 255), outline=INK, width=2)
        return d.polygon([((x0 + x1) / 2, y0 + 14), (x1 - 18, y0 + 34), (x0 + 18, y0 + 34)], fill=WHITE)
    base, _, level = name.rpartition("_")
    if level.isdigit() and base:
        return thing(d, b, base, int(level))
    d.rounded_rectangle((x0 + 4, y0 + 4, x1 - 4, y1 - 4), 8, fill=hue(name))
    label(d, b, name[:3].upper())


def currency_sheet():
    """One icon per currency, listed under every address the currency's row names."""
    rows = load("TbGameCurrency.json")
    prefix = load("TbGameCurrencyConfig.json")["IconPathPrefix"]
    sprites, aliases = [], {}
    per_row = 8
    for i, row in enumerate(rows):
        local = 21300000 + 2 * i
        x, y = (i % per_row) * SIZE, (i // per_row) * SIZE
        sprites.append({"local": local, "name": "currency_" + row["Standard"], "rect": [x, y, SIZE, SIZE],
                        "pivot": [0.5, 0.5], "border": [0, 0, 0, 0], "pixelsPerUnit": 100})
        names = [row[k] for k in ("Standard", "Few", "Moderate", "Plenty", "BigFew", "RewardPageIcon")]
        aliases[str(local)] = [prefix + n for n in names] + ["Currency/%d" % row["Id"]]
    height = SIZE * ((len(rows) + per_row - 1) // per_row)
    art.dump(os.path.join(HERE, "CurrencyIcons.json"),
             {"format": "engine.texture/1", "guid": "7d3a5c91-2e84-4b6f-a0d1-9c8e7f6b5a43", "width": SIZE * per_row,
              "height": height, "pixels": None, "sprites": sprites})
    art.list_in_core(CURRENCY_PATH, aliases)


def shop_sheet():
    """The shop's tab icons, each under its TbShopPageTab address."""
    rows = load("TbShopPageTab.json")
    prefix = load("TbShopSystemConfig.json")["IconPathPrefix"]
    sprites, aliases = [], {}
    for i, row in enumerate(rows):
        for j, (key, lit) in enumerate((("IconPath", "off"), ("IconHighLightPath", "on"))):
            n = 2 * i + j
            local = 21300000 + 2 * n
            sprites.append({"local": local, "name": "shoptab_%d_%s" % (row["ToCategoryID"], lit),
                            "rect": [n * SIZE, 0, SIZE, SIZE], "pivot": [0.5, 0.5], "border": [0, 0, 0, 0],
                            "pixelsPerUnit": 100})
            aliases[str(local)] = [prefix + row[key]]
    art.dump(os.path.join(HERE, "ShopIcons.json"),
             {"format": "engine.texture/1", "guid": "2c6f8a13-5d47-4e90-b1a8-3f7e9d0c5b62",
              "width": SIZE * len(sprites), "height": SIZE, "pixels": None, "sprites": sprites})
    art.list_in_core(SHOP_PATH, aliases)


# The star level's badges by star, its star and the task reward cells' currency icons.
BADGES = ["零星徽章", "一星徽章", "二星徽章", "三星徽章", "四星徽章", "五星徽章"]
STAR_SPRITES = [("ApartmentStarLevel/" + b + ".png", b) for b in BADGES] + [
    ("ApartmentStarLevel/星星.png", "星星"), ("Common/现金icon.png", "现金icon"), ("Common/钻石icon.png", "钻石icon")]


def star_sheet():
    """The star level's sprites, each under its address."""
    prefix = "Assets/Diduzodiz/UI/Sprites/Addressable/"
    sprites, aliases = [], {}
    for n, (address, name) in enumerate(STAR_SPRITES):
        local = 21300000 + 2 * n
        sprites.append({"local": local, "name": name, "rect": [n * SIZE, 0, SIZE, SIZE], "pivot": [0.5, 0.5],
                        "border": [0, 0, 0, 0], "pixelsPerUnit": 100})
        aliases[str(local)] = [prefix + address]
    art.dump(os.path.join(HERE, "StarIcons.json"),
             {"format": "engine.texture/1", "guid": "7b1e4c22-9d35-4a80-b6f1-2e8c0d9a5b20",
              "width": SIZE * len(sprites), "height": SIZE, "pixels": None, "sprites": sprites})
    art.list_in_core(STAR_PATH, aliases)


# The pages' own pictures, in sheet order (a picture keeps its sprite id: add new ones at the end). Each is listed
# under "UI/Pictures/<name>" too, for code that sets one.
PICTURES = [
    ("video", video), ("diamond", gem), ("coin", coin), ("star", star),
    ("star_off", lambda d, b: star(d, b, (200, 200, 206, 255), (120, 120, 128, 255))), ("dot", dot), ("lock", lock),
    ("finger", finger), ("hand", hand), ("pod", pod), ("tin", tin), ("buff_income", buff),
    ("buff_liking", lambda d, b: buff(d, b, (232, 110, 150, 255), "heart")), ("buff_frame", frame),
    ("signature", signature), ("portrait", lambda d, b: face(d, b, SKIN, (90, 130, 200, 255))), ("check", check),
    ("exclaim", exclaim), ("arrow_up", arrow), ("arrow_right", lambda d, b: arrow(d, b, GOLD, "right")),
    ("light", light), ("speaker", lambda d, b: speaker(d, b, False)), ("speaker_muted", lambda d, b: speaker(d, b, True)),
    ("spinner", spinner), ("pointer", pointer), ("wheel", wheel), ("shine", shine), ("clouds", clouds), ("dirt", dirt),
    ("bolt", bolt), ("medkit", medkit), ("pen", pen), ("building", lambda d, b: building(d, b, (245, 232, 205, 255))),
    ("gear", gear), ("pieces", lambda d, b: (card(d, (b[0] - 6, b[1] + 4, b[2] - 6, b[3] + 4), (150, 110, 200, 255), ""),
                                            card(d, (b[0] + 6, b[1] - 4, b[2] + 6, b[3] - 4), (190, 140, 230, 255), "+"))),
    ("expcard", CURRENCY_ART["expcard"]), ("fast", lambda d, b: (d.ellipse((b[0] + 4, b[1] + 4, b[2] - 4, b[3] - 4),
                                                                           fill=(90, 150, 230, 255), outline=INK, width=3),
                                                                 bolt(d, (b[0] + 10, b[1] + 10, b[2] - 10, b[3] - 10)))),
]


def turned(draw, degrees):
    """A picture drawn upright and turned (counter-clockwise) by a multiple of 90 degrees."""
    def art_(d, b):
        cell = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
        draw(ImageDraw.Draw(cell), (0, 0, SIZE, SIZE))
        d._image.alpha_composite(cell.rotate(degrees), (int(b[0]), int(b[1])))
    return art_


PICTURES += [("finger_down", turned(finger, 180)), ("finger_left", turned(finger, 90)),
             ("finger_right", turned(finger, 270))]


def picture_sheet():
    im, d, cells = art.grid(len(PICTURES), 8)
    sprites, aliases = [], {}
    for i, ((name, draw), (corner, box)) in enumerate(zip(PICTURES, cells)):
        local = 21300000 + 2 * i
        sprites.append(art.sprite(local, "pic_" + name, *corner))
        aliases[str(local)] = ["UI/Pictures/" + name]
        draw(d, box)
    art.publish_sheet("PictureIcons", PICTURE_GUID, im, sprites, PICTURE_PATH, aliases)


def draw_sheet(name):
    path = os.path.join(HERE, name + ".json")
    with open(path, encoding="utf-8") as f:
        sheet = art.json.load(f)
    w, h = sheet["width"], sheet["height"]
    im = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    for s in sheet["sprites"]:
        x, y, sw, sh = s["rect"]
        # Sprite rects count from the bottom edge; the image's rows from the top.
        top = h - y - sh
        draw_sprite(d, s["name"], (x, top, x + sw, top + sh))
    im.save(os.path.join(HERE, name + ".png"), optimize=True)
    sheet["pixels"] = {"$file": name + ".png"}
    art.dump(path, sheet)


if __name__ == "__main__":
    import sys
    # make_icons.py [SHEET...]: only the named sheets (the currency sheet and its package entry with "CurrencyIcons",
    # the shop's tab icons and theirs with "ShopIcons").
    for sheet in sys.argv[1:] or SHEETS:
        if sheet == "CurrencyIcons":
            currency_sheet()
        if sheet == "ShopIcons":
            shop_sheet()
        if sheet == "StarIcons":
            star_sheet()
        if sheet == "PictureIcons":
            picture_sheet()
            continue
        draw_sheet(sheet)
