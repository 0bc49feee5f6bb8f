#!/usr/bin/env python3
"""Writes the management pages: the one-key upgrade's page, the management panel with its four tabs, the story
event page with its reward cells, and the income statistics with their two pop-ups. Edit the layout here and
rerun."""
from palette import BLUE, CARD, GOLD, GREEN, GREY, PANEL, PANEL_DARK, RED, SHADE
from make_hud_pages import Doc, O, T, C, img, text, at, stretch, write

DARK = (0, 0, 0, 1)
LIGHT = (1, 1, 1, 1)
TAB = [0.85, 0.82, 0.75, 1]


def filled(node):
    """Images with a fill method are drawn filled (the component type key cannot carry the image's own type)."""
    for c in node.get("components", []):
        if c["type"] == "Image" and "fillMethod" in c.get("fields", {}):
            c["fields"]["type"] = "Filled"
    for child in node.get("children", []):
        filled(child)


def page_root(d, name, page, children):
    root = d.obj(name, stretch(), [{"type": "Canvas"}, {"type": "CanvasGroup"}, {"type": "GraphicRaycaster"}, page],
                 children)
    d.resolve(root)
    filled(root)
    return root


def label(d, name, rect, t="", size=26, color=DARK, align="Center", active=True, key=None):
    return d.obj(name, rect, [text(t, size, align, color=color)], active=active, key=key)


def button(d, name, rect, caption, color=GREEN, children=(), active=True, key=None, size=26, ckey=None):
    kids = [d.obj("Label", stretch(), [text(caption, size)])] if caption else []
    b = {"type": "Button", "key": ckey} if ckey else {"type": "Button"}
    return d.obj(name, rect, [img(color), b], kids + list(children), active=active, key=key)


def dot(d, name, x, y):
    return d.obj(name, at(x, y, 26, 26), [img(RED, False)], active=False)


def fill(d, name, rect, color=GREEN, key=None):
    return d.obj(name, rect, [dict(img(color, False), fillMethod="Horizontal", fillAmount=0, key=key + "Img")], key=key)


def grid(d, k, rect, cell, spacing=(0, 12)):
    content = d.obj("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]}, [],
                    key=k + "content")
    return d.obj("Grid", rect, [img([0, 0, 0, 0.01]), {"type": "RectMask2D"},
                                {"type": "ScrollRect", "content": T(k + "content"), "horizontal": False},
                                {"type": "RecyclingGrid", "key": k + "grid", "vertical": True,
                                 "spacing": list(spacing), "rowAlignment": "Center"}], [content, cell],
                 key=k + "gridObj")


def tab(d, name, rect, caption, group, content=(), dot_name=None, key=None):
    k = key or name
    kids = [d.obj("Bright", stretch(), [img(GOLD, False)], key=k + "bright", active=False),
            d.obj("Label", stretch(), [text(caption, 26, color=DARK)])]
    if dot_name:
        kids.append(dot(d, dot_name, rect["sizeDelta"][0] / 2 - 14, rect["sizeDelta"][1] / 2 - 14))
    return d.obj(name, rect, [img(TAB), {"type": "UITab", "key": k, "group": C(group),
                                         "brightObject": [O(k + "bright")], "content": [O(c) for c in content]}],
                 kids, key=k + "Obj")


# --- The one-key upgrade -------------------------------------------------------------------------------------

def one_levelup_page():
    d = Doc()
    # A clear sheet that keeps taps off the scene while the run lasts.
    close_bg = d.obj("@_btnCloseBg", stretch(), [img([0, 0, 0, 0.01]), {"type": "Button"}])
    # The camera frames the zone being upgraded inside this rectangle: the middle of the screen.
    focus = d.obj("@_rectCameraFocusArea", {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
                                            "sizeDelta": [-200, -600]}, [])
    root = d.obj("OneLevelupPage", stretch(), [{"type": "Canvas"}, {"type": "CanvasGroup"},
                                               {"type": "GraphicRaycaster"},
                                               {"type": "OneLevelupPage", "LayerName": "Normal"}],
                 [close_bg, focus])
    d.resolve(root)
    write("OneLevelupPage", "b7e2c4a1-5d93-4f0e-8c61-2a9f3e7d1b54", root)


# --- The management panel ------------------------------------------------------------------------------------

def build_cell(d):
    ne = d.obj("@_rectConditionNotEnough", at(250, -25, 460, 100), [], [
        button(d, "@_btnLevelReq", at(-115, 0, 210, 80), None, BLUE, [
            d.obj("Root", stretch(), [], [label(d, "@_txtLevelReq", at(0, 0, 190, 60), "", 26, LIGHT)])]),
        button(d, "@_btnApartmentStarLevel", at(115, 0, 210, 80), None, GOLD, [
            d.obj("Root", stretch(), [], [label(d, "@_txtApartmentStarText", at(0, 0, 190, 60), "", 26)])])],
                active=False)
    locked = d.obj("@_rectlockRoot", stretch(), [], [
        label(d, "@_txtLockText", at(-130, -30, 300, 44), "Locked", 26),
        d.obj("@_rectConditionEnough", at(390, -25, 170, 90), [], [button(d, "@_btnLock", stretch(), "Go")],
              active=False),
        ne,
        d.obj("@_rectUnlockIng", at(300, -25, 360, 80), [], [
            label(d, "@_txtUnlockIng", stretch(), "", 26)], active=False)])
    unlocked = d.obj("@_rectUnlockRoot", stretch(), [], [
        d.obj("@_imgCash", at(-320, -20, 40, 40), [img(GOLD, False)]),
        d.obj("@_imgTenantExp", at(-320, -20, 40, 40), [img(BLUE, False)], active=False),
        label(d, "@_txtIncome", at(-120, -20, 340, 44), "", 24, align="Left"),
        label(d, "PowerLabel", at(-245, -62, 90, 36), "Power", 22, align="Left"),
        label(d, "@_txtPower", at(-80, -62, 260, 36), "", 22, align="Left"),
        d.obj("ProcessRoot", at(170, 40, 240, 36), [], [
            d.obj("FillBG", stretch(), [img([0.8, 0.8, 0.8, 1], False)], [
                fill(d, "Fill", stretch(), key="buildFill"),
                label(d, "@_txtBuildProcess", stretch(), "", 22)])]),
        button(d, "@_btnGoto", at(400, -25, 170, 90), "Go")])
    item = d.obj("GameManagerBuildItem", at(0, 0, 960, 180), [{"type": "GameManagerBuildItem",
                                                                 "_imgBuildProcess": C("buildFillImg")}], [
        d.obj("bg", stretch(), [img(CARD, False), {"type": "CanvasGroup"}], [
            d.obj("_imgBuildIconBg", at(-400, 0, 130, 130), [img([0.9, 0.85, 0.75, 1], False)], [
                d.obj("@_imgBuildIcon", stretch(), [img([1, 1, 1, 1], False)])]),
            label(d, "@_txtBuildName", at(-120, 50, 420, 44), "", 28, align="Left"),
            unlocked, locked])], key="buildCell", active=False)
    return item


def gold_item(d):
    return d.obj("GameManagerGoldItem", at(0, 0, 960, 100), [{"type": "GameManagerGoldItem"}], [
        d.obj("bg", stretch(), [img(PANEL_DARK, False)], [
            d.obj("@_imgBuffIcon", at(-420, 0, 70, 70), [img(GOLD, False)]),
            label(d, "@_txtBuffDesc", at(-140, 0, 480, 44), "", 26, LIGHT, "Left"),
            label(d, "@_txtBuffValue", at(250, 0, 220, 44), "", 28, LIGHT),
            button(d, "@_btnTips", at(415, 0, 90, 70), "?", BLUE),
            dot(d, "@_rectRedPoint", 455, 30)])], key="goldCell", active=False)


def income_item(d):
    return d.obj("GameManagerInComeItem", at(0, 0, 960, 80), [{"type": "GameManagerInComeItem"}], [
        d.obj("bg", stretch(), [img(CARD, False)], [
            d.obj("@_imgBuffIcon", at(-420, 0, 56, 56), [img(GOLD, False)]),
            label(d, "@_txtBuffDesc", at(-90, 0, 520, 44), "", 24, align="Left"),
            label(d, "@_txtBuffValue", at(330, 0, 300, 44), "", 24)])], key="incomeCell", active=False)


def sheet_tab(d):
    return d.obj("GameManagerGoldTabItem", at(0, 0, 240, 70), [img(TAB), {"type": "UITab", "key": "sheetTab",
                                                                          "brightObject": [O("sheetBright")],
                                                                          "darkObject": [O("sheetDark")]},
                                                               {"type": "GameManagerGoldTabItem", "key": "sheetComp", "_uiTab": C("sheetTab")}], [
        d.obj("Root", stretch(), [], [
            d.obj("Bright", stretch(), [img(GOLD, False)], [label(d, "@_txtBrightText", stretch(), "", 26)],
                  key="sheetBright", active=False),
            d.obj("Dark", stretch(), [], [label(d, "@_txtDarkText", stretch(), "", 26)], key="sheetDark"),
            dot(d, "@_RectGoldTabRedPoint", 106, 21)])], key="sheetObj", active=False)


def gold_content(d):
    root = d.obj("Root", stretch(), [], [
        d.obj("Bg", at(0, 570, 960, 100), [img(PANEL_DARK, False)], [
            d.obj("IncomeGroup", at(0, 0, 900, 80), [], [
                label(d, "Label", at(-200, 0, 400, 60), "Total income", 30, LIGHT, "Left"),
                label(d, "@_txtTotalIncome", at(220, 0, 420, 60), "", 32, LIGHT)])]),
        d.obj("@_rectTabRoot", at(0, 470, 960, 80), [{"type": "HorizontalLayoutGroup", "spacing": 20,
                                                       "childAlignment": "MiddleCenter",
                                                       "childControlWidth": False, "childControlHeight": False,
                                                       "childForceExpandWidth": False,
                                                       "childForceExpandHeight": False},
                                                      {"type": "UITabGroup", "key": "sheetGroup"}]),
        grid(d, "gold", at(0, 80, 960, 660), gold_item(d)),
        d.obj("IncomeRoot", at(0, -460, 960, 380), [{"type": "GameManagerIncomeRootItem", "key": "incomeRoot",
                                                      "CellTemplate": O("incomeCell"), "SimObjectGrid": C("incomegrid")}],
              [grid(d, "income", stretch(), income_item(d), (0, 8))]),
        sheet_tab(d)])
    return d.obj("GoldContent", stretch(), [{"type": "GameManagerGoldContentItem", "key": "goldContent",
                                             "_gameManagerGoldTabItem": C("sheetComp"), "_UITabGroup": C("sheetGroup"),
                                             "GameManagerIncomeRootItem": C("incomeRoot"),
                                             "CellTemplate": O("goldCell"), "SimObjectGrid": C("goldgrid")}], [root],
                 key="goldContentObj")


def build_content(d):
    h = "IncomeStatisticsLevelItem"
    incomes = [("income1", "@_txtTotalIncome", "Total"), ("Income2", "@_txtTenantIncome", "Tenants"),
               ("income3", "@_txtBuildIncome", "Building")]
    header = d.obj(h, at(0, 500, 960, 280), [img(PANEL_DARK, False)], [
        d.obj("IconLayer", at(-400, 40, 160, 160), [], [d.obj("@_imgMapIcon", stretch(), [img([1, 1, 1, 1], False)])]),
        label(d, "@_txtLevelName", at(40, 95, 600, 50), "", 32, LIGHT, "Left"),
        d.obj("IncomeStatisticsLevelFillPart_NotHere", at(40, 35, 600, 40), [], [
            d.obj("FillBG", stretch(), [img([0.35, 0.35, 0.4, 1], False)], [
                fill(d, "Fill", stretch(), key="levelFill"),
                label(d, "@_txtLevelProgress", stretch(), "", 24, LIGHT)])]),
        d.obj("IncomeGroup", at(0, -80, 980, 90), [], [
            d.obj(n, at(-330 + 330 * i, 0, 320, 90), [], [
                label(d, "Label", at(0, 22, 300, 36), cap, 22, LIGHT),
                label(d, t, at(0, -20, 300, 40), "", 26, LIGHT)]) for i, (n, t, cap) in enumerate(incomes)]),
        button(d, "@_btnOneLevelUp", at(400, 95, 170, 70), "Upgrade all", GREEN, active=False, size=22),
        button(d, "@_btnOneLevelUpMax", at(400, 95, 170, 70), "All done", GREY, active=False, size=22)])
    subs = [("@_tabTenantRoomTab", "@_RectTenantRoomTabRedPoint", "Rooms"),
            ("@_tabDevZoneTab", "@_RectDevZoneTabRedPoint", "Public"),
            ("@_tabManagerZoneTab", "@_RectManagerZoneTabRedPoint", "Staff"),
            ("@_tabSpecialZoneTab", "@_RectSpecialTabRedPoint", "Special")]
    simtab = d.obj("SimTab", at(0, 310, 960, 80), [{"type": "UITabGroup", "key": "subGroup"}], [
        tab(d, n, at(-360 + 240 * i, 0, 226, 70), cap, "subGroup", dot_name=dn, key="sub%d" % i)
        for i, (n, dn, cap) in enumerate(subs)])
    return d.obj("BuildContent", stretch(), [{"type": "GameManagerBuildContent", "key": "buildContent",
                                              "CellTemplate": O("buildCell"), "SimObjectGrid": C("buildgrid")}],
                 [header, simtab, grid(d, "build", at(0, -300, 960, 1000), build_cell(d))], key="buildContentObj",
                 active=False)


def tenant_cell(d):
    have = "bg/@_rectlHaveTenantRoot/"
    cards = button(d, "@_btnUseTenantExpCard", at(-150, 0, 180, 80), "Cards", BLUE, [
        d.obj("@_canOneLevelUpTenantAnime", at(70, 30, 30, 30), [img(GOLD, False),
                                                                  {"type": "SimpleAnimation", "Clips": []}],
              active=False),
        d.obj("@_canOneLevelUpTenant", at(70, 30, 30, 30), [img(GOLD, False)], active=False)])
    have_root = d.obj("@_rectlHaveTenantRoot", stretch(), [], [
        d.obj("@_imgTenantIconBg", at(-400, -15, 120, 120), [img([0.9, 0.85, 0.75, 1], False)], [
            d.obj("Mask", stretch(), [{"type": "RectMask2D"}], [
                d.obj("@_imgTenantIcon", stretch(), [img([1, 1, 1, 1], False)])])]),
        label(d, "@_txtTenantName", at(-170, 15, 300, 40), "", 26, align="Left"),
        label(d, "@_txtTenantStars", at(-170, -25, 300, 36), "", 22, align="Left"),
        d.obj("expProgress", at(-170, -68, 300, 30), [img([0.8, 0.8, 0.8, 1], False)], [
            d.obj("@_slicedExpProgress", stretch(), [dict(img(GREEN, False), fillMethod="Horizontal", fillAmount=0)], [
                label(d, "@_txtExpProgress", stretch(), "", 20)])]),
        button(d, "@_btnCanLevelUp", at(380, -20, 220, 80), "Level up", GREEN, active=False),
        d.obj("@_rectExpiredRoot", at(300, -20, 420, 100), [], [
            button(d, "@_btnExpiredReContract", at(-105, 0, 200, 80), "Renew", GREEN),
            button(d, "@_btnExpriedRenew", at(105, 0, 200, 80), "Replace", BLUE)], active=False),
        d.obj("@_rectRoomReqMoodProtestRoot", at(380, -20, 220, 100), [], [
            button(d, "@_btnRoomReqMoodProtest", stretch(), "Protest", RED)], active=False),
        d.obj("@_rectMaxLevelNotExpiredRoot", at(300, -20, 420, 100), [], [
            button(d, "@_btnMaxLevelNotExpiredRenew", at(0, 0, 400, 80), None, BLUE, [
                label(d, "@_txtMaxLevelNotExpired", at(0, 0, 380, 60), "", 24, LIGHT)])], active=False),
        d.obj("@_rectNotMaxLevelNotExpiredRoot", at(250, -20, 500, 100), [], [
            cards,
            button(d, "@_btnNotMaxLevelNotExpired", at(95, 0, 280, 80), None, GREY, [
                label(d, "@_txtNotMaxLevelNotExpired", at(0, 0, 260, 60), "", 24, LIGHT)])], active=False)],
        active=False)
    return d.obj("GameManagerTenantItem", at(0, 0, 960, 190), [{"type": "GameManagerTenantItem"}], [
        d.obj("bg", stretch(), [img(CARD, False), {"type": "CanvasGroup"}], [
            d.obj("_txtRoomNanmeBg", at(-330, 65, 300, 44), [img(PANEL_DARK, False)], [
                label(d, "@_txtRoomName", stretch(), "", 24, LIGHT)]),
            d.obj("@_rectNoTenantRoot", stretch(), [], [
                label(d, "Label", at(-100, -20, 400, 44), "No tenant yet", 26),
                button(d, "@_btnNewTenant", at(370, -20, 240, 80), "Find tenant", GREEN)]),
            have_root])], key="tenantCell", active=False)


def pet_cell(d):
    ns = [d.obj("PropertyLayer", at(0, -40, 420, 44), [], [
        d.obj("@_imgIncomeBuffIcon", at(-190, 0, 36, 36), [img(GOLD, False)], active=False),
        d.obj("@_imgLikabilityBuffIcon", at(-150, 0, 36, 36), [img(RED, False)], active=False),
        label(d, "@_txtBuffText", at(40, 0, 300, 40), "", 24)]),
        label(d, "@_txtBuffDesc", at(0, 10, 420, 40), "", 22),
        button(d, "@_btnManagerPet", at(360, 0, 180, 80), "Manage", BLUE)]
    have = d.obj("@_rectlHavePetRoot", stretch(), [], [
        d.obj("@_imgPetIconBg", at(-400, -15, 120, 120), [img([0.9, 0.85, 0.75, 1], False)], [
            d.obj("@_imgPetIcon", stretch(), [img([1, 1, 1, 1], False)])]),
        label(d, "@_txtPetNameAndLvl", at(-170, 20, 300, 40), "", 26, align="Left"),
        d.obj("LvlBg", at(-400, 50, 80, 36), [img(PANEL_DARK, False)], [label(d, "@_txtPetLvl", stretch(), "", 20, LIGHT)]),
        d.obj("@_rectSickRoot", at(300, -20, 300, 100), [], [button(d, "@_btnSavePet", stretch(), "Save", RED)],
              active=False),
        d.obj("@_rectNoSickRoot", at(150, -20, 700, 120), [], ns)], active=False)
    return d.obj("GameManagerPetItem", at(0, 0, 960, 190), [{"type": "GameManagerPetItem"}], [
        d.obj("bg", stretch(), [img(CARD, False), {"type": "CanvasGroup"}], [
            d.obj("_txtRoomNameBg", at(-330, 65, 300, 44), [img(PANEL_DARK, False)], [
                label(d, "@_txtRoomName", stretch(), "", 24, LIGHT)]),
            d.obj("@_rectNoPetRoot", stretch(), [], [
                label(d, "Label", at(-100, -20, 400, 44), "No pet yet", 26),
                button(d, "@_btnAddPet", at(370, -20, 240, 80), "Add pet", GREEN)]),
            have])], key="petCell", active=False)


def game_manager_page():
    d = Doc()
    content = d.obj("Content", at(0, -50, 980, 1320), [], [
        gold_content(d), build_content(d),
        d.obj("TenantContent", stretch(), [{"type": "GameManagerTenantContent", "key": "tenantContent",
                                            "CellTemplate": O("tenantCell"), "SimObjectGrid": C("tenantgrid")}],
              [grid(d, "tenant", stretch(), tenant_cell(d))], key="tenantContentObj", active=False),
        d.obj("PetContent", stretch(), [{"type": "GameManagerPetContent", "key": "petContent",
                                         "CellTemplate": O("petCell"), "SimObjectGrid": C("petgrid")}],
              [grid(d, "pet", stretch(), pet_cell(d))], key="petContentObj", active=False)])
    levels = d.obj("SecTabRoot", at(0, 670, 960, 70), [{"type": "UITabGroup", "key": "levelGroup"}], [
        tab(d, "@_tabLevel%dTabe" % n, at(-360 + 240 * (n - 1), 0, 226, 66), "Level %d" % n, "levelGroup",
            dot_name="@_RectLevel%dTabRedPoint" % n, key="level%d" % n) for n in (1, 2, 3, 4)])
    mains = [("@_tabGoldTab", "@_RectGoldTabRedPoint", "Income", "goldContentObj"),
             ("@_tabBuildTab", "@_RectBuildTabRedPoint", "Build", "buildContentObj"),
             ("@_tabTenantTab", "@_RectTenantTabRedPoint", "Tenants", "tenantContentObj"),
             ("@_tabPetTab", "@_RectPetTabRedPoint", "Pets", "petContentObj")]
    first = d.obj("FirstTabRoot", at(0, 680, 960, 90), [{"type": "UITabGroup", "key": "mainGroup"}], [
        tab(d, n, at(-360 + 240 * i, 0, 226, 84), cap, "mainGroup", [c], dn, key="main%d" % i)
        for i, (n, dn, cap, c) in enumerate(mains)])
    # Clear of the screen's sides, where a tap on the backdrop closes the panel.
    main = d.obj("MainLayer", at(0, 0, 980, 1620), [img(PANEL)], [
        label(d, "Title", at(0, 770, 700, 60), "Management", 38),
        button(d, "@_btnClose", at(440, 770, 80, 70), "X", GREY),
        first,
        d.obj("bg", at(0, -90, 1000, 1440), [], [levels, content])])
    close_bg = d.obj("@_btnCloseBg", stretch(), [img(SHADE), {"type": "Button"}])
    page = {"type": "GameManagerPage", "LayerName": "Normal", "_gameManagerGoldContentItem": C("goldContent"),
            "gameManagerBuildContent": C("buildContent"), "gameManagerTenantContent": C("tenantContent"),
            "gameManagerPetContent": C("petContent"), "_imgLevelProgress": C("levelFillImg")}
    root = page_root(d, "GameManagerPage", page, [close_bg, main])
    write("GameManagerPage", "3c8e1f52-7a4d-4b09-9e21-6d5f0a2b7c31", root)


# --- The story event -----------------------------------------------------------------------------------------

def reward_cell(d, name, rect, key):
    stars = [d.obj("Star%d" % i, at(-60 + 30 * i, 0, 26, 26), [img(GOLD, False)], active=False) for i in range(5)]
    return d.obj(name, rect, [{"type": "ZevedizAdozRewardCell", "key": key}], [
        d.obj("BG", stretch(), [img(CARD, False)], [
            d.obj("@_btnReward", stretch(), [img([1, 1, 1, 0.01]), {"type": "Button"}]),
            d.obj("Mask", at(0, 30, 150, 150), [{"type": "RectMask2D"}], [
                d.obj("@_imgAircraftIcon", stretch(), [img([1, 1, 1, 1], False)], [
                    d.obj("@_imgAircraftType", at(55, -55, 36, 36), [img(GOLD, False)])], active=False)]),
            d.obj("@_imgIcon", at(0, 30, 110, 110), [img([1, 1, 1, 1], False)], [
                label(d, "@_textDynMin", at(0, -70, 200, 30), "", 20)], active=False),
            d.obj("@_imgTenantExp", at(0, 30, 110, 110), [img([1, 1, 1, 1], False)], active=False),
            d.obj("@_imgLuckyDrop", at(0, 30, 110, 110), [img([1, 1, 1, 1], False)], [
                d.obj("@star_root", at(0, -50, 160, 30), [], stars)], active=False),
            d.obj("@_rectpet_IconRoot", at(0, 30, 150, 150), [], [
                d.obj("@special_bg", stretch(), [img([0.9, 0.85, 0.75, 1], False)]),
                d.obj("@PetIcon", stretch(), [img([1, 1, 1, 1], False)]),
                d.obj("Image", at(0, -60, 150, 32), [img(PANEL_DARK, False)], [
                    label(d, "@pet_name", stretch(), "", 20, LIGHT)])], active=False),
            label(d, "@_textRewardValue", at(0, -90, 220, 44), "", 28)])], key=key + "Obj")


def zevediz_adoz_page():
    d = Doc()
    cells = [reward_cell(d, "ZevedizAdozRewardCell%d" % i, at(-280 + 280 * i, 140, 240, 260), "cell%d" % i)
             for i in range(3)]
    tenant_cell_ = d.obj("TenantRewardCell", at(0, -190, 860, 260), [img(PANEL_DARK, False)], [
        reward_cell(d, "ZevedizAdozRewardCell", at(-250, 0, 240, 240), "tenantCell"),
        label(d, "Label", at(150, 60, 420, 44), "A special tenant joins", 26, LIGHT),
        d.obj("@_rectBuffRoot", at(150, -40, 100, 100), [], [
            d.obj("@_imgBuffIconBg%d" % q, stretch(), [img([0.3 + 0.2 * q, 0.4, 0.9 - 0.2 * q, 1], False)],
                  active=False) for q in (1, 2, 3)] + [
            d.obj("@_imgBuffIcon", at(0, 0, 80, 80), [img([1, 1, 1, 1], False)])], active=False)])
    main = d.obj("MainLayer", at(0, 0, 900, 1260), [img(PANEL)], [
        d.obj("Title", at(0, 570, 900, 100), [], [
            label(d, "Label", at(0, 0, 600, 60), "A new neighbourhood", 36),
            button(d, "@_btnCloseBg", at(395, 0, 80, 80), "X", GREY)]),
        d.obj("Reward", at(0, 160, 860, 700), [], cells + [tenant_cell_]),
        d.obj("TaskRoot", at(0, -420, 860, 300), [], [
            label(d, "@_txtTaskDesc", at(0, 80, 800, 70), "", 30),
            button(d, "@_btnGoto", at(0, -50, 320, 100), "Go there", BLUE),
            button(d, "@_btnFinished", at(0, -50, 320, 100), "Take reward", GREEN, active=False)])])
    page = {"type": "ZevedizAdozPage", "LayerName": "Popup", "rewardCells": [C("cell0"), C("cell1"), C("cell2")],
            "TenantReward": C("tenantCell")}
    shade = d.obj("Shade", stretch(), [img(SHADE)])
    write("ZevedizAdozPage", "3c8e1f52-7a4d-4b09-9e21-6d5f0a2b7c32", page_root(d, "ZevedizAdozPage", page, [shade, main]))


# --- Income statistics ---------------------------------------------------------------------------------------

def bar(d, name, k, y):
    return d.obj(name, at(-80, y, 440, 36), [img([0.8, 0.8, 0.8, 1], False)], [
        d.obj("Fill", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "anchoredPosition": [0, 0],
                       "sizeDelta": [440, 36]}, [img(GREEN, False)], key=k + "fill"),
        d.obj("Text", stretch(), [text("", 22, key=k + "textT", color=DARK)], key=k + "text")], key=k)


def level_line(d):
    comp = {"type": "IncomeStatisticsLevelItem", "_btnGoTo": C("lineGo"), "_nameText": C("lineNameT"),
            "_iconImage": C("lineIconI"), "_fillObj_NotHere": O("barNot"), "_fillImage_NotHere": T("barNotfill"),
            "_fillText_NotHere": C("barNottextT"), "_fillObj_Here": O("barHere"), "_fillImage_Here": T("barHerefill"),
            "_fillText_Here": C("barHeretextT"), "_textTotalIncome": C("lineIncomeT"), "_urHear": O("lineHere"),
            "_BGHear": O("lineBgHere"), "_BGNotHear": O("lineBgNot"), "_lowRankObj": O("lineLow")}
    line = d.obj("IncomeStatisticsLevelItem", at(0, 0, 1000, 210), [comp], [
        d.obj("BGNotHear", stretch(), [img(CARD, False)], key="lineBgNot"),
        d.obj("BGHear", stretch(), [img([1, 0.93, 0.75, 1], False)], key="lineBgHere", active=False),
        d.obj("Icon", at(-400, 0, 150, 150), [dict(img([1, 1, 1, 1], False), key="lineIconI")]),
        d.obj("Name", at(-80, 65, 440, 44), [text("", 30, "Left", key="lineNameT", color=DARK)]),
        bar(d, "FillNotHere", "barNot", 10), bar(d, "FillHere", "barHere", 10),
        d.obj("Income", at(-30, -55, 540, 40), [text("", 24, "Left", key="lineIncomeT", color=DARK)]),
        d.obj("UrHere", at(370, 50, 220, 40), [text("You are here", 24, color=DARK)], key="lineHere", active=False),
        d.obj("GoTo", at(370, -30, 200, 80), [img(GREEN), {"type": "Button", "key": "lineGo"}], [
            d.obj("Label", stretch(), [text("Go", 28)])]),
        d.obj("LowRank", at(370, 60, 40, 40), [img(GREY, False)], key="lineLow", active=False)],
        key="lineObj", active=False)
    return line


def income_statistics_page():
    d = Doc()
    line = level_line(d)
    main = d.obj("MainLayer", at(0, 0, 1040, 1620), [img(PANEL)], [
        d.obj("TopLayer", at(0, 680, 1000, 220), [img(PANEL_DARK, False)], [
            label(d, "Title", at(0, 70, 600, 56), "Income", 36, LIGHT),
            d.obj("IncomeGroup", at(-180, -30, 560, 70), [], [
                label(d, "Label", at(-170, 0, 220, 60), "Total", 28, LIGHT),
                label(d, "@_txtTotalIncome", at(100, 0, 340, 60), "", 32, LIGHT)]),
            label(d, "@_txtTotalBuff", at(230, -30, 220, 60), "", 30, LIGHT),
            button(d, "@_btnBuffInfo", at(420, -30, 120, 70), "Buffs", BLUE, size=24)]),
        d.obj("DoubleIncomeLayer", at(0, 510, 1000, 100), [], [
            button(d, "@_btnDoubleIncomeEntry", at(0, 0, 420, 80), "Double income", GOLD)], key="pack"),
        grid(d, "levels", at(0, -200, 1000, 1180), line),
        button(d, "CloseBtn", at(470, 770, 80, 70), "X", GREY, ckey="closeBtn")])
    page = {"type": "IncomeStatisticsPage", "LayerName": "Normal", "_btnClose": C("closeBtn"),
            "_incomeStatisticsLevelContainer": C("levelsgrid"), "LevelItemTemplate": O("lineObj"), "_pack": O("pack")}
    write("IncomeStatisticsPage", "3c8e1f52-7a4d-4b09-9e21-6d5f0a2b7c33",
          page_root(d, "IncomeStatisticsPage", page, [main]))


def buff_pop_page():
    d = Doc()

    def row(name, y, value, time, caption):
        return d.obj(name, at(0, y, 700, 120), [img(CARD, False)], [
            label(d, "Label", at(-200, 25, 280, 44), caption, 26),
            label(d, value, at(200, 25, 240, 44), "", 28),
            label(d, time, at(0, -30, 600, 40), "", 22)])
    main = d.obj("MainLayer", at(0, 0, 800, 640), [img(PANEL)], [
        label(d, "Title", at(0, 260, 600, 56), "Income buffs", 34),
        d.obj("BuffsLayer", at(0, -20, 760, 440), [], [d.obj("Buffs", stretch(), [], [
            row("ManagerBuff", 80, "@_txtManagerBuff", "@_txtManagerBuffTime", "Managers"),
            row("DoubleIncomeBuff", -80, "@_txtDoubleIncomeBuff", "@_txtDoubleIncomeBuffTime", "Double income")])]),
        button(d, "CloseBtn", at(350, 260, 70, 70), "X", GREY, ckey="closeBtn")])
    page = {"type": "IncomeStatisticsBuffPopPage", "LayerName": "Popup", "_btnClose": C("closeBtn")}
    shade = d.obj("Shade", stretch(), [img(SHADE)])
    write("IncomeStatisticsBuffPopPage", "3c8e1f52-7a4d-4b09-9e21-6d5f0a2b7c34",
          page_root(d, "IncomeStatisticsBuffPopPage", page, [shade, main]))


def apartment_pop_page():
    d = Doc()

    def group(name, inner, y, caption):
        return d.obj(name, at(0, y, 700, 80), [img(CARD, False)], [
            label(d, "Label", at(-200, 0, 260, 50), caption, 26),
            d.obj("IncomeGroup", at(150, 0, 360, 60), [], [label(d, inner, stretch(), "", 28)])])
    main = d.obj("MainLayer", at(0, 0, 800, 820), [img(PANEL)], [
        d.obj("Title", at(0, 340, 640, 70), [], [label(d, "@_textNameText", stretch(), "", 34)]),
        d.obj("Progress", at(0, 250, 600, 30), [img([0.8, 0.8, 0.8, 1], False)], [
            d.obj("Fill", stretch(), [dict(img(GREEN, False), fillMethod="Horizontal", fillAmount=0, key="popFill")])]),
        group("TotalIncomeGroup", "@_textTotalIncome", 140, "Total"),
        group("IncomeGroup", "@_textRentalIncome", 40, "Rent"),
        group("IncomeGroup (1)", "@_textApartmentIncome", -60, "Building"),
        label(d, "CurrentLevel", at(0, -250, 600, 60), "You are here", 28, key="currentLayer", active=False),
        button(d, "@_btnMainButton", at(0, -250, 320, 100), "Go there", GREEN),
        button(d, "CloseBtn", at(350, 340, 70, 70), "X", GREY, ckey="closeBtn")])
    page = {"type": "IncomeStatisticsApartmentPopPage", "LayerName": "Popup", "_btnClose": C("closeBtn"),
            "_currentLevelLayer": O("currentLayer"), "_imgProgress": C("popFill")}
    shade = d.obj("Shade", stretch(), [img(SHADE)])
    write("IncomeStatisticsApartmentPopPage", "3c8e1f52-7a4d-4b09-9e21-6d5f0a2b7c35",
          page_root(d, "IncomeStatisticsApartmentPopPage", page, [shade, main]))


if __name__ == "__main__":
    one_levelup_page()
    game_manager_page()
    zevediz_adoz_page()
    income_statistics_page()
    buff_pop_page()
    apartment_pop_page()
