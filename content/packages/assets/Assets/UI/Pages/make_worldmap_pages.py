#!/usr/bin/env python3
"""Writes the world map's page templates: the cloud cover, the two level-name pages, the map with its three
level areas and the investment-building cell, the level pop-up and the three investment-building pages.
Edit the layout here and rerun."""
from palette import BLUE, GOLD, GREEN, GREY, PANEL, PANEL_DARK
from make_hud_pages import Doc, C, O, T, img, text, at, stretch, write

SEA = [0.32, 0.55, 0.72, 1]
LAND = [0.55, 0.74, 0.45, 1]
AREA = [0.78, 0.86, 0.62, 1]
CLOUD = [0.94, 0.96, 0.99, 1]
DARK = [0.1, 0.12, 0.18, 1]
CARD = [0.22, 0.26, 0.36, 1]

# Each area by level: its place on the content and its investment buildings. The map opens centred on the
# level being played, so the three stand within one screen of each other.
# Apart, with room beside each area for its investment cells.
LEVELS = [(101, -130, -300, [1001]), (102, 140, 0, [2001]), (103, -130, 300, [3001])]
UNLOCK_CLIP = {"$asset": {"guid": "5f1c7a52-3b9e-4d1a-8e66-0c2d4b7a9e31", "local": 0}}


def loc(d, name, rect, idt, size=28, align="Center", key=None, active=True):
    return d.obj(name, rect, [text("", size, align, key=key), {"type": "LocalizationTMP", "IDT": idt, "FontTypeName": "Default",
                                                      "FontStyleName": "Normal"}], key=key, active=active)


def label(d, name, rect, size=28, key=None, align="Center", active=True):
    return d.obj(name, rect, [text("", size, align, key=key)], key=key, active=active)


def button(d, name, rect, color, key=None, label_key=None, children=(), active=True, size=28):
    kids = [loc(d, "Label", stretch(), label_key, size)] if label_key else []
    return d.obj(name, rect, [img(color), {"type": "Button", "key": (key or name) + ".btn"}], kids + list(children),
                 key=key, active=active)


def page_root(d, name, page, children, group_key=None):
    root = d.obj(name, stretch(), [{"type": "Canvas"}, {"type": "CanvasGroup", "key": group_key or name + ".group"},
                                   {"type": "GraphicRaycaster"}, page], children)
    d.resolve(root)
    return root


# --- The cloud cover and the level-name pages -----------------------------------------------------------------

def cloud_load_page():
    d = Doc()
    clouds, starts, middles, ends = [], [], [], []
    places = [(-300, 620), (300, 620), (-300, 0), (300, 0), (-300, -620), (300, -620)]
    for i, (x, y) in enumerate(places):
        side = -1 if x < 0 else 1
        # Neighbouring clouds in two tones, so the cover reads as clouds while it moves.
        tone = CLOUD if i % 3 != 1 else [0.85, 0.9, 0.97, 1]
        clouds.append(d.obj(f"Cloud{i + 1}", at(side * 1500, y, 1000, 900), [img(tone, False)], key=f"cloud{i}"))
        starts.append(d.obj(f"Start{i + 1}", at(side * 1500, y, 10, 10), key=f"start{i}"))
        middles.append(d.obj(f"Middle{i + 1}", at(x, y, 10, 10), key=f"middle{i}"))
        ends.append(d.obj(f"End{i + 1}", at(-side * 1500, y, 10, 10), key=f"end{i}"))
    places_root = d.obj("Places", stretch(), [], starts + middles + ends)
    fade = d.obj("FadeGroup", stretch(), [{"type": "CanvasGroup", "key": "fade"},
                                          {"type": "CloudMoveAnimationController", "key": "clouds",
                                           "rectCloudList": [T(f"cloud{i}") for i in range(6)],
                                           "rectCloudStartList": [T(f"start{i}") for i in range(6)],
                                           "rectCloudMiddleList": [T(f"middle{i}") for i in range(6)],
                                           "rectCloudEndList": [T(f"end{i}") for i in range(6)]}],
                 [d.obj("Blocker", stretch(), [img([0, 0, 0, 0.01])])] + clouds)
    page = {"type": "CloudLoadPage", "LayerName": "Top", "cloudAnimController": C("clouds"), "_canvasGroup": C("fade")}
    write("CloudLoadPage", "8b1e5c40-2d7a-4f3b-9c61-7e0a5d3b2f91", page_root(d, "CloudLoadPage", page,
                                                                           [fade, places_root]))


def enter_new_level_page():
    d = Doc()
    body = d.obj("MainLayer", at(0, 0, 800, 560), [img(PANEL_DARK)], [
        d.obj("IMG_BGTop", at(0, 140, 760, 220), [img(CARD)], [
            loc(d, "Title", at(0, 60, 700, 60), "EnterNewLevel_Title", 32),
            d.obj("Image", at(0, -30, 700, 90), [], [label(d, "@txt_levelName", stretch(), 44)]),
        ]),
        d.obj("IMG_BGButton", at(0, -170, 400, 130), [], [
            button(d, "@btn_Confirm", stretch(), GREEN, label_key="General_Confirm", size=34),
        ]),
    ])
    page = {"type": "EnterNewLevelPage", "LayerName": "Popup"}
    shade = d.obj("Shade", stretch(), [img([0, 0, 0, 0.6])])
    write("EnterNewLevelPage", "8b1e5c40-2d7a-4f3b-9c61-7e0a5d3b2f92",
          page_root(d, "EnterNewLevelPage", page, [shade, body]))


def level_name_page():
    d = Doc()
    banner = d.obj("Banner", at(0, 300, 900, 160), [img(PANEL_DARK, False)],
                   [label(d, "levelNameText", at(0, 0, 860, 120), 52, key="name")])
    page = {"type": "LevelNamePage", "LayerName": "Popup", "levelNameText": C("name")}
    write("LevelNamePage", "8b1e5c40-2d7a-4f3b-9c61-7e0a5d3b2f93", page_root(d, "LevelNamePage", page, [banner]))


# --- The map --------------------------------------------------------------------------------------------------

def investment_cell(d):
    k = "cell"
    art = d.obj("@_transBuildRoot", at(0, -30, 160, 130), [], [
        d.obj("@_imgUnBuildBG", at(0, 0, 170, 120), [img([0.62, 0.58, 0.5, 1], False), {"type": "UIShadowEffect"}],
              key=k + ".unbuildBG"),
        d.obj("@_imgUnBuildIconBG", at(0, 0, 90, 90), [img([0.75, 0.7, 0.62, 1], False),
                                                       {"type": "UIShadowEffect", "key": k + ".fxUnbuild"}],
              key=k + ".unbuildIconBG"),
        d.obj("@_imgBuildBG_Normal", at(0, -40, 180, 50), [img([0.45, 0.4, 0.32, 1], False)], key=k + ".bgNormal"),
        d.obj("@_imgBuildBG_Event", at(0, -40, 180, 50), [img([0.55, 0.3, 0.5, 1], False)], key=k + ".bgEvent"),
        d.obj("@_imgBuildIconBG", at(0, 10, 150, 120), [img([0.9, 0.85, 0.7, 1], False),
                                                        {"type": "UIShadowEffect", "key": k + ".fxIconBG"}],
              key=k + ".iconBG"),
        d.obj("@_imgBuildSkin", at(0, 10, 128, 128), [dict(img([1, 1, 1, 1], False), key=k + ".skinImg"),
                                                      {"type": "UIShadowEffect", "key": k + ".fxSkin"}],
              key=k + ".skin"),
        d.obj("@_objCanBuild", at(70, 50, 40, 40), [img(GREEN, False)], key=k + ".canBuild"),
        d.obj("@_objCanUpgrade", at(70, 50, 40, 40), [img(GOLD, False)], key=k + ".canUpgrade"),
        d.obj("@_objStorageMax", at(-70, 50, 40, 40), [img([0.85, 0.3, 0.2, 1], False)], key=k + ".storageMax"),
        d.obj("@_objExhausted", at(-70, 50, 40, 40), [img(GREY, False)], key=k + ".exhausted"),
    ], key=k + ".buildRoot")
    bubble = button(d, "@_btnBubble", at(0, 15, 80, 80), PANEL, key=k + ".bubble", children=[
        d.obj("@_imgBuildBubbleIcon", at(0, 0, 60, 60), [dict(img([1, 1, 1, 1], False), key=k + ".bubbleIconImg")],
              key=k + ".bubbleIcon")])
    claim = button(d, "@_btnClaim", at(0, -40, 150, 56), GOLD, key=k + ".claim", active=False, children=[
        d.obj("@_imgProductionCurrencyIcon", at(-45, -35.84, 44, 44),
              [dict(img([1, 1, 1, 1], False), key=k + ".currencyImg")], key=k + ".currency"),
        label(d, "@_textStorageAmount", at(20, 0, 96, 44), 26, key=k + ".storage"),
    ])
    bars = [
        d.obj("@_imgProductionProcess_Normal", {**at(0, -84, 150, 14)},
              [dict(img(GREEN, False), key=k + ".barNormal")], key=k + ".barN"),
        d.obj("@_imgProductionProcess_Event", {**at(0, -84, 150, 14)},
              [dict(img([0.7, 0.35, 0.8, 1], False), key=k + ".barEvent")], key=k + ".barE"),
        loc(d, "@_textMax", at(0, -112, 150, 36), "Investment_Tips_Max", 22, key=k + ".max", active=False),
    ]
    for b in bars[:2]:
        for c in b["components"]:
            if c["type"] == "Image":
                c.setdefault("fields", {}).update({"type": "Filled", "fillMethod": "Horizontal", "fillOrigin": 0})
    ui_root = d.obj("@_objUIRoot", at(0, 51.89075, 200, 160), [{"type": "CanvasGroup"}], [
        d.obj("BubbleGroup", stretch(), [{"type": "CanvasGroup", "key": k + ".bubbleGroup"}], [bubble, claim] + bars)
    ], key=k + ".uiRoot")
    comp = {"type": "InvestmentBuildCell", "_objUIRoot": O(k + ".uiRoot"), "_canvasGroupBubble": C(k + ".bubbleGroup"),
            "_transBuildRoot": T(k + ".buildRoot"), "_btnBubble": C(k + ".bubble.btn"),
            "_imgBuildBubbleIcon": C(k + ".bubbleIconImg"), "_btnClaim": C(k + ".claim.btn"),
            "_imgProductionCurrencyIcon": C(k + ".currencyImg"), "_textStorageAmount": C(k + ".storage"),
            "_textMax": C(k + ".max"), "_imgProductionProcess_Normal": C(k + ".barNormal"),
            "_imgProductionProcess_Event": C(k + ".barEvent"), "_imgBuildSkin": C(k + ".skinImg"),
            "_objCanBuild": O(k + ".canBuild"), "_objCanUpgrade": O(k + ".canUpgrade"),
            "_objStorageMax": O(k + ".storageMax"), "_objExhausted": O(k + ".exhausted"),
            "_uiEffectUnBuildIconBG": C(k + ".fxUnbuild"), "_uiEffectBuildIconBG": C(k + ".fxIconBG"),
            "_uiEffectBuildSkin": C(k + ".fxSkin"), "_animationIconJump": T(k + ".currency")}
    # The images of the parts the cell switches by their objects.
    for f, key in [("_imgUnBuildBG", "unbuildBG"), ("_imgUnBuildIconBG", "unbuildIconBG"), ("_imgBuildIconBG", "iconBG"),
                   ("_imgBuildBG_Normal", "bgNormal"), ("_imgBuildBG_Event", "bgEvent")]:
        comp[f] = {"@image": k + "." + key}
    return d.obj("InvestmentBuildCell", at(0, 0, 200, 220), [comp], [art, ui_root], key=k, active=False)


def level_area(d, level, x, y, builds):
    k = f"a{level}"
    stars = [d.obj(f"Star{i + 1}", at(-50 + 50 * i, 0, 40, 40), [img(GOLD, False)], key=f"{k}.star{i}") for i in range(3)]
    preview_icon = d.obj("previewIconRoot", at(-120, -40, 100, 100), [{"type": "CanvasGroup"}], [
        button(d, f"lockButton_{level}", stretch(), GREY, key=f"{k}.lock", label_key="WorldMap_Preview", size=24),
    ], key=f"{k}.previewIcon")
    preview = d.obj("previewGroup", at(0, -20, 380, 200), [], [
        loc(d, "FameLabel", at(0, 60, 360, 36), "WorldMap_Fame_Need", 24),
        label(d, "fameRequirementText", at(0, 25, 200, 40), 30, key=f"{k}.fameReq"),
        d.obj("fameProgressSlider", at(-20, -40, 140, 20), [img([0.2, 0.2, 0.25, 1], False),
                                                           {"type": "Slider", "key": f"{k}.slider",
                                                            "fillRect": T(f"{k}.fill"), "interactable": False}],
              [d.obj("Fill", {"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0], "pivot": [0, 0.5]},
                     [img(GOLD, False)], key=f"{k}.fill")]),
        label(d, "fameProgressText", at(-20, -70, 120, 32), 22, key=f"{k}.fameProgress"),
        preview_icon,
    ], key=f"{k}.preview")
    unlockable = d.obj("unlockableGroup", at(-40, -30, 260, 110), [], [
        button(d, f"unlockButton_{level}", at(0, 0, 240, 90), GREEN, key=f"{k}.unlockArea",
               label_key="Common_Button_Unlock", size=32),
    ], key=f"{k}.unlockable")
    level_buttons = d.obj("_objBtnRoot", at(-70, -40, 220, 110), [], [
        d.obj("_objMainBtnAnimRoot", stretch(), [{"type": "CanvasGroup"}], [
            button(d, f"_enterButton_{level}", at(0, 0, 200, 90), BLUE, key=f"{k}.enter", label_key="WorldMap_Enter",
                   size=32),
            button(d, f"_unlockButton_{level}", at(0, 0, 200, 90), GREEN, key=f"{k}.unlockLevel",
                   label_key="WorldMap_Open", size=32),
        ], key=f"{k}.btnAnim"),
    ], key=f"{k}.btnRoot")
    # The cells stand beside the area, on the side facing the map's middle, clear of every area.
    side = 290 if x < 0 else -290
    slots = [d.obj(f"InvestSlot_{b}", at(side, -40, 10, 10), key=f"{k}.slot{b}") for b in builds]
    anim_layer = d.obj("_objAreaUnlockAnimLayer", stretch(), [{"type": "CanvasGroup"},
                                                              {"type": "SimpleAnimation", "key": f"{k}.anim",
                                                               "Clips": [{"PlayName": "Unlock", "Clip": UNLOCK_CLIP}]}],
                       [d.obj("Flash", stretch(), [img([1, 1, 0.85, 0.5], False)])], key=f"{k}.animLayer",
                       active=False)
    area_ui = d.obj("levelAreaUI", stretch(), [], [
        d.obj("Ground", stretch(), [img(AREA, False), {"type": "CanvasGroup", "key": f"{k}.look"}]),
        d.obj("blackMask", stretch(), [dict(img([0, 0, 0, 0.35], False), key=f"{k}.maskImg")], key=f"{k}.mask"),
        label(d, "UnlockLevelNameText", at(0, 112, 320, 50), 32, key=f"{k}.unlockName"),
        d.obj("lockerIcon", at(170, 112, 44, 44), [img(GREY, False)], key=f"{k}.locker"),
        d.obj("_objCurrLevelLayer", at(-70, 65, 200, 40), [img(GOLD, False)],
              [loc(d, "Label", stretch(), "WorldMap_Current", 24)], key=f"{k}.current"),
        d.obj("starRoot", at(100, 65, 160, 44), [], stars, key=f"{k}.stars"),
        preview, unlockable, level_buttons,
        d.obj("_objUnBuildEventBuildLayer", stretch(), key=f"{k}.unbuildEvent", active=False),
        d.obj("_objBuildEventBuildLayer", stretch(), key=f"{k}.buildEvent", active=False),
        anim_layer,
    ] + slots, key=f"{k}.ui")
    clouds = d.obj("CloudsLayer", stretch(), [{"type": "CanvasGroup", "key": f"{k}.clouds"}], [
        d.obj("Cloud1", at(-90, 40, 300, 220), [img(CLOUD, False)]),
        d.obj("Cloud2", at(100, -40, 300, 220), [img(CLOUD, False)]),
    ])
    comp = {"type": "LevelArea", "key": f"{k}.area", "_levelId": level, "levelNameText": C(f"{k}.name"),
            "UnlockLevelNameText": C(f"{k}.unlockName"), "unlockButton": C(f"{k}.unlockArea.btn"),
            "lockButton": C(f"{k}.lock.btn"), "previewIconRoot": O(f"{k}.previewIcon"), "blackMask": C(f"{k}.maskImg"),
            "lockerIcon": O(f"{k}.locker"), "levelAreaUI": O(f"{k}.ui"), "canvasGroupCloudsLayer": C(f"{k}.clouds"),
            "previewGroup": O(f"{k}.preview"), "fameRequirementText": C(f"{k}.fameReq"),
            "fameProgressSlider": C(f"{k}.slider"), "fameProgressText": C(f"{k}.fameProgress"),
            "unlockableGroup": O(f"{k}.unlockable"), "starRoot": O(f"{k}.stars"),
            "starList": [O(f"{k}.star{i}") for i in range(3)], "_enterButton": C(f"{k}.enter.btn"),
            "_unlockButton": C(f"{k}.unlockLevel.btn"), "_objBtnRoot": O(f"{k}.btnRoot"),
            "_objMainBtnAnimRoot": O(f"{k}.btnAnim"), "canvasGroup": C(f"{k}.look"),
            "_objCurrLevelLayer": O(f"{k}.current"), "_objAreaUnlockAnimLayer": O(f"{k}.animLayer"),
            "_animUnlockArea": C(f"{k}.anim"), "_objUnBuildEventBuildLayer": O(f"{k}.unbuildEvent"),
            "_objBuildEventBuildLayer": O(f"{k}.buildEvent"), "_investmentBuildCellTemplate": O("cell"),
            "_investmentBuildSlotList": [T(f"{k}.slot{b}") for b in builds]}
    # The map's name for the place, along the area's foot: drawn last, it stays readable over the clouds, and
    # the unlocked area's own title keeps the top.
    name = label(d, "levelNameText", at(0, -132, 360, 32), 26, key=f"{k}.name")
    return d.obj(f"LevelArea_{level}", at(x, y, 400, 300), [comp], [area_ui, clouds, name], key=k)


def level_system_page():
    d = Doc()
    cell = investment_cell(d)
    areas = [level_area(d, *l) for l in LEVELS]
    content = d.obj("Content", at(0, 0, 3000, 4000), [
        img(LAND), {"type": "DragTranslate", "target": T("content")},
        {"type": "PinchScale", "key": "pinch", "scaleRange": [1, 2]},
        {"type": "UIRectConstrain", "key": "constrain", "ConfinerRect": T("viewport")},
    ], areas, key="content")
    viewport = d.obj("Viewport", stretch(), [img(SEA, False)], [content], key="viewport")
    home = button(d, "_btnHome", {"anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-110, 110],
                                  "sizeDelta": [160, 110]}, BLUE, key="home", label_key="WorldMap_Home", children=[
        d.obj("_redDotHome", at(70, 45, 30, 30), [img([0.9, 0.2, 0.2, 1], False)], key="homeDot")])
    close = button(d, "_btnClose", {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [110, 110],
                                    "sizeDelta": [160, 110]}, GREY, key="close", label_key="WorldMap_Back")
    templates = d.obj("Templates", stretch(), [], [cell], key="templates")
    page = {"type": "LevelSystemPage", "LayerName": "Normal", "_canvasGroup": C("LevelSystemPage.group"),
            "_dragTranslate": C("drag"), "_pinchScale": C("pinch"), "_uiRectConstrain": C("constrain"),
            "_defualtScale": 1, "_btnClose": C("close.btn"), "_btnHome": C("home.btn"), "_redDotHome": O("homeDot"),
            "contentTransform": T("content"), "TransContent": T("content")}
    for c in content["components"]:
        if c["type"] == "DragTranslate":
            d.comps["drag"] = c["id"]
    root = page_root(d, "LevelSystemPage", page, [viewport, templates, close, home])
    resolve_images(root, d)
    write("LevelSystemPage", "8b1e5c40-2d7a-4f3b-9c61-7e0a5d3b2f94", root)


def resolve_images(node, d):
    """{"@image": key} names the Image component of the object made under that key."""
    by_object = {}

    def index(o):
        for c in o.get("components", []):
            if c["type"] == "Image":
                by_object[o["id"]] = c["id"]
        for ch in o.get("children", []):
            index(ch)

    index(node)

    def fix(v):
        if isinstance(v, dict):
            for key, val in list(v.items()):
                if isinstance(val, dict) and "@image" in val:
                    v[key] = {"$ref": by_object[d.names[val["@image"]]]}
                else:
                    fix(val)
        elif isinstance(v, list):
            for item in v:
                fix(item)

    fix(node)


# --- The level pop-up -----------------------------------------------------------------------------------------

def level_unlock_pop_page():
    d = Doc()
    buy = d.obj("buyBtn", at(0, 0, 360, 110), [img(GREEN), {"type": "Button", "key": "buy.btn"}], [
        d.obj("BuyLayout", stretch(), [{"type": "HorizontalLayoutGroup", "spacing": 14, "childAlignment": "MiddleCenter",
                                        "childControlWidth": False, "childControlHeight": False,
                                        "childForceExpandWidth": False, "childForceExpandHeight": False}], [
            d.obj("CashIcon", at(0, 0, 48, 48), [img(GOLD, False)]),
            label(d, "priceText", at(0, 0, 150, 60), 36, key="price"),
        ], key="buyLayout"),
        label(d, "originPriceText", at(0, 80, 200, 40), 26, key="origin"),
    ], key="buy")
    enter = button(d, "enterBtn", at(0, 0, 360, 110), BLUE, key="enter", label_key="WorldMap_Enter", size=36)
    lock_layer = d.obj("objLockLayer", at(0, 0, 600, 120), [], [
        loc(d, "Label", at(-60, 20, 400, 40), "WorldMap_Fame_Need", 26),
        label(d, "textUnlockLevel", at(-60, -25, 200, 50), 36, key="unlockLevel"),
    ], key="lockLayer")
    btn_group = d.obj("BtnGroup", at(0, -290, 640, 180), [], [
        buy, enter, lock_layer,
        button(d, "@_btnLockBtn", at(230, 0, 90, 90), GREY, key="help", children=[label(d, "Label", stretch(), 40)]),
    ])
    # Opaque: the map does not show through the offer.
    panel = d.obj("Panel", at(0, 0, 700, 838), [img(PANEL_DARK[:3] + [1])], [
        d.obj("levelImage", at(0, 260, 300, 220), [dict(img([1, 1, 1, 1], False), key="levelImg")]),
        label(d, "levelNameText", at(0, 110, 620, 60), 40, key="name"),
        label(d, "levelInfoText", at(0, 30, 620, 90), 26, key="info"),
        label(d, "textTimeLeft", at(0, -150, 400, 40), 26, key="timeLeft"),
        btn_group,
        button(d, "closeBtn", at(310, 380, 80, 80), GREY, key="close", children=[label(d, "X", stretch(), 36)]),
    ], key="panel")
    anim_root = d.obj("AnimRoot", at(0, 0, 700, 838), [{"type": "CanvasGroup"}], [panel], key="animRoot")
    page = {"type": "LevelUnlockPopPage", "LayerName": "Popup", "levelNameText": C("name"), "levelInfoText": C("info"),
            "levelImage": C("levelImg"), "closeBtn": C("close.btn"), "animRoot": T("animRoot"), "rectPanel": T("panel"),
            "buyBtn": C("buy.btn"), "originPriceText": C("origin"), "priceText": C("price"),
            "buyButtonLayout": T("buyLayout"), "enterBtn": C("enter.btn"), "textTimeLeft": C("timeLeft"),
            "objLockLayer": O("lockLayer"), "textUnlockLevel": C("unlockLevel")}
    root = page_root(d, "LevelUnlockPopPage", page, [anim_root])
    set_text(root, "X", "X")
    set_text(root, "Label", "?", parent="@_btnLockBtn")
    write("LevelUnlockPopPage", "8b1e5c40-2d7a-4f3b-9c61-7e0a5d3b2f95", root)


def set_text(node, name, value, parent=None, _parent=None):
    if node.get("name") == name and (parent is None or (_parent and _parent.get("name") == parent)):
        for c in node.get("components", []):
            if c["type"] == "Text":
                c["fields"]["text"] = value
    for ch in node.get("children", []):
        set_text(ch, name, value, parent, node)


# --- The investment-building pages ----------------------------------------------------------------------------

def row(d, name, y, label_key, value_key, active=True, key=None):
    return d.obj(name, at(0, y, 560, 50), [], [
        loc(d, "Label", at(-140, 0, 280, 44), label_key, 24, "Left"),
        label(d, value_key, at(150, 0, 260, 44), 26, key=value_key),
    ], key=key or name, active=active)


def cost(d, icon_name, amount_name):
    return [d.obj(icon_name, at(-80, 0, 50, 50), [dict(img([1, 1, 1, 1], False), key=icon_name)]),
            label(d, amount_name, at(40, 0, 160, 60), 32, key=amount_name)]


def build_page():
    d = Doc()
    panel = d.obj("MainLayer", at(0, 0, 620, 700), [img(PANEL_DARK)], [
        d.obj("@_imgBuildIcon", at(0, 230, 140, 140), [dict(img([1, 1, 1, 1], False), key="_imgBuildIcon")]),
        label(d, "@_textBuildName", at(0, 120, 560, 56), 36, key="_textBuildName"),
        label(d, "@_textBuildDecs", at(0, 60, 560, 60), 24, key="_textBuildDecs"),
        row(d, "@_objFrameLayer", -10, "Invest_Efficiency", "_textCurrHarvestingEfficiency"),
        row(d, "@_objCashLayer", -10, "Invest_Yield", "_textCurrCashValue"),
        row(d, "@_objLikabilityLayer", -10, "Invest_Bonus", "_textCurrLikabilityValue"),
        d.obj("@_transSelectSkinRoot", at(0, -120, 560, 100), key="skinRoot", active=False),
        d.obj("@_transBuildRoot", at(0, -200, 560, 200), [], [
            button(d, "@_btnBuild", at(0, 0, 380, 120), GREEN, key="build",
                   children=cost(d, "@_imgRequireCurrencyIcon", "@_textRequireCurrencyAmount")),
            loc(d, "BuildLabel", at(0, 86, 380, 40), "Invest_Build", 26),
        ], key="buildRoot"),
        button(d, "@_btnCloseBg", at(270, 310, 80, 80), GREY, key="close", children=[label(d, "X", stretch(), 36)]),
    ], key="main")
    page = {"type": "InvestmentBuildBuildPage", "LayerName": "Popup", "_rectMainLayer": T("main"),
            "_btnCloseBg": C("close.btn"), "_btnBuild": C("build.btn"), "_textBuildName": C("_textBuildName"),
            "_textBuildDecs": C("_textBuildDecs"), "_imgBuildIcon": C("_imgBuildIcon"),
            "_imgRequireCurrencyIcon": C("@_imgRequireCurrencyIcon"),
            "_textRequireCurrencyAmount": C("@_textRequireCurrencyAmount"), "_objFrameLayer": O("@_objFrameLayer"),
            "_objCashLayer": O("@_objCashLayer"), "_objLikabilityLayer": O("@_objLikabilityLayer"),
            "_textCurrHarvestingEfficiency": C("_textCurrHarvestingEfficiency"),
            "_textCurrCashValue": C("_textCurrCashValue"), "_textCurrLikabilityValue": C("_textCurrLikabilityValue"),
            "_transSelectSkinRoot": T("skinRoot"), "_transBuildRoot": T("buildRoot")}
    root = page_root(d, "InvestmentBuildBuildPage", page, [panel])
    set_text(root, "X", "X")
    write("InvestmentBuildBuildPage", "8b1e5c40-2d7a-4f3b-9c61-7e0a5d3b2f96", root)


def info_page():
    d = Doc()
    frame = d.obj("@_objFrameLayer", at(0, -40, 560, 260), [], [
        row(d, "Eff", 90, "Invest_Efficiency", "_textCurrHarvestingEfficiency"),
        row(d, "Amount", 30, "Invest_Amount", "_textCurrProductionAmount"),
        row(d, "Storage", -30, "Invest_Storage", "_textCurrStorage"),
        row(d, "Total", -90, "Invest_Total", "_textCurrTotalSpawn"),
    ], key="@_objFrameLayer")
    # The next-level values sit in their own layers beside the current ones.
    nexts = []
    for i, (layer, t) in enumerate([("@_objFrameEffNextLayer", "_textNextHarvestingEfficiency"),
                                    ("@_objFrameProductionAmountNextLayer", "_textNextProductionAmount"),
                                    ("@_objFrameStorageNextLayer", "_textNextStorage"),
                                    ("@_objFrameTotalSpawnNextLayer", "_textNextTotalSpawn")]):
        nexts.append(d.obj(layer, at(230, 90 - 60 * i, 120, 44), [img(CARD, False)],
                           [label(d, t, stretch(), 24, key=t)], key=layer))
    frame["children"] += nexts
    bg = d.obj("@_rectBG", at(0, 0, 620, 900), [img(PANEL_DARK)], key="bg")
    info_bg = d.obj("@_rectInfoBG", at(0, -40, 580, 300), [img(CARD, False)], key="infoBg")
    panel = d.obj("MainLayer", at(0, 0, 620, 900), [], [
        bg, info_bg,
        d.obj("@_imgBuildIcon", at(0, 330, 130, 130), [dict(img([1, 1, 1, 1], False), key="_imgBuildIcon")]),
        label(d, "@_textBuildName", at(0, 225, 560, 56), 36, key="_textBuildName"),
        label(d, "@_textBuildDecs", at(0, 170, 560, 50), 24, key="_textBuildDecs"),
        frame,
        row(d, "@_objCashLayer", 40, "Invest_Yield", "_textCurrCashValue"),
        row(d, "@_objNextCashLayer", -20, "Invest_Next", "_textNextCashValue"),
        row(d, "@_objLikabilityLayer", 40, "Invest_Bonus", "_textCurrLikabilityValue"),
        row(d, "@_objNextLikabilityLayer", -20, "Invest_Next", "_textNextLikabilityValue"),
        button(d, "@_btnUpgrade", at(-120, -300, 300, 120), GREEN, key="upgrade", children=[
            loc(d, "Label", at(0, 30, 280, 40), "Invest_Upgrade", 26)] + [
            dict(o, rect=dict(o["rect"], anchoredPosition=[o["rect"]["anchoredPosition"][0], -20]))
            for o in cost(d, "@_imgRequireCurrencyIcon", "@_textRequireAmount")]),
        d.obj("@_objMaxLevel", at(-120, -300, 300, 120), [img(GOLD, False)],
              [loc(d, "Label", stretch(), "Invest_Max_Level", 30)], key="maxLevel"),
        button(d, "@_btnChangeSkin", at(170, -300, 200, 120), BLUE, key="skin", label_key="Invest_Skins", size=30),
        button(d, "@_btnCloseBG", at(270, 400, 80, 80), GREY, key="close", children=[label(d, "X", stretch(), 36)]),
    ], key="main")
    page = {"type": "InvestmentBuildInfoPage", "LayerName": "Popup", "_rectMainLayer": T("main"),
            "_btnCloseBG": C("close.btn"), "_btnUpgrade": C("upgrade.btn"), "_btnChangeSkin": C("skin.btn"),
            "_objMaxLevel": O("maxLevel"), "_textBuildName": C("_textBuildName"), "_textBuildDecs": C("_textBuildDecs"),
            "_imgBuildIcon": C("_imgBuildIcon"), "_imgRequireCurrencyIcon": C("@_imgRequireCurrencyIcon"),
            "_textRequireAmount": C("@_textRequireAmount"), "_rectBG": T("bg"), "_rectInfoBG": T("infoBg"),
            "_objFrameLayer": O("@_objFrameLayer")}
    for f in ["_textCurrHarvestingEfficiency", "_textCurrProductionAmount", "_textCurrStorage", "_textCurrTotalSpawn",
              "_textNextHarvestingEfficiency", "_textNextProductionAmount", "_textNextStorage", "_textNextTotalSpawn",
              "_textCurrCashValue", "_textNextCashValue", "_textCurrLikabilityValue", "_textNextLikabilityValue"]:
        page[f] = C(f)
    for f in ["_objFrameEffNextLayer", "_objFrameProductionAmountNextLayer", "_objFrameStorageNextLayer",
              "_objFrameTotalSpawnNextLayer", "_objCashLayer", "_objNextCashLayer", "_objLikabilityLayer",
              "_objNextLikabilityLayer"]:
        page[f] = O("@" + f)
    root = page_root(d, "InvestmentBuildInfoPage", page, [panel])
    set_text(root, "X", "X")
    write("InvestmentBuildInfoPage", "8b1e5c40-2d7a-4f3b-9c61-7e0a5d3b2f97", root)


def skin_cell(d):
    k = "skinCell"
    return d.obj("InvestmentBuildSkinCell", at(0, 0, 300, 400), [img(CARD), {
        "type": "InvestmentBuildSkinCell", "_imgIcon": C(k + ".icon"), "_textSkinName": C(k + ".name"),
        "_imgCurrencyIcon": C(k + ".currency"), "_textRequireAmount": C(k + ".amount"), "_btnBuy": C(k + ".buy.btn"),
        "_adEventBtnBuy": C(k + ".ad"), "_btnSelect": C(k + ".select.btn"), "_objSelected": O(k + ".selected")},
        {"type": "LayoutElement", "preferredWidth": 300, "preferredHeight": 400}], [
        d.obj("Icon", at(0, 90, 180, 180), [dict(img([1, 1, 1, 1], False), key=k + ".icon")]),
        label(d, "Name", at(0, -20, 260, 44), 28, key=k + ".name"),
        d.obj("@_objSelected", at(0, 170, 200, 40), [img(GOLD, False)], [loc(d, "Label", stretch(), "Invest_In_Use", 24)],
              key=k + ".selected"),
        button(d, "@_btnBuy", at(0, -120, 240, 90), GREEN, key=k + ".buy", children=[
            d.obj("Currency", at(-70, 0, 44, 44), [dict(img([1, 1, 1, 1], False), key=k + ".currency")]),
            label(d, "Amount", at(25, 0, 140, 50), 28, key=k + ".amount")]),
        d.obj("@_adEventBtnBuy", at(0, -120, 240, 90), [img(BLUE), {"type": "Button", "key": k + ".adBtn"},
                                                       {"type": "AdEventBtnCtrlBasic", "key": k + ".ad",
                                                        "btn": C(k + ".adBtn"), "ID": 13}],
              [loc(d, "Label", stretch(), "Invest_Watch", 28)]),
        button(d, "@_btnSelect", at(0, -120, 240, 90), BLUE, key=k + ".select", label_key="Invest_Select", size=28),
    ], key=k, active=False)


def skin_page():
    d = Doc()
    cell = skin_cell(d)
    skins = d.obj("SkinList", stretch(), [{"type": "HorizontalLayoutGroup", "key": "layout", "spacing": 30,
                                           "childAlignment": "LowerCenter", "childControlWidth": False,
                                           "childControlHeight": False, "childForceExpandWidth": False,
                                           "childForceExpandHeight": False, "padding": {"bottom": 300}}],
                  key="skinRoot")
    panel = d.obj("Header", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -340],
                             "sizeDelta": [700, 100]}, [img(PANEL_DARK)], [
        loc(d, "Title", at(-40, 0, 560, 60), "Invest_Skins", 34),
        button(d, "@_btnCloseBg", at(300, 0, 80, 80), GREY, key="close", children=[label(d, "X", stretch(), 36)]),
    ])
    templates = d.obj("Templates", stretch(), [], [cell], key="templates")
    page = {"type": "InvestmentBuildSelectSkinPage", "LayerName": "Popup", "_btnCloseBg": C("close.btn"),
            "_transSelectSkinRoot": T("skinRoot"), "_layoutGroupSelectSkin": C("layout"), "_skinCellTemplate": O("skinCell")}
    root = page_root(d, "InvestmentBuildSelectSkinPage", page, [skins, panel, templates])
    set_text(root, "X", "X")
    write("InvestmentBuildSelectSkinPage", "8b1e5c40-2d7a-4f3b-9c61-7e0a5d3b2f98", root)


if __name__ == "__main__":
    cloud_load_page()
    enter_new_level_page()
    level_name_page()
    level_system_page()
    level_unlock_pop_page()
    build_page()
    info_page()
    skin_page()
