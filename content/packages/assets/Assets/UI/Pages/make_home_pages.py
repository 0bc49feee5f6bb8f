#!/usr/bin/env python3
"""Writes the home's page templates: the home page over the home scene, the operate page of one home zone
(build, upgrade and park views, the sale pop-ups) and the car dealership. Edit the layout here and rerun."""
import json
import os
import uuid

from palette import BLUE, GOLD, GREEN, GREY, PANEL, PANEL_DARK, RED, SHADE
from make_hud_pages import Doc, C, O, T, img, text, at, stretch, write
from make_worldmap_pages import loc, label, button, page_root

CARD = [0.22, 0.26, 0.36, 1]
DARK = [0.1, 0.12, 0.18, 1]


def icon(d, name, rect, key=None, color=(1, 1, 1, 1), active=True):
    return d.obj(name, rect, [dict(img(list(color), False), key=key)] if key else [img(list(color), False)], key=key,
                 active=active)


def cost_layer(d, prefix, y=-20, icon_name="@_imgBuildCost", text_name="@_txtBuildCost", extra=()):
    """A price row: the currency's icon and the amount, and any second price after it."""
    return d.obj("HorLayout", at(0, y, 300, 60), [], [
        icon(d, icon_name, at(-100, 0, 50, 50), key=prefix + ".icon"),
        label(d, text_name, at(30, 0, 200, 56), 30, key=prefix + ".text", align="Left"),
    ] + list(extra))


# --- The home page -------------------------------------------------------------------------------------------

def home_page():
    d = Doc()
    exit_btn = button(d, "@_btnBgClose", at(130, 110, 200, 110, 0, 0), BLUE, label_key="Home_Btn_Back", key="exit")
    car = button(d, "HomeCarBtn", at(-130, 110, 200, 110, 1, 0), GOLD, key="car", label_key="Home_Btn_Car",
                 children=[icon(d, "RedDot", at(90, 45, 30, 30), key="carDot", color=RED)])
    rank = button(d, "@RankEntry", at(-130, -80, 200, 100, 1, 1), GOLD, key="rank", label_key="Home_Btn_Rank",
                  children=[icon(d, "@RankEntryRedpoint", at(90, 40, 30, 30), key="rankDot", color=RED)])
    page = {"type": "HomePage", "LayerName": "Normal", "_btnCar": C("car.btn"), "_redDotCar": O("carDot")}
    write("HomePage", "6a0d3e21-7c44-4b1f-9e52-1d8a3b7c5e01", page_root(d, "HomePage", page, [exit_btn, car, rank]))


# --- The operate page ----------------------------------------------------------------------------------------

def condition_lines(d):
    lines = []
    for i in range(5):
        lines.append(d.obj(f"Line{i + 1}", at(0, 50 - 25 * i, 620, 26), [], [
            label(d, "Text", at(20, 0, 560, 26), 20, key=f"line{i}", align="Left"),
            icon(d, "RedDotImage", at(-295, 0, 20, 20), color=RED, active=False),
        ], key=f"line{i}.obj", active=False))
    return lines


def build_unit(d):
    cells = []
    for i in range(4):
        cells.append(d.obj(f"Cell{i + 1}", at(-240 + 160 * i, 0, 140, 140), [img(CARD), {
            "type": "HomeBuildRewardUnlockGrid", "Icon": C(f"cell{i}.icon"), "NameText": C(f"cell{i}.name")}], [
            icon(d, "Icon", at(0, 20, 80, 80), key=f"cell{i}.icon"),
            label(d, "Name", at(0, -45, 136, 50), 20, key=f"cell{i}.name"),
        ], key=f"cell{i}", active=False))
    reward = d.obj("@_rectRewardUnit", at(0, 30, 900, 300), [], [d.obj("VertLayout", stretch(), [], [
        d.obj("@_rectRewardCurrency", at(0, 110, 700, 50), [], [
            label(d, "@_txtRewardCurrencyType", stretch(), 30, key="reward")], key="rewardLine"),
        d.obj("@_rectRewardUnlock", at(0, -30, 700, 150), [], cells, key="unlock"),
    ])])
    require = d.obj("DevZoneLevelBg", at(0, -185, 900, 130), [img(PANEL_DARK)], [
        d.obj("@_rectRequireUnit", stretch(), [], [
            d.obj("@_rectRequiredText", at(0, 0, 640, 126), [], condition_lines(d), key="lines")])])
    info = d.obj("InfoBg", at(0, 50, 960, 520), [img(CARD)], [
        d.obj("IconBg", at(-340, 150, 180, 180), [img(CARD)], [icon(d, "@_imgDevZoneIcon", at(0, 0, 150, 150),
                                                                    key="zoneIcon")]),
        reward, require,
    ])
    free = loc(d, "FreeLayer", stretch(), "Home_Build_Free", 32, key="free")
    build = d.obj("@_btnBuild", at(0, -330, 420, 120), [img(GREEN), {"type": "Button", "key": "build.btn"}], [
        d.obj("CostLayer", stretch(), [], [cost_layer(d, "buildCost", 0)], key="costLayer"),
        free,
    ], key="build")
    cant = d.obj("@_btnCantBuild", at(0, -330, 620, 120), [img(GREY), {"type": "Button", "key": "cant.btn"}], [
        label(d, "@_txtTip", at(0, 20, 600, 50), 26, key="tip"),
        d.obj("@_rectLevelUnit", at(0, -30, 300, 40), [], [loc(d, "Go", stretch(), "Home_Go_Map", 24)],
              key="levelUnit", active=False),
        d.obj("@_rectPlayerLevelUnit", at(0, -30, 300, 40), [], [label(d, "Progress", stretch(), 26, key="progress")],
              key="playerUnit", active=False),
        d.obj("@_rectDevZoneUnit", at(0, -30, 300, 40), [], [loc(d, "Go", stretch(), "Home_Go_Zone", 24)],
              key="zoneUnit", active=False),
    ], key="cant", active=False)
    return d.obj("@_rectBuildUnit", stretch(), [], [
        label(d, "@_txtName", at(0, 400, 800, 60), 40, key="name"),
        label(d, "@_txtDesc", at(0, 352, 800, 40), 26, key="desc"),
        info, build, cant,
    ], key="buildUnit", active=False)


def upgrade_unit(d):
    return d.obj("@_rectOperateUnit", stretch(), [], [
        d.obj("TitleBg", at(0, 360, 800, 70), [img(CARD)], [label(d, "@_txtUpgradeDevZoneName", stretch(), 38, key="upName")]),
        d.obj("InfoBg", at(0, 60, 960, 460), [img(PANEL_DARK)], [
            icon(d, "@_imgUpgradeDevZoneIcon", at(-330, 60, 200, 200), key="upIcon"),
            d.obj("@_rectUpgradeRewardUnit", at(120, 0, 640, 400), [], [
                label(d, "@_txtUpgradeDevZoneDesc", at(0, 100, 620, 60), 28, key="upDesc"),
                d.obj("@_rectUpgradeReward", at(0, 0, 620, 50), [], [
                    label(d, "@_txtUpgradeRewardCurrencyType", stretch(), 30, key="upReward")], key="upRewardLine"),
            ]),
        ]),
        button(d, "@_btnUpgrade", at(0, -300, 420, 120), GREEN, key="upgrade", label_key="Home_Btn_Upgrade", size=34),
    ], key="upgradeUnit", active=False)


def park_grid(d, i):
    k = f"grid{i}"
    return d.obj(f"ParkGrid{i + 1}", at(-200 + 400 * i, 0, 360, 220), [img(CARD), {
        "type": "HomeParkGrid", "NoParkState": O(k + ".none"), "ParkedState": O(k + ".parked"),
        "LockState": O(k + ".lock"), "SelectBg": O(k + ".sel"), "ClickButton": C(k + ".btn"),
        "CarIcon": C(k + ".icon"), "CarName": C(k + ".name")}, {"type": "Button", "key": k + ".btn"}], [
        icon(d, "SelectBg", at(0, -100, 340, 14), key=k + ".sel", color=GOLD, active=False),
        d.obj("NoParkState", stretch(), [], [loc(d, "Text", at(0, 0, 320, 50), "Home_Park_Empty", 28)], key=k + ".none",
              active=False),
        d.obj("ParkedState", stretch(), [], [
            icon(d, "CarIcon", at(0, 25, 200, 110), key=k + ".icon"),
            label(d, "CarName", at(0, -70, 320, 40), 26, key=k + ".name")], key=k + ".parked", active=False),
        d.obj("LockState", stretch(), [], [loc(d, "Text", at(0, 0, 320, 50), "Home_Park_Locked", 28)], key=k + ".lock",
              active=False),
    ], key=k, active=False)


def park_unit(d):
    grids = d.obj("ParkGridsScrollView", at(0, 220, 960, 260), [img(PANEL_DARK)], [
        d.obj("Viewport", stretch(), [], [d.obj("@_rectParkGrids", stretch(), [], [park_grid(d, i) for i in range(2)])])])
    none = d.obj("@_rectNoParkUnit", stretch(), [], [
        loc(d, "Tip", at(0, 80, 700, 50), "Home_Park_EmptyTip", 28),
        button(d, "@_btnPark", at(0, -60, 420, 120), GREEN, key="park", label_key="Home_Btn_Park", size=34),
    ], key="none", active=False)
    parked = d.obj("@_rectParkedUnit", stretch(), [], [
        icon(d, "@_imgParkedCar", at(-300, 40, 240, 150), key="parkedIcon"),
        label(d, "@_txtParkedCarName", at(120, 110, 560, 50), 32, key="parkedName", align="Left"),
        label(d, "@_txtParkedCarDesc", at(120, 60, 560, 40), 24, key="parkedDesc", align="Left"),
        d.obj("@_rectParkedCarValue", at(120, 10, 560, 44), [], [
            label(d, "@_txtParkedCarValueType", stretch(), 28, key="parkedValue", align="Left")]),
        button(d, "@_btnSale", at(0, -110, 360, 100), RED, key="sale", label_key="Home_Btn_Sale", size=32),
    ], key="parked", active=False)
    lock = d.obj("@_rectLockUnit", stretch(), [], [
        d.obj("@_btnUnlockPark", at(0, -20, 620, 220), [img(GREEN), {"type": "Button", "key": "unlockPark.btn"}], [
            label(d, "@_txtUnlockCondition", at(0, 60, 600, 60), 24, key="unlockCond"),
            cost_layer(d, "unlockCost", -30, "@_imgUnlockParkCost", "@_txtUnlockParkCost"),
        ], key="unlockPark"),
    ], key="lock", active=False)
    info = d.obj("@_rectParkInfoUnit", at(0, -150, 960, 380), [img(PANEL_DARK)], [none, parked, lock])
    return d.obj("@_rectParkUnit", stretch(), [], [
        label(d, "@_txtParkDevZoneName", at(0, 400, 800, 60), 40, key="parkName"), grids, info,
    ], key="parkUnit", active=False)


def sale_popups(d):
    def amount(name, prefix, iname, tname, y):
        return d.obj(name, at(0, y, 600, 70), [], [d.obj("HorLayout", stretch(), [], [
            icon(d, iname, at(-120, 0, 60, 60), key=prefix + ".icon"),
            label(d, tname, at(60, 0, 320, 60), 32, key=prefix + ".text", align="Left")])])
    confirm = d.obj("@_rectSaleConfirmUnit", stretch(), [img(SHADE)], [d.obj("MainBg", at(0, 0, 800, 600), [img(PANEL_DARK)], [
        loc(d, "Title", at(0, 230, 700, 60), "Home_Sale_Title", 36),
        d.obj("InfoUnit", at(0, 40, 700, 260), [], [
            amount("GetUnit", "get", "@_imgGetIcon", "@_txtGetValue", 50),
            amount("LostUnit", "lost", "@_imgLostIcon", "@_txtLostValue", -50)]),
        button(d, "@_btnSaleConfirm", at(-180, -210, 300, 100), RED, key="saleOk", label_key="Home_Btn_Sale", size=32),
        button(d, "@_btnSaleCancle", at(180, -210, 300, 100), GREY, key="saleNo", label_key="Common_Cancel", size=32),
    ])], key="saleConfirm", active=False)
    cant = d.obj("@_rectCantSaleUnit", stretch(), [img(SHADE)], [d.obj("MainBg", at(0, 0, 800, 400), [img(PANEL_DARK)], [
        loc(d, "Tip", at(0, 60, 700, 80), "Home_Sale_Forbidden", 32),
        button(d, "@_btnCantSaleConfirm", at(0, -110, 300, 100), BLUE, key="cantOk", label_key="Common_Ok", size=32),
    ])], key="cantSale", active=False)
    return [confirm, cant]


def operate_page():
    d = Doc()
    focus = d.obj("@_rectCameraFocus", {"anchorMin": [0, 0.55], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, [], key="focus")
    main = d.obj("MainBG", {"anchorMin": [0, 0], "anchorMax": [1, 0.55], "sizeDelta": [0, 0]}, [img(DARK)],
                 [build_unit(d), upgrade_unit(d), park_unit(d)])
    close = button(d, "@_btnBgClose", at(-70, -60, 100, 100, 1, 1), GREY, key="close", label_key="Common_Close_X")
    page = {"type": "HomeOperatePage", "LayerName": "Normal", "objBuyBtnCostLayer": O("costLayer"),
            "objBuyBtnFreeLayer": O("free")}
    write("HomeOperatePage", "6a0d3e21-7c44-4b1f-9e52-1d8a3b7c5e02",
          page_root(d, "HomeOperatePage", page, [focus, main, close] + sale_popups(d)))


# --- The car dealership --------------------------------------------------------------------------------------

CLIPS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Clips")
SCROLL_CLIP = str(uuid.uuid5(uuid.NAMESPACE_URL, "hearthold/ui/clips/HomeCarCell_Scroll"))
SCROLL_ANIMATOR = str(uuid.uuid5(uuid.NAMESPACE_URL, "hearthold/ui/clips/HomeCarCell_Animator"))


def car_scroll_assets():
    """The carousel cell's "scroll" state: its look by its place, 0.5 the middle, each car 0.2 from the next."""
    keys = [[0, 0.6, 0, 0], [0.3, 0.8, 0, 0], [0.5, 1, 0, 0], [0.7, 0.8, 0, 0], [1, 0.6, 0, 0]]
    curves = [{"path": "", "component": "Transform", "property": "localScale." + a, "keys": keys} for a in "xy"]
    docs = {
        "HomeCarCell_Scroll": {"format": "engine.clip/1", "guid": SCROLL_CLIP, "name": "HomeCarCell_Scroll", "length": 1,
                               "frameRate": 60, "wrap": "Once", "curves": curves, "events": []},
        "HomeCarCell_Animator": {"format": "engine.animator/1", "guid": SCROLL_ANIMATOR, "name": "HomeCarCell_Animator",
                                 "states": [{"name": "scroll", "clip": "scroll"}], "default": "scroll",
                                 "clips": {"scroll": {"$asset": {"guid": SCROLL_CLIP}}}},
    }
    for name, doc in docs.items():
        with open(os.path.join(CLIPS, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(doc, f, ensure_ascii=False, indent=2)
            f.write("\n")


def car_page():
    d = Doc()
    tab = d.obj("TabTemplate", at(0, 0, 240, 80), [img(PANEL), {"type": "Button", "key": "tab.btn"}, {
        "type": "HomeCarShopTab", "ClickBg": O("tab.bg"), "RedDot": O("tab.dot"), "Btn": C("tab.btn"),
        "ShopNameText": C("tab.name")}], [
        icon(d, "ClickBg", at(0, -34, 220, 10), key="tab.bg", color=GOLD, active=False),
        label(d, "Name", stretch(), 28, key="tab.name"),
        icon(d, "RedDot", at(105, 30, 24, 24), key="tab.dot", color=RED, active=False),
    ], key="tab", active=False)
    tabs = d.obj("TabsUnitBg", at(0, -70, 760, 90), [], [
        d.obj("@_rectTabsUnit", stretch(), [{"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleCenter",
                                             "childControlWidth": False, "childControlHeight": False,
                                             "childForceExpandWidth": False, "childForceExpandHeight": False}],
              [tab], key="tabs")])
    pips = d.obj("@_rectQualityUnit", at(-200, -60, 220, 40), [], [
        d.obj(f"Pip{i + 1}", at(-75 + 50 * i, 0, 40, 40), [img(GREY, False)], [icon(d, "On", stretch(), color=GOLD, active=False)])
        for i in range(4)])
    top = d.obj("TopBg", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, 0],
                          "sizeDelta": [0, 330]}, [img(PANEL_DARK)], [
        d.obj("TitleLayer", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 150]}, [], [
            tabs, button(d, "@_btnBgClose", at(-70, -70, 100, 100, 1, 0.5), GREY, key="close", label_key="Common_Close_X")]),
        d.obj("TopInfoUnit", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 180]}, [], [
            pips,
            d.obj("CarNameBg", at(-200, 30, 460, 70), [img(CARD)], [
                icon(d, "@_imgTopInfoCarIcon", at(-190, 0, 60, 60), key="qualityIcon"),
                label(d, "@_txtTopInfoCarName", at(40, 0, 360, 60), 34, key="carName", align="Left")]),
            d.obj("CarWealthBg", at(260, 0, 440, 70), [img(CARD)], [
                label(d, "@_txtWealthValue", stretch(), 30, key="wealth")]),
        ]),
    ])
    # The garage camera's picture of the chosen car; dark until the camera draws into it.
    view = d.obj("CarView", at(0, 200, 1000, 520), [{"type": "RawImage", "key": "raw", "color": DARK, "raycastTarget": False}],
                 key="view")
    cell = d.obj("CellTemplate", at(0, 0, 220, 240), [img(CARD), {"type": "Button", "key": "cell.btn"}, {
        "type": "HomeCarCell", "ClickBg": O("cell.bg"), "LockMask": O("cell.lock"), "RedDot": O("cell.dot"),
        "HasBuyIcon": O("cell.owned"), "Btn": C("cell.btn"), "CarNameText": C("cell.name"), "CarIcon": C("cell.icon"),
        "BrandImage": C("cell.brand"), "QualityBg": C("cell.quality"), "animator": C("cell.anim")},
        {"type": "Animator", "key": "cell.anim", "controller": {"$asset": {"guid": SCROLL_ANIMATOR}}}], [
        icon(d, "QualityBg", at(0, 30, 200, 160), key="cell.quality", color=(0.3, 0.34, 0.46, 1)),
        icon(d, "CarIcon", at(0, 40, 170, 110), key="cell.icon"),
        icon(d, "BrandImage", at(-75, 95, 40, 40), key="cell.brand"),
        label(d, "CarNameText", at(0, -85, 210, 40), 24, key="cell.name"),
        icon(d, "ClickBg", at(0, -115, 200, 10), key="cell.bg", color=GOLD, active=False),
        icon(d, "LockMask", at(0, 30, 200, 160), key="cell.lock", color=(0, 0, 0, 0.5), active=False),
        icon(d, "HasBuyIcon", at(80, 100, 36, 36), key="cell.owned", color=GREEN, active=False),
        icon(d, "RedDot", at(95, 110, 24, 24), key="cell.dot", color=RED, active=False),
    ], key="cell", active=False)
    # A carousel: a drag moves it by whole cars and the chosen car stands in the middle; the arrows step it.
    row = d.obj("CarScrollView", at(0, -200, 1000, 260), [img(PANEL_DARK), {"type": "RectMask2D"},
                                                          {"type": "SnapScroller", "key": "snap", "cellSize": 300}, {
        "type": "HomeCarScrollView", "key": "scroll", "scroller": C("snap"), "cellTemplate": O("cell"),
        "content": O("cells"), "btnPrev": C("carPrev.btn"), "btnNext": C("carNext.btn"), "cellSpacing": 300}], [
        d.obj("Content", stretch(), [], [], key="cells"), cell])
    arrows = [button(d, "BtnPrevCar", at(-455, -200, 70, 120), BLUE, key="carPrev",
                     children=[d.obj("Label", stretch(), [text("<", 40)])]),
              button(d, "BtnNextCar", at(455, -200, 70, 120), BLUE, key="carNext",
                     children=[d.obj("Label", stretch(), [text(">", 40)])])]
    gem = d.obj("@_rectGemCost", at(150, 0, 200, 60), [], [
        icon(d, "@_imgGemCost", at(-60, 0, 50, 50), key="gem.icon"),
        label(d, "@_txtGemCost", at(40, 0, 130, 56), 30, key="gem.text", align="Left")], key="gemCost", active=False)
    buy = d.obj("@_btnBuy", at(0, 0, 520, 130), [img(GREEN), {"type": "Button", "key": "buy.btn"}], [
        d.obj("CostLayer", stretch(), [], [cost_layer(d, "buyCost", 0, "@_imgBuyCost", "@_txtBuyCost", [gem])],
              key="buyCost"),
        loc(d, "FreeLayer", stretch(), "Home_Build_Free", 32, key="buyFree"),
    ], key="buy", active=False)
    states = d.obj("StateBtnsUnit", at(0, -420, 1000, 160), [], [
        buy,
        button(d, "@_btnGoto", at(0, 0, 520, 130), BLUE, key="goto", label_key="Home_Btn_GoTo", size=34, active=False),
        d.obj("@_btnLock", at(0, 0, 620, 130), [img(GREY), {"type": "Button", "key": "lock.btn"}], [
            label(d, "@_txtLockTip", stretch(), 28, key="lockTip")], key="lock", active=False),
    ])
    unlock = d.obj("@_rectUnlockMoreParkUnit", stretch(), [img(SHADE)], [
        d.obj("Bg", at(0, 0, 820, 520), [img(PANEL_DARK)], [
            d.obj("TipBG", at(0, 90, 740, 160), [img(CARD)], [label(d, "@_txtBuyTip", stretch(), 30, key="buyTip")]),
            button(d, "@_btnUnlock", at(0, -150, 420, 120), GREEN, key="unlock", label_key="Home_Btn_GoBuild", size=32),
        ]),
        button(d, "@_btnCloseUnlock", at(370, 220, 90, 90), GREY, key="closeUnlock", label_key="Common_Close_X"),
    ], key="unlockMore", active=False)
    page = {"type": "HomeCarPage", "LayerName": "Normal", "tabTemplate": O("tab"), "targetRawImage": C("raw"),
            "targetCanvas": T("view"),
            "objBuyBtnCostLayer": O("buyCost"), "objBuyBtnFreeLayer": O("buyFree"), "scrollView": C("scroll")}
    write("HomeCarPage", "6a0d3e21-7c44-4b1f-9e52-1d8a3b7c5e03",
          page_root(d, "HomeCarPage", page, [d.obj("Bg", stretch(), [img([0.14, 0.16, 0.22, 1])]), top, view, row]
                    + arrows + [states, unlock]))


if __name__ == "__main__":
    car_scroll_assets()
    home_page()
    operate_page()
    car_page()
