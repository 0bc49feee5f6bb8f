"""The icon scripts' shared drawing: the palette and the pictograms (a coin, a diamond, a star, a face, a lock, a
finger, ...) in one flat style with a dark outline, reading the tables, laying sprites out on a sheet and listing
a sheet in the core bundle. Every make_*icons.py draws with it, as the page scripts share palette.py. Needs
Pillow (Debian python3-pil); the PNGs are committed, so a build needs no Python library."""
import json
import math
import os
import zlib

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "..", "..", ".."))
TABLES = os.path.join(ROOT, "tables")
PACKAGES = os.path.join(ROOT, "packages", "packages.json")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SIZE = 64

INK = (40, 36, 48, 255)
WHITE = (255, 255, 255, 255)
GOLD = (242, 194, 64, 255)
GOLD_DARK = (176, 122, 20, 255)
CYAN = (96, 200, 240, 255)
CYAN_DARK = (30, 110, 170, 255)
RED = (226, 70, 70, 255)
GREEN = (90, 180, 90, 255)
SKIN = (240, 200, 170, 255)
PAPER = (250, 246, 232, 255)
QUALITY = {"D": (150, 150, 150), "C": (90, 170, 90), "B": (70, 130, 220), "A": (160, 90, 210), "S": (235, 160, 40),
           "SS": (230, 90, 60), "SSS": (220, 50, 120)}


def load(name):
    """A table of the content (its comment lines left out)."""
    with open(os.path.join(TABLES, name), encoding="utf-8") as f:
        return json.loads("\n".join(l for l in f.read().split("\n") if not l.lstrip().startswith("//")))


def dump(path, value):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=2)
        f.write("\n")


def font(size):
    try:
        return ImageFont.truetype(FONT, size)
    except OSError:
        return ImageFont.load_default()


def list_in_core(path, aliases):
    """Lists a sheet, with its sprites' addresses, in the core bundle; an entry already listed keeps its place and
    the further addresses its sprites were given (for pages that look one up elsewhere), so a rerun changes only
    its own lines."""
    with open(PACKAGES, encoding="utf-8") as f:
        packages = json.load(f)
    core = next(b for b in packages["bundles"] if b["name"] == "core")
    at = next((i for i, a in enumerate(core["assets"]) if a["path"] == path), None)
    if at is not None:
        made = {a for v in aliases.values() for a in v}
        for local, old in core["assets"][at].get("localAliases", {}).items():
            extra = [a for a in old if a not in made]
            if extra and local in aliases:
                aliases[local] = extra + aliases[local]
    entry = {"path": path, "aliases": [], "localAliases": aliases}
    if at is None:
        core["assets"].append(entry)
    else:
        core["assets"][at] = entry
    dump(PACKAGES, packages)


def publish_sheet(name, guid, im, sprites, path, aliases, folder=HERE):
    """Writes a sheet's picture and texture asset and lists it in the core bundle."""
    w, h = im.size
    im.save(os.path.join(folder, name + ".png"), optimize=True)
    dump(os.path.join(folder, name + ".json"), {"format": "engine.texture/1", "guid": guid, "width": w, "height": h,
                                                "pixels": {"$file": name + ".png"}, "sprites": sprites})
    list_in_core(path, aliases)


def sprite(local, name, x, y, size=SIZE, border=(0, 0, 0, 0)):
    return {"local": local, "name": name, "rect": [x, y, size, size], "pivot": [0.5, 0.5], "border": list(border),
            "pixelsPerUnit": 100}


def grid(count, per_row, size=SIZE):
    """A sheet of `count` cells, `per_row` a row, filled from the top left: the image and, per cell, its sprite
    rect's corner (counted from the bottom edge, as sprite rects are) and its drawing box (from the top)."""
    rows = max(1, (count + per_row - 1) // per_row)
    w, h = size * min(per_row, max(count, 1)), size * rows
    im = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    cells = []
    for i in range(count):
        x, top = (i % per_row) * size, (i // per_row) * size
        cells.append(((x, h - top - size), (x, top, x + size, top + size)))
    return im, ImageDraw.Draw(im), cells


def hue(name):
    """A colour of its own for each name, the same on every run."""
    h = zlib.crc32(name.encode("utf-8"))
    return (80 + h % 140, 80 + (h >> 8) % 140, 80 + (h >> 16) % 140, 255)


def shade(c, k):
    return tuple(max(0, min(255, int(v * k))) for v in c[:3]) + (255,)


def label(d, box, text, fill=WHITE, size=None):
    x0, y0, x1, y1 = box
    size = size or max(10, int((y1 - y0) * 0.42))
    f = font(size)
    while size > 8 and d.textlength(text, font=f) > (x1 - x0) - 6:
        size -= 2
        f = font(size)
    d.text(((x0 + x1) / 2, (y0 + y1) / 2), text, font=f, fill=fill, anchor="mm")


def _fit(b, margin=0):
    """A square box centred in b, less the margin, and its scale against a 64-pixel cell."""
    x0, y0, x1, y1 = b
    s = min(x1 - x0, y1 - y0) - 2 * margin
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    return cx - s / 2, cy - s / 2, s / 64


def tile(d, b, colour, radius=8):
    x0, y0, x1, y1 = b
    d.rounded_rectangle((x0 + 2, y0 + 2, x1 - 2, y1 - 2), radius, fill=colour, outline=INK, width=3)


def coin(d, b, face=GOLD, rim=GOLD_DARK, mark="$"):
    x0, y0, x1, y1 = b
    d.ellipse((x0 + 4, y0 + 4, x1 - 4, y1 - 4), fill=rim)
    d.ellipse((x0 + 8, y0 + 8, x1 - 8, y1 - 8), fill=face)
    label(d, b, mark, fill=rim, size=max(10, int((y1 - y0) * 0.47)))


def gem(d, b, face=CYAN, edge=CYAN_DARK):
    ox, oy, k = _fit(b)
    P = lambda x, y: (ox + x * k, oy + y * k)
    top = [P(16, 14), P(48, 14), P(58, 26), P(32, 56), P(6, 26)]
    d.polygon(top, fill=face, outline=edge)
    d.line([P(6, 26), P(58, 26)], fill=edge, width=2)
    d.line([P(16, 14), P(32, 56), P(48, 14)], fill=edge, width=2)
    d.polygon([P(20, 16), P(28, 16), P(22, 24)], fill=WHITE)


def card(d, b, face, text):
    x0, y0, x1, y1 = b
    d.rounded_rectangle((x0 + 12, y0 + 6, x1 - 12, y1 - 6), 6, fill=face, outline=INK, width=2)
    label(d, (x0 + 12, y0 + 18, x1 - 12, y1 - 18), text, fill=WHITE, size=16)


def paper(d, b):
    x0, y0, x1, y1 = b
    d.rectangle((x0 + 14, y0 + 6, x1 - 14, y1 - 6), fill=PAPER, outline=INK, width=2)
    for k in range(4):
        d.line([(x0 + 20, y0 + 16 + k * 9), (x1 - 20, y0 + 16 + k * 9)], fill=INK, width=2)


def heart(d, b, face=(232, 84, 120, 255)):
    x0, y0, x1, y1 = b
    w = x1 - x0
    d.ellipse((x0 + 8, y0 + 12, x0 + w / 2 + 2, y0 + 36), fill=face)
    d.ellipse((x0 + w / 2 - 2, y0 + 12, x1 - 8, y0 + 36), fill=face)
    d.polygon([(x0 + 9, y0 + 28), (x1 - 9, y0 + 28), ((x0 + x1) / 2, y1 - 8)], fill=face)


def star(d, b, face=GOLD, edge=GOLD_DARK):
    x0, y0, x1, y1 = b
    cx, cy, r = (x0 + x1) / 2, (y0 + y1) / 2 + 2, (x1 - x0) / 2 - 6
    pts = []
    for k in range(10):
        a = math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy - rr * math.sin(a)))
    d.polygon(pts, fill=face, outline=edge)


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


def video(d, b):
    """The rewarded-ad mark: a screen with a play triangle."""
    ox, oy, k = _fit(b)
    d.rounded_rectangle((ox + 6 * k, oy + 12 * k, ox + 58 * k, oy + 52 * k), 8 * k, fill=RED, outline=INK, width=3)
    cx, cy = ox + 32 * k, oy + 32 * k
    d.polygon([(cx - 8 * k, cy - 11 * k), (cx - 8 * k, cy + 11 * k), (cx + 12 * k, cy)], fill=WHITE)


def dot(d, b, colour=RED):
    """A red dot: something new behind the entry it sits on."""
    x0, y0, x1, y1 = b
    d.ellipse((x0 + 8, y0 + 8, x1 - 8, y1 - 8), fill=colour, outline=WHITE, width=5)


def lock(d, b, body=(200, 160, 60, 255)):
    ox, oy, k = _fit(b)
    d.arc((ox + 18 * k, oy + 6 * k, ox + 46 * k, oy + 38 * k), 180, 360, fill=INK, width=max(3, int(7 * k)))
    d.line([(ox + 21 * k, oy + 22 * k), (ox + 21 * k, oy + 30 * k)], fill=INK, width=max(3, int(7 * k)))
    d.line([(ox + 43 * k, oy + 22 * k), (ox + 43 * k, oy + 30 * k)], fill=INK, width=max(3, int(7 * k)))
    d.rounded_rectangle((ox + 10 * k, oy + 28 * k, ox + 54 * k, oy + 58 * k), 6 * k, fill=body, outline=INK, width=3)
    d.ellipse((ox + 28 * k, oy + 36 * k, ox + 36 * k, oy + 44 * k), fill=INK)
    d.line([(ox + 32 * k, oy + 42 * k), (ox + 32 * k, oy + 50 * k)], fill=INK, width=3)


def finger(d, b, skin=SKIN):
    """A hand pointing up with its index finger: the guides' finger; its tip is at the cell's top centre."""
    ox, oy, k = _fit(b)
    P = lambda x, y: (ox + x * k, oy + y * k)
    d.rounded_rectangle((*P(16, 30), *P(50, 62)), 10 * k, fill=skin, outline=INK, width=3)   # the palm
    d.rounded_rectangle((*P(25, 2), *P(37, 40)), 6 * k, fill=skin, outline=INK, width=3)     # the index
    for x in (37, 43):
        d.rounded_rectangle((*P(x, 26), *P(x + 9, 44)), 4 * k, fill=skin, outline=INK, width=2)
    d.rounded_rectangle((*P(8, 34), *P(20, 50)), 5 * k, fill=skin, outline=INK, width=2)     # the thumb
    d.rectangle((*P(18, 56), *P(48, 62)), fill=(80, 120, 200, 255))                           # the cuff


def hand(d, b, skin=SKIN):
    """A hand pointing right: the to-do list's pointer; its tip is at the cell's right middle."""
    ox, oy, k = _fit(b)
    P = lambda x, y: (ox + x * k, oy + y * k)
    d.rounded_rectangle((*P(2, 18), *P(34, 52)), 10 * k, fill=skin, outline=INK, width=3)
    d.rounded_rectangle((*P(24, 18), *P(62, 30)), 6 * k, fill=skin, outline=INK, width=3)
    for y in (30, 38):
        d.rounded_rectangle((*P(26, y), *P(42, y + 9)), 4 * k, fill=skin, outline=INK, width=2)
    d.rectangle((*P(0, 20), *P(6, 50)), fill=(80, 120, 200, 255))


def check(d, b, colour=GREEN):
    x0, y0, x1, y1 = b
    d.ellipse((x0 + 4, y0 + 4, x1 - 4, y1 - 4), fill=colour, outline=INK, width=3)
    ox, oy, k = _fit(b)
    d.line([(ox + 18 * k, oy + 33 * k), (ox + 28 * k, oy + 43 * k), (ox + 46 * k, oy + 22 * k)], fill=WHITE,
           width=max(3, int(7 * k)))


def exclaim(d, b, colour=GOLD):
    x0, y0, x1, y1 = b
    d.ellipse((x0 + 4, y0 + 4, x1 - 4, y1 - 4), fill=colour, outline=INK, width=3)
    label(d, b, "!", fill=INK, size=int((y1 - y0) * 0.6))


def arrow(d, b, colour=GREEN, direction="up"):
    ox, oy, k = _fit(b)
    pts = [(32, 6), (58, 32), (42, 32), (42, 58), (22, 58), (22, 32), (6, 32)]
    turn = {"up": lambda x, y: (x, y), "right": lambda x, y: (64 - y, x), "down": lambda x, y: (x, 64 - y)}[direction]
    d.polygon([(ox + turn(x, y)[0] * k, oy + turn(x, y)[1] * k) for x, y in pts], fill=colour, outline=INK)


def pod(d, b):
    """The pet gacha's pod: a capsule, its lower half the colour of luck."""
    ox, oy, k = _fit(b)
    d.ellipse((ox + 8 * k, oy + 6 * k, ox + 56 * k, oy + 60 * k), fill=(250, 250, 250, 255), outline=INK, width=3)
    d.chord((ox + 8 * k, oy + 6 * k, ox + 56 * k, oy + 60 * k), 0, 180, fill=(120, 190, 240, 255), outline=INK,
            width=3)
    d.line([(ox + 8 * k, oy + 33 * k), (ox + 56 * k, oy + 33 * k)], fill=INK, width=3)
    d.ellipse((ox + 26 * k, oy + 26 * k, ox + 38 * k, oy + 40 * k), fill=GOLD, outline=INK, width=2)


def tin(d, b):
    """A tin of pet food."""
    ox, oy, k = _fit(b)
    d.rectangle((ox + 12 * k, oy + 18 * k, ox + 52 * k, oy + 52 * k), fill=(190, 200, 210, 255), outline=INK, width=3)
    d.ellipse((ox + 12 * k, oy + 10 * k, ox + 52 * k, oy + 26 * k), fill=(220, 226, 232, 255), outline=INK, width=3)
    d.rectangle((ox + 14 * k, oy + 30 * k, ox + 50 * k, oy + 44 * k), fill=(230, 110, 60, 255))
    d.ellipse((ox + 24 * k, oy + 32 * k, ox + 40 * k, oy + 42 * k), fill=WHITE)


def buff(d, b, colour=(90, 170, 90, 255), mark="up"):
    """A buff marker: a round badge with a rising arrow (income) or a heart (liking)."""
    x0, y0, x1, y1 = b
    d.ellipse((x0 + 4, y0 + 4, x1 - 4, y1 - 4), fill=colour, outline=INK, width=3)
    inner = (x0 + 14, y0 + 12, x1 - 14, y1 - 14)
    if mark == "heart":
        return heart(d, (x0 + 6, y0 + 6, x1 - 6, y1 - 2), WHITE)
    arrow(d, inner, WHITE)


def frame(d, b, colour=GOLD):
    """A buff icon's ring."""
    x0, y0, x1, y1 = b
    d.ellipse((x0 + 2, y0 + 2, x1 - 2, y1 - 2), outline=colour, width=6)
    d.ellipse((x0 + 2, y0 + 2, x1 - 2, y1 - 2), outline=INK, width=2)


def signature(d, b):
    """A signed line: a scrawl over a rule."""
    ox, oy, k = _fit(b)
    d.rectangle((ox + 2 * k, oy + 10 * k, ox + 62 * k, oy + 54 * k), fill=PAPER, outline=INK, width=2)
    pts = [(ox + (8 + 6 * i) * k, oy + (34 + (8 if i % 2 else -8)) * k) for i in range(9)]
    d.line(pts, fill=(40, 70, 160, 255), width=max(2, int(3 * k)), joint="curve")
    d.line([(ox + 8 * k, oy + 46 * k), (ox + 56 * k, oy + 46 * k)], fill=INK, width=2)


def building(d, b, colour, roof=(200, 90, 70, 255)):
    """A small building: the map's investment sites and zones."""
    ox, oy, k = _fit(b)
    d.polygon([(ox + 6 * k, oy + 28 * k), (ox + 32 * k, oy + 6 * k), (ox + 58 * k, oy + 28 * k)], fill=roof,
              outline=INK)
    d.rectangle((ox + 12 * k, oy + 28 * k, ox + 52 * k, oy + 58 * k), fill=colour, outline=INK, width=3)
    for x in (18, 38):
        d.rectangle((ox + x * k, oy + 34 * k, ox + (x + 8) * k, oy + 42 * k), fill=(250, 240, 180, 255), outline=INK)
    d.rectangle((ox + 28 * k, oy + 46 * k, ox + 36 * k, oy + 58 * k), fill=INK)


def car(d, b, colour):
    ox, oy, k = _fit(b)
    d.rounded_rectangle((ox + 4 * k, oy + 28 * k, ox + 60 * k, oy + 46 * k), 6 * k, fill=colour, outline=INK, width=3)
    d.polygon([(ox + 16 * k, oy + 28 * k), (ox + 22 * k, oy + 16 * k), (ox + 44 * k, oy + 16 * k),
               (ox + 50 * k, oy + 28 * k)], fill=shade(colour, 1.2), outline=INK)
    for x in (16, 48):
        d.ellipse((ox + (x - 7) * k, oy + 40 * k, ox + (x + 7) * k, oy + 54 * k), fill=INK)


def speaker(d, b, muted):
    ox, oy, k = _fit(b)
    d.polygon([(ox + 8 * k, oy + 24 * k), (ox + 20 * k, oy + 24 * k), (ox + 34 * k, oy + 10 * k),
               (ox + 34 * k, oy + 54 * k), (ox + 20 * k, oy + 40 * k), (ox + 8 * k, oy + 40 * k)], fill=WHITE,
              outline=INK)
    if muted:
        d.line([(ox + 40 * k, oy + 22 * k), (ox + 58 * k, oy + 42 * k)], fill=RED, width=max(3, int(6 * k)))
        d.line([(ox + 58 * k, oy + 22 * k), (ox + 40 * k, oy + 42 * k)], fill=RED, width=max(3, int(6 * k)))
    else:
        d.arc((ox + 30 * k, oy + 20 * k, ox + 48 * k, oy + 44 * k), 300, 60, fill=WHITE, width=max(2, int(4 * k)))
        d.arc((ox + 30 * k, oy + 12 * k, ox + 60 * k, oy + 52 * k), 300, 60, fill=WHITE, width=max(2, int(4 * k)))


def spinner(d, b):
    x0, y0, x1, y1 = b
    for i in range(8):
        a = i * math.pi / 4
        cx, cy = (x0 + x1) / 2 + 20 * math.cos(a), (y0 + y1) / 2 + 20 * math.sin(a)
        r = 3 + i * 0.6
        d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(250, 250, 250, 80 + i * 22))


def light(d, b, colour=(255, 236, 140, 255)):
    x0, y0, x1, y1 = b
    d.ellipse((x0 + 10, y0 + 10, x1 - 10, y1 - 10), fill=colour, outline=INK, width=3)
    d.ellipse((x0 + 20, y0 + 18, x0 + 30, y0 + 28), fill=WHITE)


def pointer(d, b):
    """The wheel's pointer: a red drop pointing down."""
    ox, oy, k = _fit(b)
    d.polygon([(ox + 14 * k, oy + 8 * k), (ox + 50 * k, oy + 8 * k), (ox + 32 * k, oy + 60 * k)], fill=RED,
              outline=INK)
    d.ellipse((ox + 24 * k, oy + 12 * k, ox + 40 * k, oy + 28 * k), fill=WHITE, outline=INK)


def wheel(d, b):
    x0, y0, x1, y1 = b
    colours = [(240, 200, 80, 255), (110, 170, 240, 255), (240, 130, 110, 255), (130, 200, 130, 255)]
    for i in range(8):
        d.pieslice((x0 + 2, y0 + 2, x1 - 2, y1 - 2), i * 45 - 90, i * 45 - 45, fill=colours[i % 4], outline=INK)
    d.ellipse((x0 + 2, y0 + 2, x1 - 2, y1 - 2), outline=INK, width=3)


def shine(d, b):
    """Rays behind a reward."""
    x0, y0, x1, y1 = b
    cx, cy, r = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2
    for i in range(12):
        a0, a1 = i * math.pi / 6, i * math.pi / 6 + math.pi / 14
        d.polygon([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                   (cx + r * math.cos(a1), cy + r * math.sin(a1))], fill=(255, 240, 170, 110))


def clouds(d, b):
    x0, y0, x1, y1 = b
    d.rectangle(b, fill=(236, 242, 250, 255))
    for i, (cx, cy, r) in enumerate(((14, 18, 14), (36, 14, 16), (54, 24, 12), (20, 46, 14), (46, 48, 16))):
        d.ellipse((x0 + cx - r, y0 + cy - r, x0 + cx + r, y0 + cy + r), fill=WHITE)


def dirt(d, b):
    x0, y0, x1, y1 = b
    for cx, cy, r in ((20, 40, 14), (40, 36, 16), (30, 24, 12), (50, 46, 10)):
        d.ellipse((x0 + cx - r, y0 + cy - r, x0 + cx + r, y0 + cy + r), fill=(150, 110, 70, 255), outline=INK)


def bolt(d, b, colour=GOLD):
    ox, oy, k = _fit(b)
    d.polygon([(ox + 36 * k, oy + 4 * k), (ox + 14 * k, oy + 36 * k), (ox + 30 * k, oy + 36 * k),
               (ox + 24 * k, oy + 60 * k), (ox + 50 * k, oy + 24 * k), (ox + 34 * k, oy + 24 * k)], fill=colour,
              outline=INK)


def medkit(d, b):
    x0, y0, x1, y1 = b
    d.rounded_rectangle((x0 + 6, y0 + 14, x1 - 6, y1 - 8), 8, fill=WHITE, outline=INK, width=3)
    d.rectangle((x0 + 28, y0 + 22, x1 - 28, y1 - 16), fill=RED)
    d.rectangle((x0 + 18, y0 + 32, x1 - 18, y1 - 26), fill=RED)


def pen(d, b):
    ox, oy, k = _fit(b)
    d.polygon([(ox + 44 * k, oy + 6 * k), (ox + 58 * k, oy + 20 * k), (ox + 20 * k, oy + 58 * k),
               (ox + 6 * k, oy + 58 * k), (ox + 6 * k, oy + 44 * k)], fill=(250, 200, 80, 255), outline=INK)
    d.line([(ox + 6 * k, oy + 44 * k), (ox + 20 * k, oy + 58 * k)], fill=INK, width=3)


def gear(d, b, colour=(200, 204, 212, 255)):
    x0, y0, x1, y1 = b
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    for i in range(8):
        a = i * math.pi / 4
        d.line([(cx, cy), (cx + 26 * math.cos(a), cy + 26 * math.sin(a))], fill=INK, width=11)
    d.ellipse((cx - 20, cy - 20, cx + 20, cy + 20), fill=colour, outline=INK, width=3)
    d.ellipse((cx - 7, cy - 7, cx + 7, cy + 7), fill=INK)


def card_pack(d, b, face):
    """A sealed foil pack of cards: crimped ends, a band with a star, a shine down one side."""
    ox, oy, k = _fit(b)
    P = lambda x, y: (ox + x * k, oy + y * k)
    d.rounded_rectangle((*P(12, 6), *P(52, 58)), max(2, int(4 * k)), fill=face, outline=INK, width=2)
    for y in (6, 54):
        d.rectangle((*P(12, y), *P(52, y + 4)), fill=shade(face, 0.7), outline=INK, width=1)
        for x in range(14, 52, 4):
            d.line([P(x, y), P(x, y + 4)], fill=INK, width=1)
    d.rectangle((*P(12, 24), *P(52, 40)), fill=shade(face, 1.35))
    star(d, (*P(18, 18), *P(46, 46)))
    d.polygon([P(16, 12), P(19, 12), P(19, 22), P(16, 22)], fill=shade(face, 1.6))
    d.polygon([P(16, 42), P(19, 42), P(19, 52), P(16, 52)], fill=shade(face, 1.6))


def rarity_plate(d, b, colour, stars):
    """A pet's rarity plate: a rim, a face lit from the top, a shine and one star per rank."""
    x0, y0, x1, y1 = b
    d.rounded_rectangle((x0 + 2, y0 + 2, x1 - 2, y1 - 2), 10, fill=shade(colour, 0.6), outline=INK, width=2)
    d.rounded_rectangle((x0 + 7, y0 + 7, x1 - 7, y1 - 7), 7, fill=colour)
    d.rounded_rectangle((x0 + 7, y0 + 7, x1 - 7, (y0 + y1) / 2), 7, fill=shade(colour, 1.25))
    d.polygon([(x0 + 11, y0 + 30), (x0 + 11, y0 + 22), (x0 + 22, y0 + 11), (x0 + 30, y0 + 11)], fill=shade(colour, 1.6))
    s = (x1 - x0 - 14) / 4
    left = (x0 + x1) / 2 - stars * s / 2
    for i in range(stars):
        cx, cy, r = left + (i + 0.5) * s, y1 - 8 - s / 2, s / 2
        pts = [(cx + (r if k % 2 == 0 else r * 0.45) * math.cos(math.pi / 2 + k * math.pi / 5),
                cy - (r if k % 2 == 0 else r * 0.45) * math.sin(math.pi / 2 + k * math.pi / 5)) for k in range(10)]
        d.polygon(pts, fill=GOLD, outline=INK)
