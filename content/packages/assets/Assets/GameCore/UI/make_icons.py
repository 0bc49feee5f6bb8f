#!/usr/bin/python3
"""Draws the sample icon sheets beside this script (small readable pictograms: a coin, a diamond, a card, a bed,
a face, ...) and writes CurrencyIcons.json, the currency icons under every address the game asks for. Needs
Pillow (Debian python3-pil); the PNGs are committed, so a build needs no Python library. Rerun after
make_operate_icons.py or after a sheet gains sprites."""
import json
import os
import zlib

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "..", "..", ".."))
TABLES = os.path.join(ROOT, "tables")
PACKAGES = os.path.join(ROOT, "packages", "packages.json")
SHEETS = ["CommonIcons", "RewardIcons", "OperateIcons", "CurrencyIcons", "ManagementIcons", "ShopIcons", "StarIcons"]
CURRENCY_PATH = "Assets/GameCore/UI/CurrencyIcons.json"
SHOP_PATH = "Assets/GameCore/UI/ShopIcons.json"
STAR_PATH = "Assets/GameCore/UI/StarIcons.json"
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SIZE = 64

INK = (40, 36, 48, 255)
WHITE = (255, 255, 255, 255)
GOLD = (242, 194, 64, 255)
GOLD_DARK = (176, 122, 20, 255)
CYAN = (96, 200, 240, 255)
CYAN_DARK = (30, 110, 170, 255)
QUALITY = {"D": (150, 150, 150), "C": (90, 170, 90), "B": (70, 130, 220), "A": (160, 90, 210), "S": (235, 160, 40),
           "SS": (230, 90, 60), "SSS": (220, 50, 120)}


def load(name):
    with open(os.path.join(TABLES, name), encoding="utf-8") as f:
        return json.loads("\n".join(l for l in f.read().split("\n") if not l.lstrip().startswith("//")))


def font(size):
    try:
        return ImageFont.truetype(FONT, size)
    except OSError:
        return ImageFont.load_default()


def publish_sheet(name, guid, im, sprites, path, aliases):
    """Writes a sheet's picture and texture asset beside the scripts and lists it, with its sprites' addresses,
    in the core bundle (in place of an earlier entry of the same path)."""
    w, h = im.size
    im.save(os.path.join(HERE, name + ".png"), optimize=True)
    sheet = {"format": "engine.texture/1", "guid": guid, "width": w, "height": h,
             "pixels": {"$file": name + ".png"}, "sprites": sprites}
    with open(os.path.join(HERE, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(sheet, f, ensure_ascii=False, indent=2)
        f.write("\n")
    with open(PACKAGES, encoding="utf-8") as f:
        packages = json.load(f)
    core = next(b for b in packages["bundles"] if b["name"] == "core")
    entry = {"path": path, "aliases": [], "localAliases": aliases}
    # An entry already listed keeps its place, so a rerun changes only its own lines.
    at = next((i for i, a in enumerate(core["assets"]) if a["path"] == path), None)
    if at is None:
        core["assets"].append(entry)
    else:
        core["assets"][at] = entry
    with open(PACKAGES, "w", encoding="utf-8") as f:
        json.dump(packages, f, ensure_ascii=False, indent=2)
        f.write("\n")


def hue(name):
    # A colour of its own for each name, the same on every run.
    h = zlib.crc32(name.encode("utf-8"))
    return (80 + h % 140, 80 + (h >> 8) % 140, 80 + (h >> 16) % 140, 255)


def label(d, box, text, fill=WHITE, size=None):
    x0, y0, x1, y1 = box
    size = size or max(10, int((y1 - y0) * 0.42))
    f = font(size)
    while size > 8 and d.textlength(text, font=f) > (x1 - x0) - 6:
        size -= 2
        f = font(size)
    d.text(((x0 + x1) / 2, (y0 + y1) / 2), text, font=f, fill=fill, anchor="mm")


def coin(d, b, face=GOLD, rim=GOLD_DARK, mark="$"):
    x0, y0, x1, y1 = b
    d.ellipse((x0 + 4, y0 + 4, x1 - 4, y1 - 4), fill=rim)
    d.ellipse((x0 + 8, y0 + 8, x1 - 8, y1 - 8), fill=face)
    label(d, b, mark, fill=rim, size=30)


def gem(d, b, face=CYAN, edge=CYAN_DARK):
    x0, y0, x1, y1 = b
    cx, w = (x0 + x1) / 2, x1 - x0
    top = [(x0 + w * 0.25, y0 + 14), (x0 + w * 0.75, y0 + 14), (x1 - 6, y0 + 26), (cx, y1 - 8), (x0 + 6, y0 + 26)]
    d.polygon(top, fill=face, outline=edge)
    d.line([(x0 + 6, y0 + 26), (x1 - 6, y0 + 26)], fill=edge, width=2)
    d.line([(x0 + w * 0.25, y0 + 14), (cx, y1 - 8), (x0 + w * 0.75, y0 + 14)], fill=edge, width=2)


def card(d, b, face, text):
    x0, y0, x1, y1 = b
    d.rounded_rectangle((x0 + 12, y0 + 6, x1 - 12, y1 - 6), 6, fill=face, outline=INK, width=2)
    label(d, (x0 + 12, y0 + 18, x1 - 12, y1 - 18), text, fill=WHITE, size=16)


def paper(d, b):
    x0, y0, x1, y1 = b
    d.rectangle((x0 + 14, y0 + 6, x1 - 14, y1 - 6), fill=(250, 246, 232, 255), outline=INK, width=2)
    for k in range(4):
        d.line([(x0 + 20, y0 + 16 + k * 9), (x1 - 20, y0 + 16 + k * 9)], fill=INK, width=2)


def heart(d, b, face=(232, 84, 120, 255)):
    x0, y0, x1, y1 = b
    w = x1 - x0
    d.ellipse((x0 + 8, y0 + 12, x0 + w / 2 + 2, y0 + 36), fill=face)
    d.ellipse((x0 + w / 2 - 2, y0 + 12, x1 - 8, y0 + 36), fill=face)
    d.polygon([(x0 + 9, y0 + 28), (x1 - 9, y0 + 28), ((x0 + x1) / 2, y1 - 8)], fill=face)


def star(d, b, face=GOLD):
    import math
    x0, y0, x1, y1 = b
    cx, cy, r = (x0 + x1) / 2, (y0 + y1) / 2 + 2, (x1 - x0) / 2 - 6
    pts = []
    for k in range(10):
        a = math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy - rr * math.sin(a)))
    d.polygon(pts, fill=face, outline=GOLD_DARK)


def face(d, b, skin, shirt, mouth="smile"):
    x0, y0, x1, y1 = b
    d.rounded_rectangle((x0 + 10, y0 + 38, x1 - 10, y1 - 2), 10, fill=shirt)
    d.ellipse((x0 + 18, y0 + 6, x1 - 18, y0 + 40), fill=skin, outline=INK, width=2)
    d.ellipse((x0 + 25, y0 + 18, x0 + 29, y0 + 22), fill=INK)
    d.ellipse((x1 - 29, y0 + 18, x1 - 25, y0 + 22), fill=INK)
    if mouth == "smile":
        d.arc((x0 + 25, y0 + 20, x1 - 25, y0 + 33), 20, 160, fill=INK, width=2)
    elif mouth == "frown":
        d.arc((x0 + 25, y0 + 27, x1 - 25, y0 + 38), 200, 340, fill=INK, width=2)
    else:
        d.line([(x0 + 26, y0 + 30), (x1 - 26, y0 + 30)], fill=INK, width=2)


def mood(d, b, kind):
    x0, y0, x1, y1 = b
    col = {"satisfied": (120, 200, 110, 255), "anxious": (240, 200, 80, 255), "discontent": (230, 110, 90, 255)}[kind]
    d.ellipse((x0 + 6, y0 + 6, x1 - 6, y1 - 6), fill=col, outline=INK, width=2)
    d.ellipse((x0 + 22, y0 + 22, x0 + 27, y0 + 27), fill=INK)
    d.ellipse((x1 - 27, y0 + 22, x1 - 22, y0 + 27), fill=INK)
    if kind == "satisfied":
        d.arc((x0 + 20, y0 + 26, x1 - 20, y1 - 16), 20, 160, fill=INK, width=3)
    elif kind == "discontent":
        d.arc((x0 + 20, y0 + 38, x1 - 20, y1 - 10), 200, 340, fill=INK, width=3)
    else:
        d.line([(x0 + 22, y1 - 22), (x1 - 22, y1 - 22)], fill=INK, width=3)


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
    "cardpack_base": lambda d, b: card(d, b, (90, 150, 220, 255), "PACK"),
    "cardpack_rare": lambda d, b: card(d, b, (160, 90, 210, 255), "PACK"),
    "cardpack_legend": lambda d, b: card(d, b, (235, 160, 40, 255), "PACK"),
    "expcard": lambda d, b: card(d, b, (60, 150, 90, 255), "EXP"),
    "ticket": lambda d, b: card(d, b, (230, 110, 60, 255), "TKT"),
    "tower": lambda d, b: card(d, b, (90, 90, 140, 255), "TWR"),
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
        # The shop's tab icons: the category's number on its colour, lit with a white rim.
        _, number, lit = name.split("_")
        c = hue("tab" + number)
        d.rounded_rectangle((x0 + 4, y0 + 4, x1 - 4, y1 - 4), 12, fill=WHITE if lit == "on" else c,
                            outline=WHITE if lit == "on" else INK, width=3)
        return label(d, b, number, fill=INK)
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
        return d.rounded_rectangle((x0 + 2, y0 + 2, x1 - 2, y1 - 2), 10, fill=c + (255,), outline=INK, width=2)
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
    sheet = {"format": "engine.texture/1", "guid": "7d3a5c91-2e84-4b6f-a0d1-9c8e7f6b5a43", "width": SIZE * per_row,
             "height": height, "pixels": None, "sprites": sprites}
    with open(os.path.join(HERE, "CurrencyIcons.json"), "w", encoding="utf-8") as f:
        json.dump(sheet, f, ensure_ascii=False, indent=2)
        f.write("\n")
    with open(PACKAGES, encoding="utf-8") as f:
        packages = json.load(f)
    core = next(b for b in packages["bundles"] if b["name"] == "core")
    core["assets"] = [a for a in core["assets"] if a["path"] != CURRENCY_PATH]
    core["assets"].append({"path": CURRENCY_PATH, "aliases": [], "localAliases": aliases})
    with open(PACKAGES, "w", encoding="utf-8") as f:
        json.dump(packages, f, ensure_ascii=False, indent=2)
        f.write("\n")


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
    sheet = {"format": "engine.texture/1", "guid": "2c6f8a13-5d47-4e90-b1a8-3f7e9d0c5b62",
             "width": SIZE * len(sprites), "height": SIZE, "pixels": None, "sprites": sprites}
    with open(os.path.join(HERE, "ShopIcons.json"), "w", encoding="utf-8") as f:
        json.dump(sheet, f, ensure_ascii=False, indent=2)
        f.write("\n")
    with open(PACKAGES, encoding="utf-8") as f:
        packages = json.load(f)
    core = next(b for b in packages["bundles"] if b["name"] == "core")
    core["assets"] = [a for a in core["assets"] if a["path"] != SHOP_PATH]
    core["assets"].append({"path": SHOP_PATH, "aliases": [], "localAliases": aliases})
    with open(PACKAGES, "w", encoding="utf-8") as f:
        json.dump(packages, f, ensure_ascii=False, indent=2)
        f.write("\n")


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
    sheet = {"format": "engine.texture/1", "guid": "7b1e4c22-9d35-4a80-b6f1-2e8c0d9a5b20",
             "width": SIZE * len(sprites), "height": SIZE, "pixels": None, "sprites": sprites}
    with open(os.path.join(HERE, "StarIcons.json"), "w", encoding="utf-8") as f:
        json.dump(sheet, f, ensure_ascii=False, indent=2)
        f.write("\n")
    with open(PACKAGES, encoding="utf-8") as f:
        packages = json.load(f)
    core = next(b for b in packages["bundles"] if b["name"] == "core")
    core["assets"] = [a for a in core["assets"] if a["path"] != STAR_PATH]
    core["assets"].append({"path": STAR_PATH, "aliases": [], "localAliases": aliases})
    with open(PACKAGES, "w", encoding="utf-8") as f:
        json.dump(packages, f, ensure_ascii=False, indent=2)
        f.write("\n")


def draw_sheet(name):
    path = os.path.join(HERE, name + ".json")
    with open(path, encoding="utf-8") as f:
        sheet = json.load(f)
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
    with open(path, "w", encoding="utf-8") as f:
        json.dump(sheet, f, ensure_ascii=False, indent=2)
        f.write("\n")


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
        draw_sheet(sheet)
