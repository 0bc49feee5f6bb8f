#!/usr/bin/env python3
"""Writes the pet pages: the hand-book and its picker twin with their cell, the pet's page with its tip, the
rename, wiki, help and take-off pages, the level-up shortfall page, and the cell's pulse clip. Objects carry the
names of the fields they fill. Edit the layouts here and rerun."""
import json
import os

from palette import BLUE, GOLD, GREEN, GREY, RED, INK
from make_hud_pages import Doc, O, T, C, img, text, at, stretch, write, HERE
from make_help_pages import page_root, card
from make_listing_pages import stars, name_item

PANEL = [0.97, 0.94, 0.88, 1]
CARD = [1, 1, 1, 1]
DARK = (0.1, 0.1, 0.12, 1)
SHADE = [0, 0, 0, 0.6]
PULSE_CLIP = {"$asset": {"guid": "c4a1e7d2-5b38-4f06-9e2a-71d3b8c5f041", "local": 0}}
PULSE_CLIP_GUID = "c4a1e7d2-5b38-4f06-9e2a-71d3b8c5f041"
SEAL_CLIP_GUID = "c4a1e7d2-5b38-4f06-9e2a-71d3b8c5f042"
PROPERTY_CLIP_GUID = "c4a1e7d2-5b38-4f06-9e2a-71d3b8c5f043"
SEAL_CLIP = {"$asset": {"guid": SEAL_CLIP_GUID, "local": 0}}
PROPERTY_CLIP = {"$asset": {"guid": PROPERTY_CLIP_GUID, "local": 0}}
CELL_W, CELL_H = 300, 380


def label(d, name, rect, t="", size=28, color=DARK, key=None, align="Center"):
    return d.obj(name, rect, [text(t, size, align, key=key, color=color)], key=key and key + "Obj")


def button(d, name, rect, caption=None, color=BLUE, key=None, active=True, children=(), size=28):
    kids = [d.obj("Label", stretch(), [text(caption, size)])] if caption else []
    return d.obj(name, rect, [img(color), {"type": "Button", "key": (key or name) + ".btn"}], kids + list(children),
                 key=key, active=active)


def close_button(d, x, y, key="close", name="_btnClose"):
    return button(d, name, at(x, y, 90, 90), "X", GREY, key=key)


def marker(d, name, x, y, key):
    return d.obj(name, at(x, y, 44, 44), [img(RED, False)], [
        d.obj("Mark", stretch(), [text("!", 28)])], key=key, active=False)


# --- The hand-book cell -----------------------------------------------------------------------------------------

def cell(d):
    k = "cell_"
    unlocked = d.obj("_unlockedLayer", stretch(), [], [
        d.obj("_unlockIconImageGreyBG", at(0, 40, 260, 260), [img(GREY, False)], key=k + "grey", active=False),
        d.obj("_unlockIconImageBG", at(0, 40, 260, 260), [dict(img([0.85, 0.9, 1, 1], False), key=k + "bg")]),
        d.obj("_unlockIconImage", at(0, 40, 230, 230), [dict(img([1, 1, 1, 1], False), key=k + "icon"),
                                                        {"type": "ToneEffect", "key": k + "tone", "greyScale": True}]),
        label(d, "_nameText", at(0, -120, 280, 40), "", 26, key=k + "name"),
        d.obj("_levelTextBg", at(-90, 150, 110, 44), [img([0.2, 0.2, 0.25, 0.9], False)], [
            label(d, "_levelText", stretch(), "", 24, (1, 1, 1, 1), key=k + "level")]),
        d.obj("_propertyLayer", at(0, -165, 280, 40), [], [
            d.obj("_incomeBuffIcon", at(-115, 0, 36, 36), [img(GOLD, False)], key=k + "income"),
            d.obj("_likabilityBuffIcon", at(-73, 0, 36, 36), [img([0.95, 0.5, 0.6, 1], False)], key=k + "like",
                  active=False),
            label(d, "_buffText", at(20, 0, 160, 36), "", 24, key=k + "buff")], key=k + "property"),
        d.obj("_sickLayer", at(90, 150, 90, 44), [img(RED, False)], [
            d.obj("Label", stretch(), [text("Sick", 22)])], key=k + "sick", active=False),
        d.obj("_signedObj", at(0, 150, 90, 44), [img(GREEN, False)], [
            d.obj("Label", stretch(), [text("Home", 22)])], key=k + "signed", active=False),
        marker(d, "_canLevelUpObj", 120, 170, k + "up"),
        marker(d, "_canLevelUpObj2", 120, -120, k + "up2")], key=k + "unlocked")
    locked = d.obj("_lockedLayer", stretch(), [], [
        d.obj("_lockedIconImage", at(0, 40, 230, 230), [dict(img([0.3, 0.3, 0.35, 1], False), key=k + "lockedIcon")]),
        label(d, "_nameTextLocked", at(0, -120, 280, 40), "???", 26)], key=k + "locked", active=False)
    comp = {"type": "PetHandbookItem", "key": "petCell", "_btnMain": C(k + "main.btn"),
            "_unlockedLayer": O(k + "unlocked"), "_lockedLayer": O(k + "locked"), "_sickLayer": O(k + "sick"),
            "_nameText": C(k + "name"), "_levelText": C(k + "level"), "_unlockIconImageGreyBG": O(k + "grey"),
            "_unlockIconImageBG": C(k + "bg"), "_unlockIconImage": C(k + "icon"), "_unlockIconUiEffect": C(k + "tone"),
            "_lockedIconImage": C(k + "lockedIcon"), "_propertyLayer": O(k + "property"),
            "_incomeBuffIcon": O(k + "income"), "_likabilityBuffIcon": O(k + "like"), "_buffText": C(k + "buff"),
            "_canLevelUpObj": O(k + "up"), "_canLevelUpObj2": O(k + "up2"), "_signedObj": O(k + "signed"),
            "CanLevelupClip": C(k + "clip")}
    anim = {"type": "SimpleAnimation", "key": k + "clip", "Clips": [{"PlayName": "CanLevelupClip", "Clip": PULSE_CLIP}]}
    return d.obj("PetHandbookItem", at(0, 0, CELL_W, CELL_H), [comp, anim], [
        d.obj("Frame", stretch(), [img(CARD, False)]),
        button(d, "_btnMain", stretch(), None, [1, 1, 1, 0], key=k + "main"),
        unlocked, locked], key="petCellObj", active=False)


def grid(d, k, w, h, y):
    content = d.obj("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]}, [],
                    key=k + "content")
    return d.obj("Grid", at(0, y, w, h), [
        img([0, 0, 0, 0.01]), {"type": "RectMask2D"},
        {"type": "ScrollRect", "content": {"@rect": k + "content"}, "horizontal": False},
        {"type": "RecyclingGrid", "key": k + "grid", "vertical": True, "spacing": [30, 30], "rowAlignment": "Center"}],
                 [content], key=k + "gridObj")


def handbook_page(name, guid):
    d = Doc()
    k = "hb_"

    def tab(field, caption, x, bg_key, text_key):
        return button(d, field, at(x, 0, 260, 80), None, [0.35, 0.35, 0.4, 1], key=field, children=[
            d.obj("SelectedBG", stretch(), [img(GOLD, False)], key=bg_key, active=False),
            d.obj("Label", stretch(), [text(caption, 28, key=text_key)])])

    tabs = d.obj("Tabs", at(-210, 0, 560, 80), [], [
        tab("_btnSelectUnlock", "Owned", -140, k + "gotBg", k + "gotText"),
        tab("_btnSelectLocked", "Missing", 140, k + "unGotBg", k + "unGotText")])
    drop = d.obj("DropdownSorting", at(260, 0, 260, 70), [
        img([1, 1, 1, 1]), {"type": "Dropdown", "key": k + "drop", "captionText": C(k + "dropLabel")}], [
        d.obj("Label", stretch(), [text("", 26, key=k + "dropLabel", color=DARK)])])
    direction = button(d, "BtnSortingDirection", at(440, 0, 70, 70), "v", BLUE, key=k + "dir")
    bar = d.obj("Bar", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -140],
                        "sizeDelta": [1040, 80]}, [], [tabs, drop, direction])
    bottom = d.obj("_bottomLayer", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 80],
                                    "sizeDelta": [1040, 120]}, [img([0.9, 0.86, 0.78, 1], False)], [
        button(d, "_btnGetPet", at(0, 0, 360, 96), "Get pets", GREEN, key=k + "getPet", children=[
            d.obj("_btnGetPetRedPoint", at(170, 40, 30, 30), [img(RED, False)], key=k + "getPetDot", active=False)])],
                   key=k + "bottom")
    empty_got = d.obj("_noPetLayer", at(0, 0, 800, 300), [], [
        label(d, "Label", at(0, 60, 800, 80), "No pets yet", 36),
        button(d, "_btnGetPet2", at(0, -60, 360, 96), "Get pets", GREEN, key=k + "getPet2")],
                      key=k + "noPet", active=False)
    empty_all = d.obj("_allPetLayer", at(0, 0, 800, 120), [], [label(d, "Label", stretch(), "Nothing to show", 36)],
                      key=k + "allPet", active=False)
    body = d.obj("MainLayer", stretch(), [img(PANEL)], [
        d.obj("Header", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -50],
                         "sizeDelta": [1040, 90]}, [], [
            label(d, "Title", at(0, 0, 500, 70), "Pets", 44),
            button(d, "_btnHelp", at(-470, 0, 80, 80), "?", BLUE, key=k + "help"),
            close_button(d, 470, 0, key=k + "close")]),
        bar,
        d.obj("GridArea", {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, -10],
                           "sizeDelta": [-40, -380]}, [], [
            d.obj("Grid", stretch(), [
                img([0, 0, 0, 0.01]), {"type": "RectMask2D"},
                {"type": "ScrollRect", "content": {"@rect": k + "content"}, "horizontal": False},
                {"type": "RecyclingGrid", "key": k + "grid", "vertical": True, "spacing": [30, 30],
                 "rowAlignment": "Center"}],
                  [d.obj("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
                         [], key=k + "content")]),
            empty_got, empty_all, cell(d)]),
        bottom])
    page = {"type": "PetHandbookPage", "LayerName": "Normal", "_btnClose": C(k + "close.btn"),
            "_btnSelectUnlock": C("_btnSelectUnlock.btn"), "_btnHelp": C(k + "help.btn"),
            "_btnSelectUnlockText": C(k + "gotText"), "_btnUnlockSelectedBG": O(k + "gotBg"),
            "_btnSelectLocked": C("_btnSelectLocked.btn"), "_btnSelectLockedText": C(k + "unGotText"),
            "_btnLockedSelectedBG": O(k + "unGotBg"), "DropdownSorting": C(k + "drop"),
            "BtnSortingDirection": C(k + "dir.btn"), "grid": C(k + "grid"), "cellTemplate": C("petCell"),
            "_btnSelectColor": [0.1, 0.1, 0.12, 1], "_btnUnselectColor": [1, 1, 1, 1],
            "_btnGetPet": C(k + "getPet.btn"), "_btnGetPetRedPoint": O(k + "getPetDot"),
            "_btnGetPet2": C(k + "getPet2.btn"), "_noPetLayer": O(k + "noPet"), "_allPetLayer": O(k + "allPet"),
            "_bottomLayer": O(k + "bottom")}
    write(name, guid, page_root(d, name, page, [body]))


# --- The pet's page ---------------------------------------------------------------------------------------------

def bar_fill(d, name, width, color, key):
    """A fill bar drawn from the left edge of its background: its width is what the page sets."""
    return d.obj(name, {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "anchoredPosition": [0, 0],
                        "sizeDelta": [width, 24]}, [img(color, False)], key=key)


def detail_page():
    d = Doc()
    k = "pd_"
    top = d.obj("Top", at(0, 330, 940, 420), [], [
        # The rarity plate frames the portrait all round: its edge and outline stay outside the portrait.
        d.obj("Mask", at(-250, 0, 320, 320), [img([0.85, 0.9, 1, 1], False), {"type": "RectMask2D"}], [
            d.obj("@_imgPetIcon", at(0, 0, 300, 300), [img([1, 1, 1, 1], False)])]),
        button(d, "@_btnPetInfoButton", at(-90, 160, 70, 70), "i", BLUE),
        d.obj("LevelBg", at(-370, 160, 120, 50), [img(GOLD, False)]),
        d.obj("@_txtLevel", at(-370, 160, 120, 50), [text("", 26, color=DARK)]),
        d.obj("@_txtCustomName", at(180, 150, 360, 60), [text("", 36, "Left", color=DARK)]),
        button(d, "@_btnCustomName", at(410, 150, 70, 70), "Aa", BLUE),
        d.obj("@_txtCustomDesc", at(220, 40, 460, 130), [text("", 24, "Left", color=DARK)]),
        d.obj("Room", at(180, -120, 380, 100), [], [
            d.obj("@_txtRoomName", stretch(), [text("", 24, "Left", color=DARK)])], key=k + "room", active=False),
        button(d, "@_btnManage", at(420, -120, 90, 90), "Off", GREY, children=[
            d.obj("@_rectManagerGrey", stretch(), [img([0.3, 0.3, 0.3, 0.7], False)], active=False)]),
        d.obj("_signLayer", at(-370, -160, 120, 50), [img(GREEN, False)], [
            d.obj("Label", stretch(), [text("Home", 24)])], key=k + "sign", active=False)])
    tip = d.obj("Tip", at(200, 190, 520, 140), [img([0.15, 0.15, 0.2, 0.95], False),
                                                  {"type": "CanvasGroup", "key": k + "tipGroup", "alpha": 0,
                                                   "blocksRaycasts": False},
                                                  {"type": "UICommonTipLayer", "key": k + "tip", "_showSeconds": 2}], [
        d.obj("_tipText1", at(0, 30, 480, 50), [text("", 24, key=k + "tip1")]),
        d.obj("_tipArrow", at(-60, -30, 60, 40), [text(">", 28)], key=k + "tipArrow"),
        d.obj("_tipText2", at(60, -30, 160, 40), [text("", 24, key=k + "tip2")])])
    health = d.obj("Health", at(0, -50, 940, 100), [], [
        d.obj("@_txtHealth", at(-200, 20, 480, 44), [text("", 26, "Left", color=DARK)]),
        d.obj("@_txtHealthAdd", at(150, 20, 160, 44), [text("", 26, color=DARK)]),
        button(d, "@_btnHealthInfoButton", at(400, 20, 60, 60), "?", BLUE),
        d.obj("Bar", at(-100, -26, 600, 24), [img([0.8, 0.8, 0.8, 1], False)], [
            bar_fill(d, "@_rectNextHealthProgressImage", 600, [0.6, 0.85, 0.6, 1], k + "healthNext"),
            bar_fill(d, "@_rectHealthProgressImage", 600, GREEN, k + "health")])], key=k + "health", active=False)
    main = d.obj("Main", at(0, 40, 940, 80), [], [
        # Clear of the page's "<" at the panel's left edge.
        d.obj("_cashPropertyImage", at(-390, 0, 50, 50), [img(GOLD, False)], key=k + "cash"),
        d.obj("_likePropertyImage", at(-390, 0, 50, 50), [img([0.95, 0.5, 0.6, 1], False)], key=k + "like",
              active=False),
        d.obj("@_txtBuff", at(-110, 0, 480, 50), [text("", 28, "Left", color=DARK)]),
        d.obj("Next", at(300, 0, 280, 50), [], [
            d.obj("Arrow", at(-100, 0, 50, 50), [text(">", 30, color=DARK)]),
            d.obj("@_txtBuffNextLevel", at(40, 0, 180, 50), [text("", 28, color=DARK)])], key=k + "next")],
                 key=k + "main")
    sick = d.obj("Sick", at(0, 0, 940, 120), [], [
        d.obj("Label", stretch(), [text("Your pet is sick and needs treatment.", 28, color=DARK)])],
                 key=k + "sick", active=False)
    prop = d.obj("Property", at(0, -40, 1000, 200), [], [
        d.obj("_propertyCommonBG", stretch(), [img([0.93, 0.9, 0.84, 1], False)], key=k + "commonBg", active=False),
        d.obj("_mainPropertyBG", stretch(), [img([0.93, 0.9, 0.84, 1], False)], key=k + "mainBg"),
        d.obj("_healthBG", at(0, -50, 1000, 100), [img([0.93, 0.9, 0.84, 1], False)], key=k + "healthBg"),
        d.obj("_sickBG", stretch(), [img([0.93, 0.9, 0.84, 1], False)], key=k + "sickBg"),
        main, health, sick], key=k + "prop")

    def cost(n, y):
        sfx = "" if n == 1 else "2"
        # The amounts sit on a light plate: the held part turns red when short and must read there.
        return d.obj("Cost%d" % n, at(0, y, 440, 40), [], [
            d.obj("@_imgCostIcon" + sfx, at(-195, 0, 40, 40), [img([1, 1, 1, 1], False)]),
            d.obj("BarBg", at(-60, 0, 200, 24), [img([0.15, 0.3, 0.18, 1], False)], [
                bar_fill(d, "Fill", 200, GOLD, k + "bar%d" % n)]),
            d.obj("Plate", at(135, 0, 150, 40), [img(PANEL, False)], [
                d.obj("@_txtCostNum" + sfx, stretch(), [text("", 24, color=DARK)])])], key=k + "cost%d" % n)

    upgrade = button(d, "@_btnUpgrade", at(0, 0, 480, 170), None, GREEN, children=[
        d.obj("Label", at(0, 55, 400, 50), [text("Level up", 32)]),
        cost(1, 5), cost(2, -45),
        d.obj("_canUpgradeLayer", at(220, 70, 44, 44), [img(RED, False)], [d.obj("Mark", stretch(), [text("!", 28)])],
              key=k + "can", active=False)])
    bottom = d.obj("Bottom", at(0, -420, 940, 180), [], [
        upgrade,
        button(d, "@_btnMax", at(0, 0, 480, 140), "Top level", GREY, active=False),
        button(d, "@_btnTreatment", at(0, 0, 480, 140), "Treatment", RED, active=False),
        d.obj("_canUpgradeLayer2", at(0, 100, 500, 20), [img(GOLD, False)], key=k + "can2", active=False)])
    unlock = d.obj("Unlock", stretch(), [], [top, prop, tip, bottom,
                                             d.obj("Particle", at(0, 300, 10, 10),
                                                   [{"type": "ParticleSystem", "key": k + "particle", "duration": 0.5,
                                                     "lifetime": 0.5, "loop": False, "playOnAwake": False}])],
                   key=k + "unlock")
    locked = d.obj("Locked", stretch(), [], [
        d.obj("Mask", at(0, 150, 420, 420), [img([0.3, 0.3, 0.35, 1], False), {"type": "RectMask2D"}], [
            d.obj("@_imgPetIconLocked", at(0, 0, 380, 380), [img([0.15, 0.15, 0.18, 1], False)])]),
        label(d, "Label", at(0, -160, 700, 60), "Not found yet", 34)], key=k + "locked", active=False)
    panel = d.obj("MainLayer", at(0, 0, 1040, 1240), [img(PANEL)], [
        d.obj("_PetIconBG", at(-250, 330, 400, 400), [dict(img([0.8, 0.85, 0.95, 1], False), key=k + "iconBg")]),
        unlock, locked,
        close_button(d, 470, 570, key=k + "close"),
        button(d, "_btnClose2", at(-400, -560, 180, 80), "Back", GREY, key=k + "back"),
        button(d, "_btnLeft", at(-470, 0, 80, 120), "<", BLUE, key=k + "left", active=False),
        button(d, "_btnRight", at(470, 0, 80, 120), ">", BLUE, key=k + "right", active=False)])
    page = {"type": "PetDetailPage", "LayerName": "Popup", "_btnClose": C(k + "close.btn"),
            "_btnClose2": C(k + "back.btn"), "_petLockedLayer": O(k + "locked"), "_petUnlockLayer": O(k + "unlock"),
            "_signLayer": O(k + "sign"), "_roomInfoLayer": O(k + "room"), "_mainPropertyLayer": O(k + "main"),
            "_healthPropertyLayer": O(k + "health"), "_sickPropertyLayer": O(k + "sick"),
            "_propertyCommonBG": O(k + "commonBg"), "_mainPropertyBG": O(k + "mainBg"), "_healthBG": O(k + "healthBg"),
            "_sickBG": O(k + "sickBg"), "_cashPropertyImage": O(k + "cash"), "_likePropertyImage": O(k + "like"),
            "_nextPropertyLayer": O(k + "next"), "_canUpgradeLayer": O(k + "can"), "_canUpgradeLayer2": O(k + "can2"),
            "_upgradeBtnProgressImage": T(k + "bar1"), "_upgradeBtnProgress2": O(k + "cost2"),
            "_upgradeBtnProgress2Image": T(k + "bar2"), "_PetIconBG": C(k + "iconBg"), "_tipLayer": C(k + "tip"),
            "_tipText1": C(k + "tip1"), "_tipArrow": O(k + "tipArrow"), "_tipText2": C(k + "tip2"),
            "_mainPropertyTrans": T(k + "prop"), "_btnLeft": C(k + "left.btn"), "_btnRight": C(k + "right.btn"),
            "_upgradeParticle": C(k + "particle")}
    shade = d.obj("Shade", stretch(), [img(SHADE)])
    write("PetDetailPage", "2f6c8e41-9a05-4d7b-b3e2-5c1a7d9e0f38", page_root(d, "PetDetailPage", page, [shade, panel]))


# --- The small pages --------------------------------------------------------------------------------------------

def popup(d, name, guid, page, size, children):
    panel = d.obj("MainLayer", at(0, 0, size[0], size[1]), [img(PANEL)], children)
    write(name, guid, page_root(d, name, page, [d.obj("Shade", stretch(), [img(SHADE)]), panel]))


def rename_page():
    d = Doc()
    k = "rn_"
    field = d.obj("inputField", at(0, -40, 700, 90), [img([1, 1, 1, 1]), {"type": "InputField", "key": "input",
                                                                           "textComponent": C(k + "inputText"),
                                                                           "placeholder": C(k + "hint")}], [
        d.obj("Text", stretch(), [text("", 32, key=k + "inputText", color=DARK)]),
        d.obj("Placeholder", stretch(), [text("", 32, key=k + "hint", color=(0.4, 0.4, 0.42, 1))])])
    children = [
        label(d, "Title", at(0, 330, 600, 60), "Rename", 40),
        close_button(d, 370, 330, key=k + "close"),
        d.obj("_petBGImage", at(-250, 140, 200, 200), [dict(img([0.85, 0.9, 1, 1], False), key=k + "bg")], [
            d.obj("_petImage", at(0, 0, 180, 180), [dict(img([1, 1, 1, 1], False), key=k + "pet")])]),
        d.obj("_petTextBG", at(100, 140, 420, 70), [dict(img([0.92, 0.92, 0.92, 1], False), key=k + "textBg")], [
            d.obj("_nameText", stretch(), [text("", 32, key=k + "name", color=DARK)])]),
        field,
        button(d, "_btnChangeName", at(0, -230, 360, 110), None, GREEN, key=k + "change", children=[
            d.obj("Icon", at(-100, 0, 50, 50), [img([0.55, 0.8, 1, 1], False)]),
            d.obj("_diamondBtnText", at(30, 0, 180, 60), [text("", 34, key=k + "price")])])]
    page = {"type": "PetRenamePage", "LayerName": "Popup", "_btnClose": C(k + "close.btn"),
            "_btnChangeName": C(k + "change.btn"), "_diamondBtnText": C(k + "price"), "_nameText": C(k + "name"),
            "_petImage": C(k + "pet"), "_petBGImage": C(k + "bg"), "_petTextBG": C(k + "textBg"),
            "inputField": C("input"), "_placeholder": C(k + "hint")}
    popup(d, "PetRenamePage", "5a93d1c7-0e42-4b8f-86d5-e2f7a04b1c69", page, (880, 780), children)


def wiki_page():
    d = Doc()
    k = "wk_"

    def row(name, caption, y, key):
        return d.obj(name + "Row", at(0, y, 760, 50), [], [
            d.obj("Caption", at(-250, 0, 240, 50), [text(caption, 26, "Left", color=DARK)]),
            d.obj(name, at(130, 0, 480, 50), [text("", 26, "Left", key=key, color=DARK)])])

    children = [
        close_button(d, 400, 560, key=k + "close"),
        d.obj("_petRarityBG", at(0, 510, 500, 60), [dict(img(GOLD, False), key=k + "rarityBg")], [
            d.obj("_petRarityImage", at(0, 0, 50, 50), [dict(img([1, 1, 1, 1], False), key=k + "rarity")])]),
        d.obj("_name", at(0, 448, 500, 50), [text("", 34, key=k + "name", color=DARK)]),
        d.obj("_petIconBG", at(0, 250, 340, 340), [dict(img([0.85, 0.9, 1, 1], False), key=k + "iconBg")], [
            d.obj("_petIcon", at(0, 0, 310, 310), [dict(img([1, 1, 1, 1], False), key=k + "icon")])]),
        d.obj("_maleLayer", at(220, 380, 60, 60), [img(BLUE, False)], [d.obj("M", stretch(), [text("M", 28)])],
              key=k + "male", active=False),
        d.obj("_femaleLayer", at(220, 380, 60, 60), [img([0.85, 0.3, 0.5, 1], False)],
              [d.obj("F", stretch(), [text("F", 28)])], key=k + "female", active=False),
        row("_height", "Height", 40, k + "height"), row("_weight", "Weight", -20, k + "weight"),
        row("_gender", "Gender", -80, k + "gender"), row("_variety", "Breed", -140, k + "variety"),
        row("_personality", "Personality", -200, k + "personality"), row("_hobby", "Hobby", -260, k + "hobby"),
        d.obj("_introdution", at(0, -390, 760, 160), [text("", 24, "Left", key=k + "intro", color=DARK)]),
        button(d, "_btnNext", at(400, 250, 80, 120), ">", BLUE, key=k + "next", active=False)]
    page = {"type": "PetWikiPage", "LayerName": "Popup", "_btnClose": C(k + "close.btn"), "_btnNext": C(k + "next.btn"),
            "_petIconBG": C(k + "iconBg"), "_petIcon": C(k + "icon"), "_name": C(k + "name"),
            "_height": C(k + "height"), "_gender": C(k + "gender"), "_variety": C(k + "variety"),
            "_weight": C(k + "weight"), "_personality": C(k + "personality"), "_hobby": C(k + "hobby"),
            "_introdution": C(k + "intro"), "_maleLayer": O(k + "male"), "_femaleLayer": O(k + "female"),
            "_petRarityBG": C(k + "rarityBg"), "_petRarityImage": C(k + "rarity")}
    popup(d, "PetWikiPage", "8c1e5f27-3d94-4a6b-9f08-b7e2c4d61a35", page, (900, 1240), children)


def help_page():
    d = Doc()
    k = "hp_"
    lines = ["Draw pets from pods and level them up with tin and pieces.",
             "Sign a pet to a room: it raises the room's income or intimacy.",
             "A sick pet earns nothing until it is treated with a kit or diamonds."]
    panels = [d.obj("Panel%d" % i, at(0, 260 - i * 240, 820, 200), [img([0.93, 0.9, 0.84, 1], False),
                                                                     {"type": "CanvasGroup", "key": k + "p%d" % i}],
                    [d.obj("Text", at(0, 0, 780, 180), [text(s, 28, color=DARK)])]) for i, s in enumerate(lines)]
    children = [label(d, "Title", at(0, 480, 600, 60), "Pets", 40), close_button(d, 400, 480, key=k + "close")] + panels
    page = {"type": "PetHelpPage", "LayerName": "Popup", "_canvasGroups": [C(k + "p%d" % i) for i in range(3)],
            "_btnClose": C(k + "close.btn")}
    popup(d, "PetHelpPage", "d7b20e94-61c5-4f3a-8e1d-0a5c9b3f7e26", page, (900, 1100), children)


def unsign_tip_page():
    d = Doc()
    k = "ut_"
    children = [
        label(d, "Title", at(0, 200, 600, 60), "Take the pet off?", 38),
        label(d, "Body", at(0, 60, 700, 140), "The pet leaves its room and stops giving its buff there.", 28),
        button(d, "_btnClose", at(-180, -170, 300, 110), "Cancel", GREY, key=k + "close"),
        button(d, "_btnConfirm", at(180, -170, 300, 110), "Confirm", GREEN, key=k + "confirm")]
    page = {"type": "PetUnsignTipPage", "LayerName": "Popup", "_btnClose": C(k + "close.btn"),
            "_btnConfirm": C(k + "confirm.btn")}
    popup(d, "PetUnsignTipPage", "3e8a6c15-b2d7-4094-a1f6-9d4e2b7c0a58", page, (820, 560), children)


def cant_update_page():
    d = Doc()
    k = "cu_"

    def cost_row(n, y):
        return d.obj("_cost%d" % n, at(0, y, 600, 70), [img([0.93, 0.9, 0.84, 1], False)], [
            d.obj("_icon%d" % n, at(-220, 0, 56, 56), [dict(img([1, 1, 1, 1], False), key=k + "icon%d" % n)]),
            d.obj("_text%d" % n, at(40, 0, 400, 56), [text("", 30, key=k + "text%d" % n, color=DARK)])],
                     key=k + "cost%d" % n)

    def pack(i, x):
        o = card(d, "GoodsUIContainer_DiamondPurchase", "Pack%d" % i, x, k + "pack%d" % i)
        d.comps[k + "pack%d" % i] = o["components"][1]["id"]
        return o

    children = [
        label(d, "Title", at(0, 480, 700, 60), "Not enough to level up", 36),
        close_button(d, 440, 480, key=k + "close"),
        cost_row(1, 360), cost_row(2, 270),
        button(d, "_btnDiamond", at(0, 130, 360, 110), None, GREEN, key=k + "diamond", children=[
            d.obj("Icon", at(-110, 0, 50, 50), [img([0.55, 0.8, 1, 1], False)]),
            d.obj("_diamondBtnText", at(30, 0, 200, 60), [text("", 34, key=k + "price")])]),
        d.obj("_goodsContainerList", at(0, -280, 660, 420), [], [pack(0, -160), pack(1, 160)])]
    page = {"type": "PetCantUpdatePage", "LayerName": "Popup", "_btnClose": C(k + "close.btn"),
            "_btnDiamond": C(k + "diamond.btn"), "_cost1": O(k + "cost1"), "_icon1": C(k + "icon1"),
            "_text1": C(k + "text1"), "_cost2": O(k + "cost2"), "_icon2": C(k + "icon2"), "_text2": C(k + "text2"),
            "_diamondBtnText": C(k + "price"), "_goodsContainerList": [C(k + "pack%d" % i) for i in range(2)]}
    popup(d, "PetCantUpdatePage", "6b4f0d83-c1a9-4e27-b5d8-3f9e7a2c6d14", page, (1000, 1120), children)


def filled(o):
    """An image drawn as a horizontal fill from its left edge."""
    o["components"][0].setdefault("fields", {}).update({"type": "Filled", "fillMethod": "Horizontal", "fillAmount": 0})
    return o


def zone_page():
    d = Doc()
    k = "pz_"
    tenant = d.obj("Tenant", at(0, 380, 940, 320), [img([0.93, 0.9, 0.84, 1], False)], [
        d.obj("NoSignTenantUnit", stretch(), [], [label(d, "Label", at(0, 0, 700, 60), "No tenant in this room", 32)],
              key=k + "noTenant", active=False),
        d.obj("SignTenantUnit", stretch(), [], [
            d.obj("Photobg", at(-330, 20, 220, 220), [dict(img([0.85, 0.9, 1, 1], False), key=k + "photo")], [
                d.obj("Icon", at(0, 0, 200, 200), [dict(img([1, 1, 1, 1], False), key=k + "icon")])]),
            d.obj("Name", at(120, 100, 400, 50), [], [name_item(d, k)]),
            d.obj("Stars", at(120, 40, 240, 40), [], [stars(d, k)]),
            d.obj("ExpBar", at(120, -40, 520, 36), [img([0.15, 0.3, 0.18, 1], False)], [
                filled(d.obj("ExpProgressFill1", stretch(), [dict(img(GREEN, False), key=k + "expFill")])),
                d.obj("TextExpProgressText", stretch(), [text("", 24, key=k + "expText")])]),
            d.obj("ExpAddValue", at(120, -100, 520, 44), [text("", 26, key=k + "expAdd", color=DARK)])],
              key=k + "tenant")])
    tip = d.obj("_petHealthInfo", at(150, 10, 520, 80), [img([0.15, 0.15, 0.2, 0.95], False),
                                                          {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
                                                          {"type": "UICommonTipLayer", "key": k + "tip"}], [
        d.obj("_petHealthInfoText", stretch(), [text("", 24, key=k + "tipText")])])
    normal = d.obj("PetNormalLayer", stretch(), [{"type": "SimpleAnimation", "key": k + "propAnim",
                                                  "Clips": [{"PlayName": "PetPropertyAni", "Clip": PROPERTY_CLIP}]}], [
        d.obj("_petBG", at(-330, 120, 220, 220), [dict(img([0.85, 0.9, 1, 1], False), key=k + "petBg")], [
            d.obj("_petNormalIcon", at(0, 0, 200, 200), [dict(img([1, 1, 1, 1], False), key=k + "petIcon")]),
            d.obj("_petSickBG", stretch(), [img([0.4, 0.4, 0.4, 0.6], False)], key=k + "sickBg", active=False)]),
        d.obj("_petTextBG", at(80, 200, 400, 60), [dict(img([0.92, 0.92, 0.92, 1], False), key=k + "textBg")], [
            d.obj("_petNameText", stretch(), [text("", 30, key=k + "petName", color=DARK)])]),
        d.obj("LevelBg", at(340, 200, 120, 50), [img(GOLD, False)]),
        d.obj("_petLevelText", at(340, 200, 120, 50), [text("", 26, key=k + "petLevel", color=DARK)]),
        marker(d, "_petCanUpgrade", -230, 210, k + "canUp"),
        button(d, "_petManageBtn2", at(340, 110, 180, 70), "Change", BLUE, key=k + "manage2"),
        d.obj("_petBuffLayer", at(120, -20, 700, 200), [], [
            d.obj("_petMainPropertyLayer", stretch(), [], [
                d.obj("_petIncomeBuffIcon", at(-300, 70, 50, 50), [img(GOLD, False)], key=k + "income"),
                d.obj("_petLikabilityBuffIcon", at(-300, 70, 50, 50), [img([0.95, 0.5, 0.6, 1], False)],
                      key=k + "like", active=False),
                d.obj("_petBuffText", at(0, 70, 520, 50), [text("", 28, "Left", key=k + "buff", color=DARK)]),
                d.obj("_petHealthLayer", at(0, -20, 700, 100), [], [
                    d.obj("_petHealthText", at(-60, 20, 520, 44), [text("", 26, "Left", key=k + "health", color=DARK)]),
                    button(d, "_petHealthInfoBtn", at(300, 20, 60, 60), "?", BLUE, key=k + "tipBtn"),
                    d.obj("Bar", at(-60, -30, 520, 24), [img([0.8, 0.8, 0.8, 1], False)], [
                        bar_fill(d, "_rectHealthProgressImage", 520, GREEN, k + "healthBar")])],
                      key=k + "healthLayer", active=False)], key=k + "mainProp")], key=k + "buffLayer"),
        d.obj("_petSickLayer", at(120, -20, 700, 160), [img([0.95, 0.85, 0.85, 1], False)], [
            label(d, "Label", at(0, 30, 640, 50), "The pet is sick", 30),
            button(d, "_petManageBtn3", at(0, -40, 260, 70), "Change", BLUE, key=k + "manage3")],
              key=k + "sickLayer", active=False),
        tip], key=k + "normal", active=False)
    unsigned = d.obj("PetUnsignedLayer", stretch(), [], [
        label(d, "Label", at(0, 80, 700, 60), "No pet in this room", 32),
        button(d, "_petManageBtn", at(0, -40, 320, 100), "Choose a pet", GREEN, key=k + "manage", children=[
            d.obj("_petManageBtnRedPoint", at(150, 40, 30, 30), [img(RED, False)], key=k + "dot")])],
                     key=k + "unsigned")
    pet = d.obj("Pet", at(0, -200, 940, 560), [img([0.93, 0.9, 0.84, 1], False)], [unsigned, normal])
    children = [
        d.obj("_roomText", at(0, 600, 700, 60), [text("", 40, key=k + "room", color=DARK)]),
        close_button(d, 450, 600, key=k + "close"), tenant, pet]
    page = {"type": "PetDevZonePage", "LayerName": "Popup", "_btnClose": C(k + "close.btn"), "_roomText": C(k + "room"),
            "PetUnsignedLayer": O(k + "unsigned"), "PetNormalLayer": O(k + "normal"),
            "_petManageBtn": C(k + "manage.btn"), "_petManageBtn2": C(k + "manage2.btn"),
            "_petManageBtn3": C(k + "manage3.btn"), "_petManageBtnRedPoint": O(k + "dot"), "_petBG": C(k + "petBg"),
            "_petTextBG": C(k + "textBg"), "_petSickBG": O(k + "sickBg"), "_petNormalIcon": C(k + "petIcon"),
            "_petNameText": C(k + "petName"), "_petLevelText": C(k + "petLevel"), "_petBuffLayer": O(k + "buffLayer"),
            "_petMainPropertyLayer": O(k + "mainProp"), "_petIncomeBuffIcon": O(k + "income"),
            "_petLikabilityBuffIcon": O(k + "like"), "_petBuffText": C(k + "buff"), "_petHealthText": C(k + "health"),
            "_rectHealthProgressImage": T(k + "healthBar"), "_petHealthLayer": O(k + "healthLayer"),
            "_petHealthInfoBtn": C(k + "tipBtn.btn"), "_petHealthInfo": C(k + "tip"),
            "_petHealthInfoText": C(k + "tipText"), "_petSickLayer": O(k + "sickLayer"),
            "_petCanUpgrade": O(k + "canUp"), "_petPropertyAnimation": C(k + "propAnim"),
            "NoSignTenantUnit": O(k + "noTenant"), "SignTenantUnit": O(k + "tenant"), "Icon": C(k + "icon"),
            "Photobg": C(k + "photo"), "TenantNameQualityItem": O(k + "nameObj"), "TextExpProgressText": C(k + "expText"),
            "ExpProgressFill1": C(k + "expFill"), "ExpAddValue": C(k + "expAdd"), "TenantStarUnit": O(k + "starsObj")}
    popup(d, "PetDevZonePage", "e1f3a5c7-9b2d-4e6f-8a0c-2d4f6b8e0a13", page, (1000, 1340), children)


def seal_page():
    d = Doc()
    k = "ps_"
    card = d.obj("Card", at(0, 0, 640, 760), [img(PANEL), {"type": "SimpleAnimation", "key": k + "anim",
                                                           "Clips": [{"PlayName": "PetSeal", "Clip": SEAL_CLIP}]}], [
        label(d, "Title", at(0, 320, 560, 60), "Signed!", 40),
        d.obj("_petIconBG", at(0, 80, 360, 360), [dict(img([0.85, 0.9, 1, 1], False), key=k + "bg")], [
            d.obj("_petNormalIcon", at(0, 0, 320, 320), [dict(img([1, 1, 1, 1], False), key=k + "icon")])]),
        d.obj("LevelBg", at(0, -150, 140, 56), [img(GOLD, False)]),
        d.obj("_petLevelText", at(0, -150, 140, 56), [text("", 30, key=k + "level", color=DARK)]),
        d.obj("Buff", at(0, -250, 400, 60), [], [
            d.obj("_petIncomeBuffIcon", at(-170, 0, 50, 50), [img(GOLD, False)], key=k + "income"),
            d.obj("_petLikabilityBuffIcon", at(-110, 0, 50, 50), [img([0.95, 0.5, 0.6, 1], False)], key=k + "like",
                  active=False),
            d.obj("_petBuffText", at(40, 0, 240, 56), [text("", 32, key=k + "buff", color=DARK)])])])
    page = {"type": "PetSignSealPage", "LayerName": "Popup", "_sealAnimation": C(k + "anim"), "_petIconBG": C(k + "bg"),
            "_petNormalIcon": C(k + "icon"), "_petLevelText": C(k + "level"), "_petIncomeBuffIcon": O(k + "income"),
            "_petLikabilityBuffIcon": O(k + "like"), "_petBuffText": C(k + "buff")}
    write("PetSignSealPage", "f2a4b6c8-0d1e-4f3a-9b5c-7e9a1c3e5b24",
          page_root(d, "PetSignSealPage", page, [d.obj("Shade", stretch(), [img(SHADE)]), card]))


def sick_page():
    d = Doc()
    k = "sk_"
    children = [
        label(d, "Title", at(0, 330, 600, 60), "Sick pet", 40),
        close_button(d, 380, 330, key=k + "close"),
        d.obj("_descText", at(0, 150, 700, 160), [text("", 30, key=k + "desc", color=DARK)]),
        d.obj("_transFlyStartTrans", at(0, 0, 10, 10), [], key=k + "flyFrom"),
        button(d, "_btnMedicalKit", at(-190, -170, 320, 120), None, GREEN, key=k + "kit", children=[
            d.obj("Icon", at(-110, 0, 50, 50), [img([0.95, 0.5, 0.5, 1], False)]),
            d.obj("Plate", at(40, 0, 190, 60), [img(PANEL, False)], [
                d.obj("_medicalKitBtnText", stretch(), [text("", 30, key=k + "kitText", color=DARK)])]),
            d.obj("_btnMedicalKitGreyBg", stretch(), [img([0.3, 0.3, 0.3, 0.5], False)], key=k + "grey",
                  active=False)]),
        button(d, "_btnDiamond", at(190, -170, 320, 120), None, BLUE, key=k + "diamond", children=[
            d.obj("Icon", at(-100, 0, 50, 50), [img([0.55, 0.8, 1, 1], False)]),
            d.obj("_diamondBtnText", at(30, 0, 180, 60), [text("", 34, key=k + "price")])])]
    page = {"type": "DevZonePetSickPage", "LayerName": "Popup", "_btnClose": C(k + "close.btn"),
            "_btnDiamond": C(k + "diamond.btn"), "_diamondBtnText": C(k + "price"), "_btnMedicalKit": C(k + "kit.btn"),
            "_medicalKitBtnText": C(k + "kitText"), "_btnMedicalKitGreyBg": O(k + "grey"), "_descText": C(k + "desc"),
            "_transFlyStartTrans": O(k + "flyFrom")}
    popup(d, "DevZonePetSickPage", "0a2c4e6f-8b1d-4f3a-a5c7-e9b1d3f5a736", page, (880, 780), children)


def protest_page():
    d = Doc()
    k = "np_"
    children = [
        label(d, "Title", at(0, 330, 640, 60), "The tenant wants a pet", 40),
        close_button(d, 380, 330, key=k + "close"),
        label(d, "Body", at(0, 150, 700, 160), "Calm the tenant down, or give the room a pet.", 30),
        button(d, "_btnSign", at(-190, -170, 320, 120), "Choose a pet", GREEN, key=k + "sign"),
        button(d, "_btnDiamond", at(190, -170, 320, 120), None, BLUE, key=k + "diamond", children=[
            d.obj("Icon", at(-100, 0, 50, 50), [img([0.55, 0.8, 1, 1], False)]),
            d.obj("_diamondBtnText", at(30, 0, 180, 60), [text("", 34, key=k + "price")])]),
        button(d, "_btnTutorialFree", at(190, -170, 320, 120), "Free", GOLD, key=k + "free", active=False)]
    page = {"type": "DevZoneNoPetProtestPage", "LayerName": "Popup", "_btnClose": C(k + "close.btn"),
            "_btnDiamond": C(k + "diamond.btn"), "_btnTutorialFree": C(k + "free.btn"),
            "_diamondBtnText": C(k + "price"), "_btnSign": C(k + "sign.btn")}
    popup(d, "DevZoneNoPetProtestPage", "1b3d5f7a-9c2e-4a4b-b6d8-fa0c2e4a6b47", page, (880, 780), children)


def clip(name, guid, length, path, curves):
    data = {"format": "engine.clip/1", "guid": guid, "name": name, "length": length, "frameRate": 60, "wrap": "Once",
            "curves": [{"path": path, "component": "Transform", "property": p, "keys": keys} for p, keys in curves]}
    with open(os.path.join(HERE, "..", "Clips", name + ".json"), "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=2)
        f.write("\n")


def show_clips():
    """The seal card stamps in; a room's pet card pops when its pet arrives."""
    stamp = [[0, 1.6, 0, 0], [0.25, 0.9, 0, 0], [0.4, 1, 0, 0]]
    clip("PetSign_Seal", SEAL_CLIP_GUID, 0.4, "", [("localScale.x", stamp), ("localScale.y", stamp)])
    pop = [[0, 1, 0, 0], [0.15, 1.1, 0, 0], [0.3, 1, 0, 0]]
    clip("PetZone_Property", PROPERTY_CLIP_GUID, 0.3, "_petBuffLayer", [("localScale.x", pop), ("localScale.y", pop)])


def pulse_clip():
    """The can-level-up marker's pulse: one breath in the hand-book's shared 1.333 s."""
    keys = [[0, 1, 0, 0], [0.667, 1.25, 0, 0], [1.333, 1, 0, 0]]
    clip = {"format": "engine.clip/1", "guid": PULSE_CLIP_GUID, "name": "PetHandbook_CanLevelup", "length": 1.333,
            "frameRate": 60, "wrap": "Loop",
            "curves": [{"path": "_unlockedLayer/_canLevelUpObj", "component": "Transform", "property": p, "keys": keys}
                       for p in ("localScale.x", "localScale.y")]}
    path = os.path.join(HERE, "..", "Clips", "PetHandbook_CanLevelup.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(clip, f, ensure_ascii=False, indent=2)
        f.write("\n")


# --- The pod pages ----------------------------------------------------------------------------------------------

def result_card(d, name, k):
    """One result card: a new pet, pieces, diamonds or Tin, and the white flash over it."""
    pet = d.obj("_petLayer", stretch(), [], [
        d.obj("_petBGImage", stretch(), [dict(img([0.85, 0.9, 1, 1], False), key=k + "bg")]),
        d.obj("_petIcon", at(0, 30, 150, 150), [dict(img([1, 1, 1, 1], False), key=k + "icon")]),
        d.obj("_petTextBGImage", at(0, -60, 180, 40), [dict(img([0.2, 0.2, 0.25, 0.9], False), key=k + "textBg")], [
            label(d, "_mainText", stretch(), "", 22, (1, 1, 1, 1), key=k + "name")]),
        d.obj("_petIncomeBuffIcon", at(-60, -95, 28, 28), [img(GOLD, False)], key=k + "income"),
        d.obj("_petLikabilityBuffIcon", at(-60, -95, 28, 28), [img([0.95, 0.5, 0.6, 1], False)], key=k + "like",
              active=False),
        label(d, "_petBuffText", at(20, -95, 120, 30), "", 20, key=k + "buff")], key=k + "pet")
    piece = d.obj("_pieceLayer", stretch(), [], [
        d.obj("_petPieceBGImage", stretch(), [dict(img([0.93, 0.93, 0.95, 1], False), key=k + "pieceBg")]),
        d.obj("_petPieceImage", at(0, 20, 140, 140), [dict(img([1, 1, 1, 1], False), key=k + "piece")])],
                  key=k + "pieces", active=False)
    diamond = d.obj("_diamondLayer", stretch(), [], [
        d.obj("_diamondBGImage", stretch(), [dict(img([0.55, 0.8, 1, 1], False), key=k + "diaBg")]),
        d.obj("_diamondTextBGImage", at(0, -60, 180, 40), [dict(img([0.2, 0.3, 0.5, 0.9], False), key=k + "diaText")]),
        d.obj("Gem", at(0, 20, 90, 90), [img([0.3, 0.6, 1, 1], False)])], key=k + "diamond", active=False)
    tin = d.obj("_tinLayer", stretch(), [], [
        d.obj("TinBG", stretch(), [img([0.8, 0.82, 0.86, 1], False)]),
        d.obj("Tin", at(0, 20, 100, 100), [img([0.6, 0.62, 0.68, 1], False)])], key=k + "tin", active=False)
    num = label(d, "_numText", at(0, -95, 180, 36), "", 28, key=k + "num")
    white = d.obj("_whiteImage", stretch(), [dict(img([1, 1, 1, 0], False), key=k + "white")])
    comp = {"type": "PetGachaResultItem", "_petIcon": C(k + "icon"), "_petBGImage": C(k + "bg"),
            "_petTextBGImage": C(k + "textBg"), "_petLayer": O(k + "pet"), "_pieceLayer": O(k + "pieces"),
            "_tinLayer": O(k + "tin"), "_diamondLayer": O(k + "diamond"), "_numText": C(k + "num"),
            "_petPieceImage": C(k + "piece"), "_petPieceBGImage": C(k + "pieceBg"), "_mainText": C(k + "name"),
            "_petIncomeBuffIcon": O(k + "income"), "_petLikabilityBuffIcon": O(k + "like"),
            "_petBuffText": C(k + "buff"), "_diamondBGImage": C(k + "diaBg"), "_diamondTextBGImage": C(k + "diaText"),
            "_whiteImage": C(k + "white")}
    return d.obj(name, at(0, 0, 200, 240), [comp], [pet, piece, diamond, tin, num, white], active=False)


def cost_button(d, field, x, caption, k):
    bar = d.obj("Bar", at(0, -30, 240, 16), [img([0.3, 0.3, 0.35, 1], False)], [
        d.obj("Fill", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "anchoredPosition": [0, 0],
                       "sizeDelta": [240, 16]}, [img(GREEN, False)], key=k + "bar")])
    return button(d, field, at(x, 0, 300, 130), None, BLUE, key=k, children=[
        d.obj("Label", at(0, 35, 280, 40), [text(caption, 30)]),
        d.obj("CostIcon", at(-100, -2, 40, 40), [dict(img([1, 1, 1, 1], False), key=k + "icon")]),
        d.obj("CostText", at(30, -2, 200, 36), [text("", 26, key=k + "cost")]), bar])


def gacha_result_page():
    d = Doc()
    k = "gr_"
    one = d.obj("_oneGachaLayer", at(0, 80, 600, 260), [{"type": "HorizontalLayoutGroup", "spacing": 40,
                                                          "childAlignment": "MiddleCenter", "childControlWidth": False,
                                                          "childControlHeight": False,
                                                          "childForceExpandWidth": False,
                                                          "childForceExpandHeight": False}],
                [result_card(d, "PetCard", k + "o0"), result_card(d, "TinCard", k + "o1")], key=k + "one", active=False)
    ten = d.obj("_tenGachaLayer", at(0, 80, 1040, 780), [{"type": "GridLayoutGroup", "cellSize": [200, 240],
                                                          "spacing": [10, 20], "constraint": "FixedColumnCount",
                                                          "constraintCount": 4, "childAlignment": "UpperCenter"}],
                [result_card(d, "PetCard%d" % i, k + "t%d" % i) for i in range(10)] + [
                    result_card(d, "TinCard", k + "t10")], key=k + "ten", active=False)
    discount = d.obj("_tenGachaDiscountObj", at(130, 60, 110, 50), [img(RED, False)], [
        d.obj("_tenGachaDiscountText", stretch(), [text("", 26, key=k + "discount")])], key=k + "discountObj",
                     active=False)
    bottom = d.obj("_bottomGachaLayer", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 200],
                                         "sizeDelta": [900, 160]}, [], [
        cost_button(d, "_oneGachaBtn", -200, "Open x1", k + "oneBtn"),
        cost_button(d, "_tenGachaBtn", 200, "Open x10", k + "tenBtn"), discount], key=k + "bottom", active=False)
    result = d.obj("_resultLayer", stretch(), [{"type": "CanvasGroup", "key": k + "result"}], [one, ten],
                   key=k + "resultObj", active=False)
    # The show cameras' picture of the pod and the pet, over a glow that fades once the pod has opened.
    picture = d.obj("_gachaRawImage", at(0, 0, 1080, 1080), [{"type": "RawImage", "key": k + "rawImage",
                                                              "color": [1, 1, 1, 1], "raycastTarget": False}])
    raw = d.obj("_gachaRawImageLayer", stretch(), [{"type": "CanvasGroup", "key": k + "raw"}], [
        d.obj("Glow", at(0, -80, 520, 520), [img([1, 1, 0.9, 0.35], False)])])
    name = d.obj("NamePlate", at(0, 520, 720, 96), [img([0.1, 0.1, 0.16, 0.95], False)], [
        d.obj("_PetNameText", stretch(), [text("", 48, key=k + "name")])])
    nxt = button(d, "_nextBtn", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 420],
                                 "sizeDelta": [320, 110]}, "Next", GREEN, key=k + "next")
    # The stage, the pet's name and "next" are the pod view: they fade and go with it when the cards come.
    box = d.obj("_boxLayer", stretch(), [{"type": "CanvasGroup", "key": k + "box"}], [raw, picture, name, nxt],
                key=k + "boxObj")
    close = button(d, "_btnClose", {"anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-90, -340],
                                    "sizeDelta": [90, 90]}, "X", GREY, key=k + "close")
    page = {"type": "PetGachaResultPage", "LayerName": "Popup", "_btnClose": C(k + "close.btn"),
            "_resultLayer": C(k + "result"), "_boxLayer": C(k + "box"), "_oneGachaLayer": O(k + "one"),
            "_tenGachaLayer": O(k + "ten"), "_bottomGachaLayer": O(k + "bottom"), "_oneGachaBtn": C(k + "oneBtn.btn"),
            "_oneGachaCostIcon": C(k + "oneBtnicon"), "_oneGachaCostText": C(k + "oneBtncost"),
            "_oneGachaProgressRectTransform": T(k + "oneBtnbar"), "_tenGachaBtn": C(k + "tenBtn.btn"),
            "_tenGachaCostIcon": C(k + "tenBtnicon"), "_tenGachaCostText": C(k + "tenBtncost"),
            "_tenGachaProgressRectTransform": T(k + "tenBtnbar"), "_tenGachaDiscountObj": O(k + "discountObj"),
            "_tenGachaDiscountText": C(k + "discount"), "_gachaRawImageLayer": C(k + "raw"),
            "_nextBtn": C(k + "next.btn"), "_PetNameText": C(k + "name"), "_gachaRawImage": C(k + "rawImage")}
    shade = d.obj("Shade", stretch(), [img([0.06, 0.06, 0.12, 1])])
    write("PetGachaResultPage", "7e1c3a5b-2d4f-4a6e-8b0c-1d3f5a7c9e31",
          page_root(d, "PetGachaResultPage", page, [shade, box, result, bottom, close]))


def gacha_pop_page():
    d = Doc()
    k = "gp_"
    ad = d.obj("_adGachaBtn", at(0, -200, 360, 110), [img(GREEN), {"type": "Button", "key": k + "adBtn"},
                                                      {"type": "AdEventBtnCtrlBasic", "key": k + "ad", "ID": 17,
                                                       "goLoadingAd": O(k + "loading"), "goAd": O(k + "adLook"),
                                                       "adIcon": O(k + "adIcon"), "Label_Watch": T(k + "adLabel"),
                                                       "btn": C(k + "adBtn")}], [
        d.obj("Loading", stretch(), [text("...", 30)], key=k + "loading", active=False),
        d.obj("Ad", stretch(), [], [
            d.obj("Icon", at(-120, 0, 60, 60), [img([1, 1, 1, 1], False)], key=k + "adIcon"),
            d.obj("Label", at(30, 0, 240, 60), [text("Free pod", 32)], key=k + "adLabel")], key=k + "adLook"),
        d.obj("_adGachaRedPoint", at(165, 45, 30, 30), [img(RED, False)], key=k + "dot")])
    children = [
        label(d, "Title", at(0, 330, 600, 60), "Free pet pod", 40),
        close_button(d, 380, 330, key=k + "close"),
        d.obj("Pod", at(0, 80, 300, 260), [img([0.55, 0.75, 0.95, 1], False)]),
        label(d, "_adGachaTimesText", at(0, -90, 300, 50), "0/0", 32, key=k + "times"),
        button(d, "_adGachaInfoBtn", at(300, 80, 80, 80), "i", BLUE, key=k + "info"),
        d.obj("_greyAdGachaInfoBtn", at(300, 80, 80, 80), [img(GREY, False)], [
            d.obj("Label", stretch(), [text("i", 28)])], key=k + "grey", active=False),
        ad]
    page = {"type": "PetGachaPopPage", "LayerName": "Popup", "_btnClose": C(k + "close.btn"),
            "_adGachaInfoBtn": C(k + "info.btn"), "_greyAdGachaInfoBtn": O(k + "grey"), "_adGachaBtn": C(k + "ad"),
            "_adGachaRedPoint": O(k + "dot"), "_adGachaTimesText": C(k + "times")}
    popup(d, "PetGachaPopPage", "8f2d4b6c-3e5a-4b7f-9c1d-2e4a6b8d0f42", page, (880, 820), children)


def gacha_info_page():
    d = Doc()
    k = "gi_"
    children = [
        label(d, "Title", at(0, 330, 600, 60), "Pod contents", 40),
        close_button(d, 380, 330, key=k + "close"),
        d.obj("PetRow", at(0, 120, 640, 160), [img([0.93, 0.9, 0.84, 1], False)], [
            d.obj("_petImage", at(-220, 0, 130, 130), [dict(img([1, 1, 1, 1], False), key=k + "pet")]),
            label(d, "Caption", at(20, 30, 300, 50), "Pets", 30),
            label(d, "_petText", at(20, -30, 300, 50), "1", 30, key=k + "count"),
            button(d, "_btnPetInfo", at(250, 0, 90, 90), "?", BLUE, key=k + "pets")]),
        d.obj("TinInfoItem", at(0, -80, 640, 140), [img([0.93, 0.9, 0.84, 1], False)], [
            d.obj("Tin", at(-220, 0, 100, 100), [img([0.6, 0.62, 0.68, 1], False)]),
            label(d, "Caption", at(20, 30, 300, 50), "Tin", 30),
            label(d, "_tinText", at(20, -30, 300, 50), "", 30, key=k + "tin")], key=k + "tinRow")]
    page = {"type": "PetGachaInfoPage", "LayerName": "Popup", "_btnClose": C(k + "close.btn"),
            "_btnPetInfo": C(k + "pets.btn"), "_petImage": C(k + "pet"), "_petText": C(k + "count"),
            "_tinText": C(k + "tin"), "TinInfoItem": O(k + "tinRow")}
    popup(d, "PetGachaInfoPage", "9a3e5c7d-4f6b-4c8a-8d2e-3f5b7c9e1a53", page, (880, 820), children)


def gacha_detail_page():
    d = Doc()
    k = "gd_"
    row = d.obj("PetGachaPetDetailInfoItem", at(0, 0, 760, 110), [
        img([0.93, 0.9, 0.84, 1], False),
        {"type": "PetGachaPetDetailInfoItem", "key": k + "item", "_rateText": C(k + "rate"), "_nameText": C(k + "name"),
         "_nameText2": C(k + "name2"), "_roomLayer": O(k + "room"), "_roomText": C(k + "roomText"),
         "_icon": C(k + "icon")}], [
        d.obj("_icon", at(-320, 0, 90, 90), [dict(img([1, 1, 1, 1], False), key=k + "icon")]),
        label(d, "_nameText", at(-80, 0, 340, 50), "", 28, key=k + "name", align="Left"),
        label(d, "_nameText2", at(-80, 20, 340, 44), "", 28, key=k + "name2", align="Left"),
        d.obj("_roomLayer", at(-80, -25, 340, 36), [], [
            label(d, "_roomText", stretch(), "", 22, key=k + "roomText", align="Left")], key=k + "room",
              active=False),
        label(d, "_rateText", at(270, 0, 200, 50), "", 30, key=k + "rate")], key=k + "row", active=False)
    content = d.obj("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]}, [],
                    key=k + "content")
    lst = d.obj("_scroller", at(0, -40, 780, 900), [
        img([0, 0, 0, 0.01]), {"type": "RectMask2D"},
        {"type": "ScrollRect", "content": {"@rect": k + "content"}, "horizontal": False},
        {"type": "RecyclingGrid", "key": k + "grid", "vertical": True, "spacing": [0, 12]}], [content])
    children = [label(d, "Title", at(0, 510, 600, 60), "Chances", 40), close_button(d, 400, 510, key=k + "close"),
                lst, row]
    page = {"type": "PetGachaPetDetailInfoPage", "LayerName": "Popup", "_btnClose": C(k + "close.btn"),
            "_scroller": C(k + "grid"), "_itemTemplate": C(k + "item")}
    popup(d, "PetGachaPetDetailInfoPage", "ab4f6d8e-5a7c-4d9b-9e3f-4a6c8d0f2b64", page, (900, 1160), children)


def gacha_lack_coin_page():
    d = Doc()
    k = "gl_"

    def pack(i, x):
        o = card(d, "GoodsUIContainer_DiamondPurchase", "Pack%d" % i, x, k + "pack%d" % i)
        d.comps[k + "pack%d" % i] = o["components"][1]["id"]
        return o

    children = [
        label(d, "Title", at(0, 480, 700, 60), "Not enough pod coins", 36),
        close_button(d, 440, 480, key=k + "close"),
        d.obj("_coinImage", at(-200, 350, 70, 70), [dict(img([1, 1, 1, 1], False), key=k + "coin")]),
        label(d, "_coinText", at(40, 350, 360, 60), "", 32, key=k + "coinText"),
        label(d, "_descText", at(0, 250, 760, 80), "", 26, key=k + "desc"),
        button(d, "_btnDiamond", at(0, 120, 360, 110), None, GREEN, key=k + "diamond", children=[
            d.obj("Icon", at(-110, 0, 50, 50), [img([0.55, 0.8, 1, 1], False)]),
            d.obj("_diamondBtnText", at(30, 0, 200, 60), [text("", 34, key=k + "price")])]),
        d.obj("_goodsContainerList", at(0, -280, 660, 420), [], [pack(0, -160), pack(1, 160)])]
    page = {"type": "PetGachaLackCoinPage", "LayerName": "Popup", "_btnClose": C(k + "close.btn"),
            "_btnDiamond": C(k + "diamond.btn"), "_coinImage": C(k + "coin"), "_diamondBtnText": C(k + "price"),
            "_coinText": C(k + "coinText"), "_descText": C(k + "desc"),
            "_goodsContainerList": [C(k + "pack%d" % i) for i in range(2)]}
    popup(d, "PetGachaLackCoinPage", "bc5a7e9f-6b8d-4eac-8f4a-5b7d9e1a3c75", page, (1000, 1120), children)


SHOW_CLIP_GUID = "c4a1e7d2-5b38-4f06-9e2a-71d3b8c5f044"


def gacha_pages():
    # The pet's turn on the show stage while it stands as a silhouette.
    turn = [[0, 0.92, 0, 0], [0.9, 0.7, 0, 0], [1.8, 0.92, 0, 0]]
    rise = [[0, 0.6, 0, 0], [0.6, 1.05, 0, 0], [0.9, 1, 0, 0]]
    clip("Pet3DGachaShow", SHOW_CLIP_GUID, 1.8, "", [("localScale.x", rise), ("localScale.y", rise),
                                                     ("localScale.z", rise)])
    gacha_result_page()
    gacha_pop_page()
    gacha_info_page()
    gacha_detail_page()
    gacha_lack_coin_page()


if __name__ == "__main__":
    handbook_page("PetHandbookPage", "a1d7e3c9-4f82-4b65-9e0a-6c3b2d8f1e47")
    handbook_page("PetSelectPage", "b2e8f4d0-5a93-4c76-8f1b-7d4c3e9a2f58")
    detail_page()
    rename_page()
    wiki_page()
    help_page()
    unsign_tip_page()
    cant_update_page()
    zone_page()
    seal_page()
    sick_page()
    protest_page()
    pulse_clip()
    show_clips()
    gacha_pages()
