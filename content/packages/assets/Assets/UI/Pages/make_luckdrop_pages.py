#!/usr/bin/env python3
"""Writes the luck-drop pages: the box-opening page with its reward item, the ad offer pop-up and the pools'
preview, and the small clips they play. Edit the layouts here and rerun."""
import json
import os

from palette import BLUE, GOLD, GREEN, GREY, PANEL_DARK, SHADE
from make_hud_pages import Doc, C, O, T, img, text, at, stretch, write, ad_icon
from make_help_pages import button, loc, page_root

HERE = os.path.dirname(os.path.abspath(__file__))
CLIPS = os.path.join(HERE, "..", "Clips")
POP_CLIP = {"$asset": {"guid": "3c7e1a94-5d28-4f60-b1a3-9e2d4c6f8a01", "local": 0}}
ROLL_CLIP = {"$asset": {"guid": "3c7e1a94-5d28-4f60-b1a3-9e2d4c6f8a02", "local": 0}}
STAR_UP_GUID = "3c7e1a94-5d28-4f60-b1a3-9e2d4c6f8a1%d"
CURRENCY_ICONS = "7d3a5c91-2e84-4b6f-a0d1-9c8e7f6b5a43"
CELL_DARK = [0.24, 0.2, 0.36, 1]


def sprite(local):
    return {"$asset": {"guid": CURRENCY_ICONS, "local": local}}


CURRENCY_SPRITES = [{"Type": t, "Icon": sprite(l), "IconLarge": sprite(l)} for t, l in [
    ("Cash", 21300000), ("Diamond", 21300002), ("MedicalKit", 21300012), ("TenantExpCard", 21300024),
    ("CardPackBase", 21300018), ("CardPackRare", 21300020), ("CardPackLegend", 21300022)]]


def clip(name, guid, length, curves, events=()):
    with open(os.path.join(CLIPS, name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"format": "engine.clip/1", "guid": guid, "name": name, "length": length, "frameRate": 60,
                   "wrap": "Once", "curves": curves, "events": list(events)}, f, ensure_ascii=False, indent=2)
        f.write("\n")


def scale(path, keys):
    return [{"path": path, "component": "Transform", "property": "localScale." + a,
             "keys": [[t, v, 0, 0] for t, v in keys]} for a in "xy"]


def clips():
    # A layout of rewards pops in; a tap slot nudges the player; a star gained pops.
    clip("LuckDrop_Pop", POP_CLIP["$asset"]["guid"], 0.4, scale("", [(0, 0.6), (0.3, 1.06), (0.4, 1)]))
    clip("LuckDrop_Roll", ROLL_CLIP["$asset"]["guid"], 0.6, scale("", [(0, 1), (0.2, 1.3), (0.4, 0.9), (0.6, 1)]))
    for n in range(1, 5):
        clip("LuckDrop_StarUp%d" % n, STAR_UP_GUID % n, 0.5, scale("Star%d" % n, [(0, 0), (0.35, 1.4), (0.5, 1)]))


def anim(key, name, ref):
    return {"type": "SimpleAnimation", "key": key, "Clips": [{"PlayName": name, "Clip": ref}]}


def label(d, name, rect, idt, size=30, key=None):
    o = loc(d, name, rect, idt, size)
    if key:
        d.names[key] = o["id"]
    return o


# --- The pet-card pictures of the previews ---------------------------------------------------------------------

ICONS = os.path.join(HERE, "..", "..", "GameCore", "UI", "LuckDropIcons")
ICONS_GUID = "3c7e1a94-5d28-4f60-b1a3-9e2d4c6f8a30"
PET_CARDS = [("Pet/宠物卡紫色icon157.png", (150, 90, 210)), ("Pet/宠物卡蓝色icon157.png", (70, 130, 220)),
             ("Pet/宠物卡绿色icon157.png", (90, 170, 90)), ("Pet/PetCard/11001.png", (235, 160, 40))]


def png(path, width, height, rows):
    import struct
    import zlib

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def pet_card_icons():
    """A card with a paw for each pet-pod colour, side by side in one sheet."""
    size, rows = 64, []
    for y in range(size):
        row = []
        for i, (_, (r, g, b)) in enumerate(PET_CARDS):
            for x in range(size):
                inside = 8 <= x < 56 and 2 <= y < 62
                border = inside and (x < 11 or x >= 53 or y < 5 or y >= 59)
                paw = (x - 32) ** 2 + (y - 38) ** 2 < 100 or any((x - cx) ** 2 + (y - 22) ** 2 < 25 for cx in (22, 32, 42))
                c = (255, 255, 255) if border or (inside and paw) else (r, g, b)
                row += list(c) + [255 if inside else 0]
        rows.append(row)
    png(ICONS + ".png", size * len(PET_CARDS), size, rows)
    sprites = [{"local": 21300000 + 2 * i, "name": "petcard_%d" % i, "rect": [size * i, 0, size, size],
                "pivot": [0.5, 0.5], "border": [0, 0, 0, 0], "pixelsPerUnit": 100} for i in range(len(PET_CARDS))]
    with open(ICONS + ".json", "w", encoding="utf-8") as f:
        json.dump({"format": "engine.texture/1", "guid": ICONS_GUID, "width": size * len(PET_CARDS), "height": size,
                   "pixels": {"$file": "LuckDropIcons.png"}, "sprites": sprites}, f, ensure_ascii=False, indent=1)
        f.write("\n")
    return {str(21300000 + 2 * i): ["Assets/Diduzodiz/UI/Sprites/Addressable/" + a] for i, (a, _) in enumerate(PET_CARDS)}


# --- The reward item -------------------------------------------------------------------------------------------

def reward_item(d):
    def group(name, kids, key):
        return d.obj(name, stretch(), [], kids, key=key, active=False)

    def bgs(prefix, colors):
        return [d.obj("@%s%d" % (prefix, i + 1), stretch(), [img(c, False)], active=False) for i, c in enumerate(colors)]

    rarity = [[0.3, 0.5, 0.35, 1], [0.25, 0.4, 0.7, 1], [0.5, 0.3, 0.65, 1]]
    return d.obj("LuckDropRewardShowItem", at(0, 0, 240, 280), [
        img(CELL_DARK), {"type": "Button"},
        {"type": "LuckDropRewardShowItem", "key": "item", "currencySprites": CURRENCY_SPRITES}], [
        group("@_rectItemCashRoot", [
            d.obj("@_rewardCashIcon", at(0, 30, 150, 150), [img([1, 1, 1, 1], False)]),
            d.obj("@_txtItemCashRewardNumTxt", at(0, -100, 230, 60), [text("", 40)])], "g.cash"),
        group("@_rectItemRoot", [
            d.obj("@_rewardIcon", at(0, 30, 150, 150), [img([1, 1, 1, 1], False)]),
            d.obj("@_txtItemRewardNumTxt", at(0, -100, 230, 60), [text("", 40)])], "g.item"),
        group("@_rectCardRoot", bgs("_rectCardBg", [[0.3, 0.5, 0.35, 1], [0.25, 0.4, 0.7, 1], [0.7, 0.5, 0.15, 1]]) + [
            d.obj("@_imgCardIcon", at(0, 30, 150, 150), [img([1, 1, 1, 1], False)]),
            d.obj("@_txtCardNumTxt", at(0, -100, 230, 60), [text("", 40)])], "g.card"),
        group("@_rectPetRoot", bgs("_rectPetBg", rarity) + [
            d.obj("@_imgPetIcon", at(0, 30, 150, 150), [img([1, 1, 1, 1], False)]),
            d.obj("@_txtPetNameTxt", at(0, -100, 230, 60), [text("", 32)])], "g.pet"),
        group("@_rectPetPieceRoot", bgs("_rectPetPieceBg", rarity) + [
            d.obj("@_imgPetIPieceIcon", at(0, 40, 130, 130), [img([1, 1, 1, 1], False)]),
            d.obj("@_txtPetPieceNumTxt", at(70, -30, 90, 50), [text("", 32)]),
            d.obj("@_txtPetPieceNameTxt", at(0, -100, 230, 60), [text("", 30)])], "g.piece"),
    ], key="itemObj", active=False)


# --- The opening page ------------------------------------------------------------------------------------------

def luck_drop_page():
    d = Doc()
    stars = d.obj("StarRoot", at(0, 600, 420, 220),
                  [anim("t%d" % n, "StarUp", {"$asset": {"guid": STAR_UP_GUID % n, "local": 0}}) for n in range(1, 5)],
                  [d.obj("Star%d" % i, at(0, 0, 56, 56), [img(GOLD, False)], key="star%d" % i) for i in range(5)])
    slots = []
    for i in range(3):
        slots.append(d.obj("RollRoot%d" % i, at(-180 + 180 * i, 0, 140, 140), [], [
            d.obj("Point", at(0, 0, 70, 70), [img([0.1, 0.08, 0.16, 1], False), anim("p%d" % i, "roll", ROLL_CLIP)],
                  key="point%d" % i),
            d.obj("Click", at(0, 0, 56, 56), [img(GOLD, False)], key="click%d" % i)], key="slot%d" % i))
    tap = d.obj("@_btnClickRoll", at(0, 80, 900, 900), [img([0, 0, 0, 0.01]), {"type": "Button"}], [
        d.obj("@_rectClickNumRoot", at(0, -500, 600, 140), [img([0.12, 0.1, 0.2, 0.9], False)], slots)])
    roll = d.obj("@_rectRoolRoot", stretch(), [], [
        tap,
        d.obj("@_rectOpenBoxIdt", at(0, -620, 760, 90), [img([0.12, 0.1, 0.2, 0.9], False),
                                                         anim("openRoll", "roll", ROLL_CLIP)],
              [label(d, "Text", stretch(), "LuckDrop_TapToOpen", 40)], key="openHint"),
        d.obj("@_rectUpgradeBoxIdt", at(0, -620, 760, 90), [img([0.12, 0.1, 0.2, 0.9], False)],
              [label(d, "Text", stretch(), "LuckDrop_TapToUpgrade", 40)], active=False),
    ])

    def layout(name, n, xs, key):
        kids = [d.obj("@_rectReward%s%dPos" % (name, i + 1), at(x, 0, 240, 280), []) for i, x in enumerate(xs)]
        return d.obj("@_rectCount%sRoot" % name, at(0, 120, 1000, 320), [anim(key, "Show", POP_CLIP)], kids,
                     active=False)

    five = d.obj("RewardFive", at(0, 120, 1000, 700), [], [
        d.obj("@_rectRewardFive%dPos" % (i + 1), at(x, y, 240, 280), [])
        for i, (x, y) in enumerate([(-300, 170), (0, 170), (300, 170), (-150, -170), (150, -170)])])
    result = d.obj("@_rectResultRoot", stretch(), [], [
        label(d, "Title", at(0, 440, 800, 90), "LuckDrop_Rewards", 52),
        d.obj("@_rectRewardShow_root", at(0, 0, 10, 10), []),
        layout("One", 1, [0], "a1"), layout("Two", 2, [-160, 160], "a2"),
        layout("Three", 3, [-300, 0, 300], "a3"), layout("Four", 4, [-390, -130, 130, 390], "a4"),
        five,
        button(d, "@_btnClose", 0, -560, 380, 120, color=GREEN, key="close",
               children=[label(d, "Label", stretch(), "LuckDrop_Collect", 40)]),
        d.obj("@_rectTapToClose", at(0, -680, 700, 60), [], [label(d, "Text", stretch(), "LuckDrop_TapToClose", 30)],
              active=False),
    ], active=False)
    main = d.obj("MainLayer", stretch(), [], [
        # The 3D box drawn into the page's texture; violet where the texture cannot be drawn.
        d.obj("RawImage", at(0, 80, 900, 900), [{"type": "RawImage", "key": "raw", "color": [0.3, 0.22, 0.5, 1],
                                                     "raycastTarget": False}]),
        stars, roll, result,
        d.obj("FXUI_GlowTrans", at(0, 120, 10, 10), [{"type": "ParticleSystem", "key": "glow", "playOnAwake": False,
                                                       "duration": 0.8, "lifetime": 0.5, "unscaled": True}])])
    page = {"type": "LuckDropPage", "LayerName": "Popup", "_rawImageLuckDrop": C("raw"),
            "rollRootList": [O("slot%d" % i) for i in range(3)], "starList": [O("star%d" % i) for i in range(5)],
            "clickList": [O("click%d" % i) for i in range(3)], "pointList": [O("point%d" % i) for i in range(3)],
            "pointListAnimation": [C("p0"), C("p1"), C("p2"), C("openRoll")],
            "rewardItemTemplate": C("item"),
            "OneToTwo": C("t1"), "TwoToThree": C("t2"), "ThreeToFour": C("t3"), "FourToFive": C("t4"),
            "OneRewardAnime": C("a1"), "TwoRewardAnime": C("a2"), "ThreeRewardAnime": C("a3"),
            "FourRewardAnime": C("a4"), "FXUI_GlowTrans": C("glow")}
    root = page_root(d, "LuckDropPage", page, [
        d.obj("Shade", stretch(), [img([0.05, 0.04, 0.1, 0.98])]), main,
        d.obj("Templates", at(0, 0, 0, 0), [], [reward_item(d)])])
    write("LuckDropPage", "3c7e1a94-5d28-4f60-b1a3-9e2d4c6f8a20", root)


# --- The ad pop-up ---------------------------------------------------------------------------------------------

def luck_drop_pop_page():
    d = Doc()
    ad = d.obj("@_adGachaBtn", at(0, -180, 420, 130), [
        img(GREEN), {"type": "Button", "key": "adBtn"},
        {"type": "AdEventBtnCtrlBasic", "key": "ad", "ID": 20, "goLoadingAd": O("adLoading"), "goAd": O("adReady"),
         "adIcon": O("adIcon"), "Label_Watch": T("adLabel"), "btn": C("adBtn")}], [
        d.obj("Loading", stretch(), [text("...", 36)], key="adLoading", active=False),
        d.obj("Ad", stretch(), [], [
            d.obj("Icon", at(-140, 0, 70, 70), [ad_icon()], key="adIcon"),
            d.obj("Label", at(40, 0, 260, 70), [], [label(d, "Text", stretch(), "LuckDrop_Pop_Watch", 36)],
                  key="adLabel")], key="adReady"),
        d.obj("RedPoint", at(195, 50, 40, 40), [img([0.9, 0.15, 0.15, 1], False)], key="dot")])
    grey = d.obj("_greyAdGachaInfoBtn", at(0, -180, 420, 130), [img(GREY, False)], [
        label(d, "Text", stretch(), "LuckDrop_Pop_NoneLeft", 32)], key="grey", active=False)
    main = d.obj("Main", at(0, 0, 900, 900), [img(PANEL_DARK)], [
        label(d, "Title", at(0, 370, 700, 80), "LuckDrop_Pop_Title", 44),
        button(d, "_btnClose", 400, 380, 90, 90, "X", color=GREY, key="close"),
        d.obj("Box", at(0, 120, 260, 260), [{"type": "Image", "sprite": {"$asset": {
            "guid": "81538464-1bad-5108-a0b1-79cecf5f935f", "local": 21300010}}, "color": [1, 1, 1, 1],
            "raycastTarget": False}]),
        label(d, "Desc", at(0, -40, 760, 60), "LuckDrop_Pop_Desc", 30),
        d.obj("@_adGachaTimesText", at(0, -300, 300, 60), [text("", 36, key="times")]),
        button(d, "@_adGachaInfoBtn", 360, -300, 90, 90, "i", color=BLUE, key="info"),
        ad, grey])
    page = {"type": "LuckDropPopPage", "LayerName": "Popup", "_btnClose": C("close.btn"),
            "_adGachaInfoBtn": C("info.btn"), "_greyAdGachaInfoBtn": O("grey"), "_adGachaBtn": C("ad"),
            "_adGachaRedPoint": O("dot"), "_adGachaTimesText": C("times")}
    write("LuckDropPopPage", "3c7e1a94-5d28-4f60-b1a3-9e2d4c6f8a21",
          page_root(d, "LuckDropPopPage", page, [d.obj("Shade", stretch(), [img(SHADE)]), main]))


# --- The pools' preview ----------------------------------------------------------------------------------------

def preview_entry(d, k):
    return d.obj("PetCachaNewSmllItem", at(0, 0, 200, 240), [
        {"type": "PetCachaNewSmllItem", "key": k, "currencySprites": CURRENCY_SPRITES}], [
        d.obj("@_btnRewordBgClcik", stretch(), [img(CELL_DARK), {"type": "Button"}], [
            d.obj("@rewardIcon", at(0, 35, 100, 100), [img([1, 1, 1, 1], False)]),
            d.obj("@num", at(0, -40, 196, 40), [text("", 22)]),
            d.obj("bg", at(0, -95, 200, 50), [img([0.1, 0.08, 0.16, 1], False)], [
                d.obj("@_txtWeightText", at(-20, 0, 140, 44), [text("", 24)]),
                d.obj("@_btnPrevew", at(75, 0, 44, 44), [img(BLUE), {"type": "Button"}],
                      [d.obj("Mark", stretch(), [text("?", 26)])], active=False)])]),
        d.obj("@_rectConditionRoot", at(0, 100, 200, 44), [], [
            d.obj("bg", stretch(), [img([0.7, 0.2, 0.2, 1], False)], [
                d.obj("@_txtPlayerLevel", stretch(), [text("", 22)])])], active=False),
    ], key=k + "obj")


def preview_section(d, i):
    k = "s%d" % i
    entries = [preview_entry(d, "%se%d" % (k, j)) for j in range(4)]
    return d.obj("PetGachaPreviewNewItem%d" % i, at(0, 0, 940, 262), [
        img([0.16, 0.14, 0.24, 1], False),
        {"type": "PetGachaPreviewNewItem", "key": k, "_starList": [O("%sstar%d" % (k, s)) for s in range(5)],
         "PetCachaNewSmllItemList": [C("%se%d" % (k, j)) for j in range(4)], "itemRoot": T(k + "entries")}], [
        d.obj("Stars", at(-380, 0, 150, 40), [], [
            d.obj("Star%d" % s, at(-60 + 30 * s, 0, 26, 26), [img(GOLD, False)], key="%sstar%d" % (k, s))
            for s in range(5)]),
        d.obj("Entries", at(110, 0, 800, 250), [
            {"type": "HorizontalLayoutGroup", "spacing": 12, "childControlWidth": False,
             "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False,
             "childAlignment": "MiddleLeft"}], entries, key=k + "entries")])


def preview_new_page():
    d = Doc()
    sections = [preview_section(d, i) for i in range(5)]
    root_list = d.obj("Sections", at(0, -55, 960, 1370), [
        {"type": "VerticalLayoutGroup", "spacing": 6, "childControlWidth": False, "childControlHeight": False,
         "childForceExpandWidth": False, "childForceExpandHeight": False, "childAlignment": "UpperCenter"}],
        sections, key="sections")
    # Under the top bar's band: the title and the close button stay clear of it.
    main = d.obj("Main", at(0, -160, 1000, 1540), [img(PANEL_DARK)], [
        label(d, "Title", at(0, 710, 700, 80), "LuckDrop_Preview_Title", 44),
        button(d, "_btnClose", 440, 710, 90, 90, "X", color=GREY, key="close"), root_list])
    page = {"type": "ShopLuckDropRewardPreviewNewPage", "LayerName": "Popup", "_btnClose": C("close.btn"),
            "itemRoot": T("sections"), "PetGachaPreviewNewItemList": [C("s%d" % i) for i in range(5)]}
    write("ShopLuckDropRewardPreviewNewPage", "3c7e1a94-5d28-4f60-b1a3-9e2d4c6f8a22",
          page_root(d, "ShopLuckDropRewardPreviewNewPage", page, [d.obj("Shade", stretch(), [img(SHADE)]), main]))


def preview_grid_page():
    d = Doc()
    title = d.obj("PetCachaRewardShowTitleItem", at(0, 0, 900, 60), [
        img([0.16, 0.14, 0.24, 1], False),
        {"type": "PetCachaRewardShowTitleItem", "_starList": [O("tstar%d" % s) for s in range(5)]}], [
        d.obj("Star%d" % s, at(-120 + 60 * s, 0, 40, 40), [img(GOLD, False)], key="tstar%d" % s) for s in range(5)],
        key="titleCell", active=False)
    cell = d.obj("PetCachaRewardShowItem", at(0, 0, 200, 200), [
        img(CELL_DARK), {"type": "Button"}, {"type": "PetCachaRewardShowItem"}], [
        d.obj("bg", stretch(), [], [
            d.obj("RewordBg", at(0, 20, 200, 160), [], [
                d.obj("@rewardIcon", at(0, 20, 90, 90), [img([1, 1, 1, 1], False)]),
                d.obj("@num", at(0, -50, 196, 40), [text("", 22)])]),
            d.obj("bg", at(0, -78, 200, 44), [img([0.1, 0.08, 0.16, 1], False)], [
                d.obj("@_txtWeightText", at(-20, 0, 140, 40), [text("", 24)]),
                d.obj("@_btnPrevew", at(75, 0, 40, 40), [img(BLUE), {"type": "Button"}],
                      [d.obj("Mark", stretch(), [text("?", 26)])], active=False)]),
            d.obj("@_rectConditionRoot", at(0, 80, 200, 40), [img([0.7, 0.2, 0.2, 1], False)], [
                d.obj("@_txtPlayerLevel", stretch(), [text("", 22)])], active=False)])],
        key="rewardCell", active=False)
    content = d.obj("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]}, [],
                    key="content")
    grid = d.obj("Grid", at(0, -40, 940, 1500), [
        img([0, 0, 0, 0.01]), {"type": "RectMask2D"},
        {"type": "ScrollRect", "content": T("content"), "horizontal": False, "vertical": True},
        {"type": "RecyclingGrid", "key": "grid", "vertical": True, "spacing": [16, 10], "rowAlignment": "Center"}],
        [content])
    main = d.obj("Main", at(0, -60, 1000, 1700), [img(PANEL_DARK)], [
        label(d, "Title", at(0, 790, 700, 80), "LuckDrop_Preview_Title", 44),
        button(d, "_btnClose", 440, 790, 90, 90, "X", color=GREY, key="close"), grid])
    page = {"type": "ShopLuckDropRewardPreviewPage", "LayerName": "Popup", "_btnClose": C("close.btn"),
            "mainScroller": C("grid"), "rewardCellTemplate": O("rewardCell"), "titleCellTemplate": O("titleCell")}
    write("ShopLuckDropRewardPreviewPage", "3c7e1a94-5d28-4f60-b1a3-9e2d4c6f8a23",
          page_root(d, "ShopLuckDropRewardPreviewPage", page, [d.obj("Shade", stretch(), [img(SHADE)]), main,
                                                               d.obj("Templates", at(0, 0, 0, 0), [], [title, cell])]))


if __name__ == "__main__":
    pet_card_icons()
    clips()
    luck_drop_page()
    luck_drop_pop_page()
    preview_new_page()
    preview_grid_page()
