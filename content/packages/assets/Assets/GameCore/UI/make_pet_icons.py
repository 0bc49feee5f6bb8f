#!/usr/bin/python3
"""Draws the sample pet sprites into Pets/ beside this script: per pet of TbPetInfo a sheet under its icon
address with the head ("_0") and the bust ("_1"), and a piece sheet under its piece address; lists them in
the core package and points PetConfig's rarity sprites at the management sheet's rarity plates. Needs Pillow
(Debian python3-pil); the PNGs are committed. Rerun after a pet row is added."""
import json
import os
import struct
import uuid

from PIL import Image, ImageDraw

from icon_art import HERE, INK, PACKAGES, ROOT, SIZE, dump

SETTINGS = os.path.join(ROOT, "settings", "PetConfig.json")
RARITY = {"Normal": (150, 150, 150), "Rare": (70, 130, 220), "SuperRare": (160, 90, 210), "UltraRare": (235, 160, 40)}
FUR = [(214, 160, 96), (120, 110, 100), (240, 230, 210), (90, 70, 60)]


def load(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    # Tables may open with a comment line.
    return json.loads(text[text.index("\n") + 1:] if text.lstrip().startswith("//") else text)


def guid(name):
    return str(uuid.uuid5(uuid.NAMESPACE_URL, "hearthold/pets/" + name))


def head(d, b, fur, ring):
    x0, y0, x1, y1 = b
    d.ellipse((x0 + 2, y0 + 2, x1 - 2, y1 - 2), fill=ring + (255,))
    d.polygon([(x0 + 14, y0 + 26), (x0 + 18, y0 + 8), (x0 + 30, y0 + 20)], fill=fur + (255,), outline=INK)
    d.polygon([(x1 - 14, y0 + 26), (x1 - 18, y0 + 8), (x1 - 30, y0 + 20)], fill=fur + (255,), outline=INK)
    d.ellipse((x0 + 12, y0 + 16, x1 - 12, y1 - 8), fill=fur + (255,), outline=INK, width=2)
    d.ellipse((x0 + 22, y0 + 30, x0 + 27, y0 + 35), fill=INK)
    d.ellipse((x1 - 27, y0 + 30, x1 - 22, y0 + 35), fill=INK)
    d.ellipse((x0 + 29, y0 + 38, x1 - 29, y0 + 43), fill=INK)


def bust(d, b, fur, ring):
    x0, y0, x1, y1 = b
    d.rounded_rectangle((x0 + 2, y0 + 2, x1 - 2, y1 - 2), 10, fill=ring + (255,))
    d.ellipse((x0 + 14, y0 + 34, x1 - 14, y1 + 10), fill=fur + (255,), outline=INK, width=2)
    head(d, (x0 + 6, y0 - 2, x1 - 6, y1 - 14), fur, ring)


def piece(d, b, fur, ring):
    x0, y0, x1, y1 = b
    d.rounded_rectangle((x0 + 10, y0 + 16, x1 - 10, y1 - 6), 6, fill=ring + (255,), outline=INK, width=2)
    d.ellipse((x0 + 24, y0 + 4, x1 - 24, y0 + 22), fill=ring + (255,), outline=INK, width=2)
    d.ellipse((x0 + 22, y0 + 28, x1 - 22, y1 - 14), fill=fur + (255,), outline=INK, width=2)


def sheet(name, drawers, fur, ring):
    w = SIZE * len(drawers)
    im = Image.new("RGBA", (w, SIZE), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    sprites = []
    for i, (sprite, draw) in enumerate(drawers):
        draw(d, (i * SIZE, 0, (i + 1) * SIZE, SIZE), fur, ring)
        sprites.append({"local": 21300000 + 2 * i, "name": sprite, "rect": [i * SIZE, 0, SIZE, SIZE],
                        "pivot": [0.5, 0.5], "border": [0, 0, 0, 0], "pixelsPerUnit": 100})
    im.save(os.path.join(HERE, "Pets", name + ".png"), optimize=True)
    dump(os.path.join(HERE, "Pets", name + ".json"),
         {"format": "engine.texture/1", "guid": guid(name), "width": w, "height": SIZE,
          "pixels": {"$file": name + ".png"}, "sprites": sprites})
    return "Assets/GameCore/UI/Pets/" + name + ".json"


def parts(g, local):
    p = struct.unpack("<4i", uuid.UUID(g).bytes_le)
    return {"_val0": p[0], "_val1": p[1], "_val2": p[2], "_val3": p[3], "_fileId": local}


def main():
    pets = load(os.path.join(ROOT, "tables", "TbPetInfo.json"))
    prefix = json.load(open(os.path.join(ROOT, "tables", "TbPetConfig.json"), encoding="utf-8"))["IconPathPrefix"]
    assets = []
    for i, pet in enumerate(pets):
        fur, ring = FUR[i % len(FUR)], RARITY[pet["Rarity"]]
        icon = pet["IconPath"]
        assets.append({"path": sheet(icon, [(icon + "_0", head), (icon + "_1", bust)], fur, ring),
                       "aliases": [prefix + icon]})
        assets.append({"path": sheet(pet["PiecePath"], [(pet["PiecePath"], piece)], fur, ring),
                       "aliases": [prefix + pet["PiecePath"]]})
    packages = load(PACKAGES)
    core = next(b for b in packages["bundles"] if b["name"] == "core")
    # Entries already listed keep their places, so a rerun changes only its own lines.
    made = {a["path"]: a for a in assets}
    kept = [made.pop(a["path"], a) for a in core["assets"]
            if not a["path"].startswith("Assets/GameCore/UI/Pets/") or a["path"] in made]
    core["assets"] = kept + [a for a in assets if a["path"] in made]
    dump(PACKAGES, packages)

    # The rarity plates of the management sheet stand for every rarity sprite of the pet settings.
    management = json.load(open(os.path.join(HERE, "ManagementIcons.json"), encoding="utf-8"))
    plates = {s["name"][len("rarity_"):]: s["local"] for s in management["sprites"] if s["name"].startswith("rarity_")}
    settings = json.load(open(SETTINGS, encoding="utf-8"))
    fields = settings["fields"]
    for key in ("PetCommonBGDic", "PetCommonBG2Dic", "PetCommonWhiteBG2Dic", "PetCommonBGHeadDic", "PetBigBGDic",
                "PetCommonTextBGDic", "PetPieceSprites", "PetGcahaInfoSprites", "PetWikiRarityBGDic",
                "PetWikiRarityDic"):
        fields[key] = [[r, parts(management["guid"], plates[r])] for r in RARITY]
    fields.setdefault("PetCommonTextBGHeadDic", [[r, [1.0, 1.0, 1.0, 1.0]] for r in RARITY])
    dump(SETTINGS, settings)


if __name__ == "__main__":
    main()
