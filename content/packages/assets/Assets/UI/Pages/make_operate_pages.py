#!/usr/bin/env python3
"""Writes DevZoneOperatePage.json and SimLevelSwitchPage.json. Edit the layout here and rerun."""
from palette import BLUE, GOLD, GREEN
from make_hud_pages import Doc, O, C, T, img, text, at, stretch, write
from make_zone_panels import room_req_panel, service_cells, service_req_panel, special_type, star_cell, tenant_sign_req_panel

CELL_COUNT = 8
CELL_STRIP = CELL_COUNT * 260
SIGN_REQ_CELLS = 5
ZONE_PROPERTY_ROWS = 4
SELECTED_PROPERTY_ROWS = 4
BG = [0.97, 0.94, 0.88, 1]
# The page is a sheet along the screen's bottom, 1185 high (a room's window); the building shows above it, where
# the camera frames the selected zone. The room tab hangs from 103 below the sheet's top.
SHEET = 1185
ROOM_TAB_TOP = SHEET - 103


def bottom(x, y, w, h):
    """A rect placed from the page's bottom edge (y is its centre's height above it)."""
    return at(x, y, w, h, 0.5, 0)


def top(x, y, w, h):
    """A rect placed from its parent's top edge (y is negative, down to its centre)."""
    return at(x, y, w, h, 0.5, 1)


def bottom_sheet(height):
    return {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 0],
            "sizeDelta": [0, height]}


def hanging_tab(height):
    """A full-width tab whose top stays at the room tab's top when the code changes its height."""
    return {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 1], "anchoredPosition": [0, ROOM_TAB_TOP],
            "sizeDelta": [0, height]}


def button(d, name, rect, key, label=None, active=True):
    kids = [d.obj("Label", stretch(), [text(label, 28)])] if label else []
    return d.obj(name, rect, [img(GREEN), {"type": "Button", "key": key}], kids, key=key, active=active)


def cell(d, i):
    k = "cell%d_" % i
    parts = [
        d.obj("RectBgNormalUnlock", stretch(), [img([1, 1, 1, 1], False)], key=k + "unlock"),
        d.obj("RectBgNormalUnlockBg", stretch(), [img([0.9, 0.9, 0.9, 1], False)], key=k + "unlockBg"),
        d.obj("RectBgNormalLock", stretch(), [img([0.5, 0.5, 0.5, 1], False)], key=k + "lock", active=False),
        d.obj("ImgSelectBg", stretch(), [img([0.85, 0.95, 0.85, 1], False)], key=k + "selectBg"),
        d.obj("ImgIcon", at(0, 10, 120, 120), [dict(img([1, 1, 1, 1], False), key=k + "icon")], key=k + "iconObj"),
        d.obj("TextLevelStrReady", at(0, -70, 150, 36), [text("1", 26, key=k + "level", color=(0, 0, 0, 1))],
              key=k + "levelObj"),
        d.obj("ImgSelected", stretch(), [img([0.2, 0.6, 1, 0.4], False)], key=k + "selected", active=False),
        d.obj("ImgSelectedbg", stretch(), [img([0.2, 0.6, 1, 0.2], False)], key=k + "selectedBg", active=False),
        d.obj("CanLevelup", at(60, 60, 40, 40), [img([0.2, 0.8, 0.2, 1], False)], key=k + "canUp", active=False),
        d.obj("CanLevelupDiamond", at(60, 60, 40, 40), [img([0.3, 0.6, 1, 1], False)], key=k + "canUpD", active=False),
        d.obj("CanBuildCash", at(60, 60, 40, 40), [img([0.9, 0.8, 0.2, 1], False)], key=k + "buildCash", active=False),
        d.obj("CanBuildGems", at(60, 60, 40, 40), [img([0.6, 0.3, 1, 1], False)], key=k + "buildGems", active=False),
    ]
    comp = {"type": "SimObjectCell", "key": k + "cell",
            "RectBgNormalUnlock": O(k + "unlock"), "RectBgNormalUnlockBg": O(k + "unlockBg"),
            "RectBgNormalLock": O(k + "lock"), "ImgIcon": C(k + "icon"), "TextLevelStrReady": C(k + "level"),
            "ImgSelected": O(k + "selected"), "ImgSelectedbg": O(k + "selectedBg"), "ImgSelectBg": O(k + "selectBg"),
            "BtnClick": C(k + "btn"), "CanLevelup": O(k + "canUp"), "CanLevelupDiamond": O(k + "canUpD"),
            "CanBuildCash": O(k + "buildCash"), "CanBuildGems": O(k + "buildGems")}
    # One row along the scrolling strip.
    x, y = -CELL_STRIP / 2 + 130 + i * 260, 0
    return d.obj("SimObjectCell%d" % i, at(x, y, 220, 200),
                 [img([1, 1, 1, 1]), {"type": "Button", "key": k + "btn"}, comp], parts, key=k + "root")


def tab_button(d, name, key, label, on):
    return d.obj(name, at(0, 0, 280, 80), [img([1, 1, 1, 1]), dict({"type": "UITab", "key": key, "group": C("tabGroup")},
                                                                   _isOn=on)],
                 [d.obj("Label", stretch(), [text(label, 28, color=(0, 0, 0, 1))])], key=key + "Obj")


def tenant_unit(d):
    """The tenant block of the Room tab: signing when the room is empty, the tenant when one lives here."""
    red = d.obj("@_rectNoSignTenantUnitRedPoint", at(120, 35, 28, 28), [img([0.9, 0.15, 0.15, 1], False)], active=False)
    sign = d.obj("SignBtn", at(300, 0, 260, 90), [img(GREEN), {"type": "Button", "key": "signBtn"},
                                                 {"type": "WeakGuideUiRef", "Id": "TenantSignBtn"}],
                 [d.obj("Label", stretch(), [text("Sign", 28)]), red], key="signBtnObj")
    unreach = d.obj("UnSignRoot", at(300, 0, 260, 90), [], [
        d.obj("@_btnRoomGradeUnreachBtn", stretch(), [img([0.6, 0.6, 0.6, 1]), {"type": "Button"}],
              [d.obj("Label", stretch(), [text("Sign", 28)])])], key="unSignRoot", active=False)
    no_sign = d.obj("NoSignTenantUnit", stretch(), [], [
        d.obj("RoomPage", stretch(), [], [sign, unreach]),
        sign_req_list(d)], key="noSignUnit")
    stars = [d.obj("Star%d" % i, at(-80 + i * 40, 0, 36, 36), [{"type": "TenantStarItem", "key": "tStar%d" % i,
                                                                 "MaxLevelStar": O("tStarMax%d" % i),
                                                                 "CurrentLevelStar": O("tStarCur%d" % i)}], [
        d.obj("Max", stretch(), [img([0.8, 0.8, 0.8, 1], False)], key="tStarMax%d" % i),
        d.obj("Current", stretch(), [img([1, 0.85, 0.2, 1], False)], key="tStarCur%d" % i)]) for i in range(5)]
    buff = d.obj("@_rectBuffRoot", at(60, 60, 50, 50), [], [
        d.obj("@_imgBuffIconBg%d" % q, stretch(), [img([0.3 + 0.2 * q, 0.4, 0.9 - 0.2 * q, 1], False)], active=False)
        for q in (1, 2, 3)] + [d.obj("@_imgBuffIcon", stretch(), [img([1, 1, 1, 1], False)])], active=False)
    photo = d.obj("Photobg", at(-420, 0, 140, 140), [dict(img([1, 1, 1, 1], False), key="photoBg")], [
        d.obj("Mask", stretch(), [], [d.obj("@_btnTenantPhoto", stretch(), [img([1, 1, 1, 0]), {"type": "Button"}])]),
        d.obj("Icon", stretch(), [dict(img([1, 1, 1, 1], False), key="tenantIcon")]), buff])
    exp = d.obj("Exp", at(0, -50, 400, 30), [], [
        d.obj("ExpProgressRoot", stretch(), [], [
            d.obj("ExpProgressFill%d" % i, stretch(), [dict(img([0.9 - 0.2 * i, 0.5, 0.2 * i, 1], False),
                                                           key="expFill%d" % i, type="Image", fillMethod="Horizontal")],
                  active=(i == 3)) for i in (1, 2, 3, 4)], key="expRoot"),
        d.obj("ExpProgressFillTrouble", stretch(), [dict(img([0.5, 0.5, 0.5, 1], False), key="expTrouble", type="Image",
                                                         fillMethod="Horizontal")], key="expTroubleObj", active=False),
        d.obj("TextExpProgressText", stretch(), [text("", 20, key="expText")]),
        d.obj("ExpAddValue", at(280, 0, 146, 30), [text("", 20, key="expAdd", color=(0, 0, 0, 1))])])
    room_tab = d.obj("RoomTab", at(300, 0, 300, 120), [], [
        d.obj("UnSignBtn", at(0, 30, 260, 60), [img([0.9, 0.5, 0.3, 1]), {"type": "Button", "key": "unSignBtn"}], [
            d.obj("Label", stretch(), [text("Release", 24)]),
            d.obj("levelUp_btn_bg", at(0, -60, 200, 50), [img([0.4, 0.6, 1, 1]), {"type": "Button", "key": "expCardBtn"}],
                  [d.obj("@_canOneLevelUpTenant", at(90, 20, 24, 24), [img([0.9, 0.15, 0.15, 1], False)], active=False),
                   d.obj("@_canOneLevelUpTenantAnime", at(90, 20, 24, 24), [img([1, 0.5, 0.1, 1], False)], active=False)],
                  key="expCardObj")], key="unSignObj"),
        d.obj("NewTenant", at(0, 30, 260, 60), [img(BLUE), {"type": "Button", "key": "newTenantBtn"}],
              [d.obj("Label", stretch(), [text("New tenant", 24)])], key="newTenantObj", active=False)])
    signed = d.obj("SignTenantUnit", stretch(), [], [
        photo,
        d.obj("TenantNameQualityItem", at(-150, 40, 300, 40), [{"type": "TenantNameQualityItem", "key": "nameItem",
                                                                 "TalentName": C("tenantName"), "Quality": C("tenantQuality"),
                                                                 "NameRoot": O("nameRoot")}], [
            d.obj("NameRoot", stretch(), [], [
                d.obj("TalentName", at(-30, 0, 240, 40), [text("", 28, key="tenantName", color=(0, 0, 0, 1))]),
                d.obj("Quality", at(120, 0, 36, 36), [dict(img([1, 1, 1, 1], False), key="tenantQuality")])],
                  key="nameRoot")]),
        d.obj("TenantStarUnit", at(-150, 0, 220, 40), [{"type": "TenantStarUnit", "key": "starUnit",
                                                         "talentStarUnitList": []}], stars),
        d.obj("TalentDesc", at(-150, -30, 300, 30), [text("", 20, key="talentDesc", color=(0, 0, 0, 1))]),
        exp, room_tab], key="signUnit", active=False)
    return d.obj("TenantUnit", top(0, -800, 1040, 200), [], [no_sign, signed], key="tenantUnit")


def sign_req_list(d):
    """The Room tab's sign-requirement list beside the sign button, its static cells under the scrolling grid."""
    panel = tenant_sign_req_panel(d)
    panel["rect"].update(at(-200, 0, 560, 120))
    panel["children"].append(d.obj("Cells", stretch(), [], [sign_req_cell(d, i) for i in range(SIGN_REQ_CELLS)]))
    return panel


def sign_req_cell(d, i):
    k = "signReq%d_" % i
    comp = {"type": "DevZoneTenantSignReqCell", "key": k + "cell", "BgNotEnough": O(k + "bad"),
            "BgNotEnough2": O(k + "bad2"), "BgEnough": O(k + "good"), "reqLevl": C(k + "level"),
            "ImgIcon": C(k + "icon"), "buttonJump": C(k + "btn")}
    return d.obj("DevZoneTenantSignReqCell%d" % i, at(-210 + i * 105, 0, 96, 96),
                 [img([1, 1, 1, 1]), {"type": "Button", "key": k + "btn"}, comp], [
        d.obj("BgNotEnough", stretch(), [img([0.95, 0.6, 0.6, 1], False)], key=k + "bad"),
        d.obj("BgNotEnough2", stretch(), [img([0.9, 0.3, 0.3, 0.5], False)], key=k + "bad2"),
        d.obj("BgEnough", stretch(), [img([0.6, 0.9, 0.6, 1], False)], key=k + "good", active=False),
        d.obj("ImgIcon", at(0, 8, 64, 64), [dict(img([1, 1, 1, 1], False), key=k + "icon")]),
        d.obj("reqLevl", at(0, -34, 90, 26), [text("0", 20, key=k + "level", color=(0, 0, 0, 1))])],
                 active=False)


def mood_layer(d):
    """The tenant's mood beside the title: its icon crossfades when the mood changes."""
    return d.obj("VerticalLayout", top(0, -133, 1040, 60), [], [
        d.obj("MoodInfoRoot", at(-200, 0, 400, 50), [], [
            d.obj("MoodIcon", at(-170, 0, 44, 44), [dict(img([1, 1, 1, 1], False), key="moodIcon")]),
            d.obj("MoodIcon2", at(-170, 0, 44, 44), [dict(img([1, 1, 1, 1], False), key="moodIcon2")]),
            d.obj("TenantMoodText", at(40, 0, 320, 44), [text("", 24, key="moodText", color=(0, 0, 0, 1))])],
              key="moodInfo", active=False),
        d.obj("TenantMoodLayer", at(300, 0, 200, 50), [], [
            d.obj("AnimationLayer", stretch(), [], [
                d.obj("Btn_Solve", stretch(), [], [
                    d.obj("@_btnMoodIcon", stretch(), [img([1, 1, 1, 0]), {"type": "Button", "key": "moodIconBtn"}])]),
                d.obj("OldMoodIcon", at(-60, 0, 44, 44), [dict(img([1, 1, 1, 0], False), key="oldMoodIcon")]),
                d.obj("MoodIcon3", at(-60, 0, 44, 44), [dict(img([1, 1, 1, 1], False), key="moodIcon3")]),
                d.obj("UpArrow", at(0, 0, 30, 30), [img([0.2, 0.8, 0.2, 1], False)], key="upArrow", active=False),
                d.obj("DownArrow", at(0, 0, 30, 30), [img([0.9, 0.2, 0.2, 1], False)], key="downArrow", active=False)])],
              key="moodLayer", active=False)])


def placed(obj, rect):
    obj["rect"].update(rect)
    return obj


def tenant_tab(d):
    """The Tenant tab: the signed tenant's room and service requirements, or a notice that nobody lives here."""
    mood = d.obj("@_rectMoodRoot", at(0, 340, 1000, 80), [], [
        d.obj("@_rectMoodRootBg%d" % i, stretch(), [img([0.9 - 0.1 * i, 0.8, 0.6 + 0.1 * i, 1], False)], active=False)
        for i in (1, 2, 3)])
    have = d.obj("@_rectHaveTenantRoot", stretch(), [], [
        mood, placed(room_req_panel(d), at(0, 100, 1040, 220)), placed(service_req_panel(d), at(0, -250, 1040, 180))],
        active=False)
    none = d.obj("@_rectNotHaveTenant", stretch(), [], [
        d.obj("Label", at(0, 0, 800, 60), [text("Nobody lives here yet", 30, color=(0, 0, 0, 1))])])
    return d.obj("TenantTab", hanging_tab(1082), [img(BG, False)], [have, none], key="tenantTabContent", active=False)


def pet_panel(d):
    """The pet slot of a room and the badge of its pet troubles."""
    normal = d.obj("PetNormalLayer", stretch(), [], [
        d.obj("_petIconBG", stretch(), [dict(img([1, 1, 1, 1], False), key="petIconBg")]),
        d.obj("_petNormalIcon", at(0, 10, 90, 90), [dict(img([1, 1, 1, 1], False), key="petIcon")]),
        d.obj("_petGreyBG", stretch(), [img([0.4, 0.4, 0.4, 0.6], False)], key="petGrey", active=False),
        d.obj("_petLevelText", at(0, -50, 120, 26), [text("Lv.1", 20, key="petLevel", color=(0, 0, 0, 1))]),
        d.obj("_petPropertyLayer", at(0, -80, 160, 30), [], [
            d.obj("_petIncomeBuffIcon", at(-60, 0, 26, 26), [img([1, 0.85, 0.2, 1], False)], key="petIncome"),
            d.obj("_petLikabilityBuffIcon", at(-60, 0, 26, 26), [img([1, 0.4, 0.6, 1], False)], key="petLike"),
            d.obj("_petBuffText", at(20, 0, 120, 26), [text("", 20, key="petBuff", color=(0, 0, 0, 1))])],
              key="petProperty"),
        d.obj("PetSickLayer", stretch(), [img([0.6, 0.8, 0.6, 0.5], False)], key="petSick", active=False),
        d.obj("_petCanUpdateRedPoint", at(50, 50, 24, 24), [img([0.9, 0.15, 0.15, 1], False)], key="petRed",
              active=False),
        d.obj("_petMainBtn2", stretch(), [img([1, 1, 1, 0]), {"type": "Button", "key": "petBtn2"}])],
        key="petNormal", active=False)
    unsigned = d.obj("PetUnsignedLayer", stretch(), [], [
        d.obj("_petMainBtn", stretch(), [img([0.9, 0.9, 0.9, 1]), {"type": "Button", "key": "petBtn"}],
              [d.obj("Label", stretch(), [text("+", 40, color=(0, 0, 0, 1))])])], key="petUnsigned")
    panel = d.obj("PetLayer", bottom(440, ROOM_TAB_TOP - 250, 160, 200), [], [
        unsigned, normal,
        d.obj("FitIcon", at(60, -80, 24, 24), [img([0.2, 0.8, 0.2, 1], False)], key="petFit", active=False),
        d.obj("NOtFitIcon", at(60, -80, 24, 24), [img([0.9, 0.2, 0.2, 1], False)], key="petNotFit", active=False)],
        key="petLayer", active=False)
    trouble = d.obj("_petSickOrProtestLayer", bottom(440, ROOM_TAB_TOP - 130, 80, 80), [], [
        d.obj("_petSickIcon", stretch(), [img([0.5, 0.8, 0.4, 1], False)], key="petSickIcon", active=False),
        d.obj("_petProtestIcon", stretch(), [img([0.9, 0.4, 0.2, 1], False)], key="petProtestIcon", active=False),
        d.obj("_petSickOrProtestBtn", stretch(), [img([1, 1, 1, 0]), {"type": "Button", "key": "petTroubleBtn"}])],
        key="petTrouble", active=False)
    return [panel, trouble]


def star_preview(d):
    """The full-screen bubble with the zone's whole player levels; a tap anywhere closes it."""
    return d.obj("@_btnClosePlayerLevelStarPreveiw", stretch(), [img([0, 0, 0, 0.3]), {"type": "Button"}], [
        d.obj("@_rectPlayerLevelStarRoot", at(0, 0, 240, 90), [img([1, 1, 1, 1], False)], [
            d.obj("@_txtTotalPlayerLevelText", stretch(), [text("0", 36, color=(0, 0, 0, 1))])])], active=False)


def tutorial_anim(d):
    return d.obj("ObjTutorialAnimLayer", bottom(0, ROOM_TAB_TOP - 655, 400, 120), [{"type": "CanvasGroup", "key": "tutorialLayer"}], [
        d.obj("ObjTutorialAnimCell", at(-80, 0, 200, 60), [
            {"type": "SimObjectPropertyCell", "key": "tutorialCell", "ImgPropertyIcon": C("tutorialCellIcon"),
             "TextPropertyValue": C("tutorialCellValue")}], [
            d.obj("Icon", at(-60, 0, 44, 44), [dict(img([1, 1, 1, 1], False), key="tutorialCellIcon")]),
            d.obj("Value", at(30, 0, 120, 44), [text("", 24, key="tutorialCellValue", color=(0, 0, 0, 1))])]),
        d.obj("ImgTutorialAfterIcon", at(120, 0, 60, 60), [dict(img([1, 1, 1, 0], False), key="tutorialAfter")])],
        key="tutorialLayerObj", active=False)


def property_row(d, key, diff=True):
    kids = [d.obj("ImgPropertyIcon", at(-70, 0, 36, 36), [dict(img([1, 1, 1, 1], False), key=key + "icon")]),
            d.obj("TextPropertyValue", at(10, 0, 120, 36), [text("", 22, key=key + "value", color=(0, 0, 0, 1))])]
    comp = {"type": "SimObjectPropertyCell", "key": key + "cell", "ImgPropertyIcon": C(key + "icon"),
            "TextPropertyValue": C(key + "value")}
    if diff:
        kids.append(d.obj("TextNextLvDiffValue", at(100, 0, 80, 36), [text("", 20, key=key + "diff")], active=False))
        comp["TextNextLvDiffValue"] = C(key + "diff")
    return kids, comp


def zone_property_unit(d):
    """The zone's own property rows, its fame cells and the clerk room's contract values."""
    rows = []
    for i in range(ZONE_PROPERTY_ROWS):
        kids, comp = property_row(d, "zoneProp%d_" % i, diff=False)
        rows.append(d.obj("DevZonePropertyCell%d" % i, at(-390 + i * 260, 20, 240, 50), [comp], kids, active=False))
    fame = d.obj("FramePropertyCell", at(0, -50, 800, 30), [
        {"type": "FramePropertyCell", "key": "fameCell", "TextPropertyValue": C("fameValue"), "process": C("fameFill")}], [
        d.obj("process", stretch(), [dict(img([1, 0.7, 0.2, 1], False), key="fameFill", type="Image",
                                          fillMethod="Horizontal")]),
        d.obj("TextPropertyValue", stretch(), [text("0", 22, key="fameValue", color=(0, 0, 0, 1))])])
    clerk = d.obj("ClerkRoomUnit", at(0, 20, 1000, 50), [
        {"type": "ClerkRoomPanel", "key": "clerkPanel", "contractCapacityText": C("clerkCapacity"),
         "contractGainSpeedText": C("clerkSpeed")}], [
        d.obj("contractCapacityText", at(-200, 0, 300, 40), [text("", 24, key="clerkCapacity", color=(0, 0, 0, 1))]),
        d.obj("contractGainSpeedText", at(200, 0, 300, 40), [text("", 24, key="clerkSpeed", color=(0, 0, 0, 1))])],
        key="clerkUnit", active=False)
    style = d.obj("RectNormalPropertyUnitStyle", stretch(), [], rows + [fame], key="normalPropertyStyle")
    return d.obj("@_rectDevZonePropertyUnit", at(0, 65, 1040, 130, 0.5, 0), [], [style, clerk], key="zonePropertyUnit")


def selected_property_unit(d):
    """The selected entry's property rows: set 1 for every property but power, set 2 for power."""
    def row(key, i):
        kids, _ = property_row(d, key + str(i) + "_")
        for k in kids:
            k["active"] = False
        return d.obj("Row%d" % i, at(-390 + i * 260, 0, 240, 40), [], kids)
    set1 = d.obj("PropertySet1", at(0, 20, 1040, 40), [], [row("sel1_", i) for i in range(SELECTED_PROPERTY_ROWS)])
    set2 = d.obj("@_rectSelectedPropertyUnit2", at(0, -30, 1040, 40), [], [row("sel2_", 0)], key="selProp2")
    # On a white strip: the next level's green and red differences read there.
    return d.obj("SelectedPropertyUnit", at(0, -125, 1040, 90), [img([1, 1, 1, 1], False)], [set1, set2],
                 key="selPropUnit")


def panel_fields(page):
    """The page fields of the panels above."""
    page.update({
        "RoomTab": C("roomTab"), "TenantTab": C("tenantTab"), "NoSignTenantUnit": O("noSignUnit"),
        "SignBtnRoot": O("signBtnObj"), "RoomGradeUnreachBtn": O("unSignRoot"), "SignTenantUnit": O("signUnit"),
        "SignBtn": C("signBtn"), "UnSignBtn": C("unSignBtn"), "NewTenant": C("newTenantBtn"),
        "levelUpTenantExpBtn": C("expCardBtn"), "moodIconBtn": C("moodIconBtn"), "Icon": C("tenantIcon"),
        "Photobg": C("photoBg"), "TenantNameQualityItem": C("nameItem"), "TenantStarUnit": C("starUnit"),
        "TalentDesc": C("talentDesc"), "TenantMoodText": C("moodText"), "TextExpProgressText": C("expText"),
        "ExpAddValue": C("expAdd"), "MoodInfoRoot": O("moodInfo"), "UpArrow": O("upArrow"), "DownArrow": O("downArrow"),
        "TenantMoodLayer": O("moodLayer"), "ExpProgressRoot": O("expRoot"), "MoodIcon": C("moodIcon"),
        "MoodIcon2": C("moodIcon2"), "MoodIcon3": C("moodIcon3"), "OldMoodIcon": C("oldMoodIcon"),
        "ExpProgressFill1": C("expFill1"), "ExpProgressFill2": C("expFill2"), "ExpProgressFill3": C("expFill3"),
        "ExpProgressFill4": C("expFill4"), "ExpProgressFillTrouble": C("expTrouble"),
        "ObjTutorialAnimCell": C("tutorialCell"), "ObjTutorialAnimLayer": C("tutorialLayer"),
        "ImgTutorialAfterIcon": C("tutorialAfter"), "PetLayer": O("petLayer"), "PetUnsignedLayer": O("petUnsigned"),
        "PetNormalLayer": O("petNormal"), "PetSickLayer": O("petSick"), "_petGreyBG": O("petGrey"),
        "_petPropertyLayer": O("petProperty"), "_petIncomeBuffIcon": O("petIncome"),
        "_petLikabilityBuffIcon": O("petLike"), "_petSickOrProtestLayer": O("petTrouble"),
        "_petSickIcon": O("petSickIcon"), "_petProtestIcon": O("petProtestIcon"), "_petCanUpdateRedPoint": O("petRed"),
        "FitIcon": O("petFit"), "NOtFitIcon": O("petNotFit"), "_petMainBtn": C("petBtn"), "_petMainBtn2": C("petBtn2"),
        "_petSickOrProtestBtn": C("petTroubleBtn"), "_petIconBG": C("petIconBg"), "_petNormalIcon": C("petIcon"),
        "_petLevelText": C("petLevel"), "_petBuffText": C("petBuff"), "AvoidCilckImage": O("avoidClick"),
        "RectMainWindow": O("mainWindow"), "RectRoomTab": O("roomTabRect"),
        "RectNormalPropertyUnitStyle": O("normalPropertyStyle"), "ClerkRoomUnit": O("clerkUnit"),
        "ClerkRoomPanel": C("clerkPanel"), "SelectedPropertyUnit": O("selPropUnit"),
        "_rectSelectedPropertyUnit2": O("selProp2"),
    })


def panel_lists(d, fields):
    """The list fields of the panels (the resolver walks dict fields only)."""
    fields["DevZonePropertyCells"] = [{"$ref": d.comps["zoneProp%d_cell" % i]} for i in range(ZONE_PROPERTY_ROWS)]
    fields["FramePropertyCells"] = [{"$ref": d.comps["fameCell"]}]
    for s, n in (("1", SELECTED_PROPERTY_ROWS), ("2", 1)):
        fields["SelectedPropertyIcons" + s] = [{"$ref": d.comps["sel%s_%d_icon" % (s, i)]} for i in range(n)]
        fields["SelectedPropertyValues" + s] = [{"$ref": d.comps["sel%s_%d_value" % (s, i)]} for i in range(n)]
        fields["SelectedPropertyDiffs" + s] = [{"$ref": d.comps["sel%s_%d_diff" % (s, i)]} for i in range(n)]


def star_unit_list(d, root):
    """The tenant star row's items (a list field inside a nested component)."""
    def walk(node):
        for c in node.get("components", []):
            if c["type"] == "TenantStarUnit":
                c["fields"]["talentStarUnitList"] = [{"$ref": d.comps["tStar%d" % i]} for i in range(5)]
        for child in node.get("children", []):
            walk(child)
    walk(root)


def level_switch_page():
    d = Doc()
    root = d.obj("SimLevelSwitchPage", stretch(), [{"type": "Canvas"}, {"type": "CanvasGroup"}, {"type": "GraphicRaycaster"},
                                                    {"type": "SimLevelSwitchPage", "LayerName": "Normal"}], [
        d.obj("Background", stretch(), [img([0, 0, 0, 1])]),
        d.obj("Label", at(0, 0, 800, 80), [text("", 36)])])
    d.resolve(root)
    write("SimLevelSwitchPage", "8e41d0a7-2c5b-4f93-b6e8-1a7d3c9f2b54", root)


def operate_page():
    d = Doc()
    cells = [cell(d, i) for i in range(CELL_COUNT)]
    strip = d.obj("devZoneCellRoot", {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                                      "anchoredPosition": [0, 0], "sizeDelta": [CELL_STRIP, 0]},
                  [], [d.obj("Cells", stretch(), [], cells)], key="cellStrip")
    grid = d.obj("SimObjectGrid", top(0, -250, 1040, 220), [
        img([0, 0, 0, 0.01], False), {"type": "RectMask2D"},
        {"type": "ScrollRect", "content": T("cellStrip"), "horizontal": True, "vertical": False}], [strip])
    stars = [star_cell(d, i) for i in range(5)]
    title = d.obj("TitleUnit", top(0, -55, 1040, 110), [], [
        d.obj("@_rectStarLevel", at(260, 15, 320, 60), [], stars),
        d.obj("ImgTitleIcon", at(-455, 5, 90, 90), [dict(img([1, 1, 1, 1], False), key="titleIcon")]),
        d.obj("TextTitleName", at(-210, 15, 360, 60), [text("", 40, key="titleName", color=(0, 0, 0, 1))]),
        d.obj("TextDevZoneLevel", at(50, 15, 140, 60), [text("Lv.1", 36, key="zoneLevel", color=(0, 0, 0, 1))]),
        d.obj("ImgProgressFill", at(0, -38, 800, 20), [dict(img([0.3, 0.8, 0.3, 1], False), key="progressFill",
                                                            type="Image", fillMethod="Horizontal")]),
        d.obj("TextProgressStr", at(0, -38, 200, 30), [text("0/0", 24, key="progressStr", color=(0, 0, 0, 1))]),
    ])
    cost_layer = d.obj("@_rectUpgradeCostLayer", stretch(), [], [
        d.obj("ImgSelectedTargetCostIcon", at(-60, 0, 40, 40), [dict(img([1, 0.85, 0.2, 1], False), key="costIcon")]),
        d.obj("TextSelectedTargetCostValue", at(30, 0, 140, 40), [text("0", 28, key="costValue")]),
    ], key="costLayer")
    buff_layer = d.obj("@_rectUpgradeCostBuffLayer", stretch(), [], [
        d.obj("NormalValue", at(-60, 0, 140, 40), [], [
            d.obj("@_imgNormalPropertyIcon", at(-50, 0, 36, 36), [img([1, 0.85, 0.2, 1], False)]),
            d.obj("@_txtNormalPropertyValue", at(20, 0, 100, 36), [text("", 24)])]),
        d.obj("BuffVale", at(60, 0, 140, 40), [], [
            d.obj("@_imgBuffPropertyIcon", at(-50, 0, 36, 36), [img([1, 0.85, 0.2, 1], False)]),
            d.obj("@_txtBuffPropertyValue", at(20, 0, 100, 36), [text("", 28)])]),
    ], key="buffLayer", active=False)
    free_layer = d.obj("@_rectUpgradeFreeLayer", stretch(), [], [d.obj("Free", stretch(), [text("0", 28)])],
                       key="freeLayer", active=False)
    upgrade = d.obj("BtnUpgrade", at(300, -60, 300, 110), [img(GREEN), {"type": "Button", "key": "btnUpgrade"},
                                                          {"type": "WeakGuideUiRef", "Id": "FacilityUpgradeBtn"}],
                    [cost_layer, buff_layer, free_layer], key="btnUpgradeObj")
    frame = d.obj("Btn_Frame", at(300, -60, 300, 110), [img([0.7, 0.7, 0.7, 1])], [
        d.obj("tmpFrameValue", at(0, 0, 200, 50), [text("", 30, key="frameValue")])], key="btnFrame", active=False)
    level_req = d.obj("@_btnPlayerLevelReq", at(300, 40, 300, 60), [img([0.9, 0.6, 0.3, 1]), {"type": "Button"}],
                      active=False)
    selected = d.obj("SelectedTargetInfoUnit", at(0, 45, 1040, 250), [], [
        d.obj("ImgSelectedTargetBgNormal", stretch(), [img([1, 1, 1, 1], False)], key="bgNormal"),
        d.obj("ImgSelectedTargetBgSpecial", stretch(), [img([1, 0.9, 1, 1], False)], key="bgSpecial", active=False),
        d.obj("ImgSelectedTargetIcon", at(-420, 40, 140, 140), [dict(img([1, 1, 1, 1], False), key="selIcon")]),
        d.obj("ImgMaxLevelMark", at(-420, -60, 120, 40), [img([1, 0.6, 0.1, 1], False)], key="maxMark", active=False),
        d.obj("TextSelectedTargetName", at(-100, 100, 500, 50), [text("", 34, key="selName", color=(0, 0, 0, 1))]),
        d.obj("TextSelectedTargetDesc", at(-100, 40, 500, 60), [text("", 24, key="selDesc", color=(0, 0, 0, 1))]),
        d.obj("TextSelectedLevel", at(-100, -20, 200, 40), [text("", 28, key="selLevel", color=(0, 0, 0, 1))]),
        upgrade, frame, level_req,
        d.obj("textRequirement", at(-100, -100, 600, 50),
              [dict(text("", 26, key="reqText", color=(0.7, 0.1, 0.1, 1)), raycastTarget=True), {"type": "Button"}], [
                  d.obj("RequirmentArrow", at(320, 0, 40, 40), [img([0.8, 0.1, 0.1, 1], False)], key="reqArrow",
                        active=False)]),
        d.obj("BtnPowerOut", at(300, -60, 300, 110), [img([0.9, 0.5, 0.1, 1]), {"type": "Button"}], key="powerOut",
              active=False)])
    bottom_unit = d.obj("BottomUnit", top(0, -530, 1040, 340), [], [selected, selected_property_unit(d)])
    # Between the cell grid and the title, clear of both: over the cells it would take their taps.
    tabs = d.obj("TabRoot", bottom(0, SHEET - 203, 600, 80), [{"type": "UITabGroup", "key": "tabGroup"}], [
        tab_button(d, "RoomTab", "roomTab", "Room", True), tab_button(d, "TenantTab", "tenantTab", "Tenant", False)],
        key="tabRoot")
    tabs["children"][0]["rect"]["anchoredPosition"] = [-150, 0]
    tabs["children"][1]["rect"]["anchoredPosition"] = [150, 0]
    tenant = tenant_unit(d)
    marks = [d.obj("Mark%d" % i, at(-160 + i * 80, 40, 60, 20), [img([0.2 + 0.2 * i, 0.8 - 0.15 * i, 0.2, 1], False)],
                   active=(i == 0)) for i in range(5)]
    # In the zone property rows' place at the sheet's foot.
    meter = d.obj("@_rectElectricityUnit", bottom(0, 65, 1040, 130), [], [
        d.obj("PowerTextBg", at(-380, 0, 200, 50), [], [
            d.obj("@_txtPower", stretch(), [text("0", 32, key="txtPower", color=(0, 0, 0, 1))])]),
        d.obj("PowerProgressBg", at(380, 0, 200, 50), [], [
            d.obj("@_txtPowerProgress", stretch(), [text("0%", 32, key="txtPowerProgress", color=(0, 0, 0, 1))])]),
        d.obj("ElectricityMeterImage", at(0, 0, 260, 120), [img([0.9, 0.9, 0.9, 1], False)], [
            d.obj("@_rectElectricityMeterScales", stretch(), [], marks, key="meterScales"),
            d.obj("@_imgElectricityMeterPointer", at(0, 0, 6, 100), [img([0.1, 0.1, 0.1, 1], False)], key="pointer")]),
        d.obj("@_imgPowerRedLine", at(80, 36, 6, 40), [img([0.9, 0.1, 0.1, 1], False)], key="redLine", active=False),
    ], key="electricityUnit", active=False)
    room_tab = d.obj("@_rectRoomTab", hanging_tab(1082), [img(BG, False)], [
        d.obj("MainInfoUnit", stretch(), [], [grid, bottom_unit]), tenant], key="roomTabRect")
    tabs["children"][0]["components"][1]["fields"]["content"] = [O("roomTabRect")]
    tabs["children"][1]["components"][1]["fields"]["content"] = [O("tenantTabContent")]
    title_block = d.obj("MainWindowTitle", bottom_sheet(SHEET), [], [title, mood_layer(d), zone_property_unit(d)])
    main = d.obj("DevZoneOperateMainType", stretch(), [], [
        # The sheet; the code sizes the window (1185 for a room, 940 otherwise), which only marks where the
        # zone's widgets sit.
        d.obj("PageBg", bottom_sheet(SHEET), [img(BG, False)]),
        d.obj("RectMainWindow", bottom_sheet(SHEET), [img([1, 1, 1, 0], False)], key="mainWindow"),
        room_tab, tenant_tab(d), title_block, meter] + pet_panel(d), key="mainType")
    special_comps, special_children = special_type(d)
    special = d.obj("DevZoneOperateSpecialType", bottom_sheet(SHEET), [img(BG, False)] + special_comps,
                    special_children, key="specialType", active=False)
    # Beside the tabs: level with the cells they would cover the strip's ends.
    switch = d.obj("rectSwitchGroup", bottom(0, SHEET - 203, 1080, 100), [], [
        button(d, "btnSwitchLeft", at(-470, 0, 90, 90), "btnLeft", "<"),
        button(d, "btnSwitchRight", at(470, 0, 90, 90), "btnRight", ">")], key="switchGroup", active=False)
    content = d.obj("页面主内容", stretch(), [], [
        main, special, tabs, switch, button(d, "BtnClose", bottom(490, SHEET - 55, 80, 80), "btnClose", "X"),
        d.obj("@_rectTenantBlackMask", stretch(), [img([0, 0, 0, 0.4], False)], active=False),
        d.obj("@_rectTenantRoomReqProtestRoot", bottom(0, SHEET + 60, 800, 80), [img([0.9, 0.3, 0.2, 1], False)], [
            d.obj("Label", stretch(), [text("Protest", 28)])], active=False),
        tutorial_anim(d),
        # The building's part of the screen: the camera frames the selected zone above the sheet.
        d.obj("cameraFocusArea", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                  "anchoredPosition": [0, SHEET], "sizeDelta": [0, 400]}, [], key="focusArea")])
    bg_close = d.obj("btnBgClose", stretch(), [img([0, 0, 0, 0.01]), {"type": "Button", "key": "btnBgClose"}])
    avoid = d.obj("AvoidCilckImage", stretch(), [img([0, 0, 0, 0])], key="avoidClick", active=False)
    page = {"type": "DevZoneOperatePage", "LayerName": "Normal",
            "BtnClose": C("btnClose"), "btnBgClose": C("btnBgClose"), "BtnUpgrade": C("btnUpgrade"),
            "btnSwitchLeft": C("btnLeft"), "btnSwitchRight": C("btnRight"), "rectSwitchGroup": O("switchGroup"),
            "Btn_Frame": O("btnFrame"), "tmpFrameValue": C("frameValue"), "ImgTitleIcon": C("titleIcon"),
            "ImgProgressFill": C("progressFill"), "ImgSelectedTargetIcon": C("selIcon"),
            "ImgSelectedTargetCostIcon": C("costIcon"), "TextTitleName": C("titleName"),
            "TextDevZoneLevel": C("zoneLevel"), "TextProgressStr": C("progressStr"),
            "TextSelectedTargetName": C("selName"), "TextSelectedTargetDesc": C("selDesc"),
            "TextSelectedLevel": C("selLevel"), "TextSelectedTargetCostValue": C("costValue"),
            "ImgSelectedTargetBgNormal": O("bgNormal"), "ImgSelectedTargetBgSpecial": O("bgSpecial"),
            "ImgMaxLevelMark": O("maxMark"), "devZoneOperateMainType": O("mainType"),
            "devZoneOperateSpecialType": O("specialType"), "TenantUnit": O("tenantUnit"), "TabRoot": O("tabRoot"),
            "Cells": [], "textRequirement": C("reqText"), "RequirmentArrow": O("reqArrow"), "BtnPowerOut": O("powerOut"), "_rectElectricityUnit": O("electricityUnit"), "_rectDevZonePropertyUnit": O("zonePropertyUnit"),
            "_imgPowerRedLine": O("redLine"), "_txtPower": C("txtPower"), "_txtPowerProgress": C("txtPowerProgress"),
            "_imgElectricityMeterPointer": T("pointer"), "_rectElectricityMeterScales": T("meterScales"),
            "cameraFocusArea": T("focusArea")}
    panel_fields(page)
    root = d.obj("DevZoneOperatePage", stretch(),
                 [{"type": "Canvas"}, {"type": "CanvasGroup"}, {"type": "GraphicRaycaster"}, page],
                 [bg_close, content, star_preview(d), avoid])
    d.resolve(root)
    # The resolver walks dict fields only: the cell list takes its references here.
    fields = next(c for c in root["components"] if c["type"] == "DevZoneOperatePage")["fields"]
    fields["Cells"] = [{"$ref": d.comps["cell%d_cell" % i]} for i in range(CELL_COUNT)]
    fields["PlayerLevelStarCellList"] = [{"$ref": d.comps["star%d" % i]} for i in range(5)]
    panel_lists(d, fields)
    star_unit_list(d, root)
    service_cells(d, root)
    write("DevZoneOperatePage", "3c6f1e52-8a47-4b1d-9e0a-5d2b7c4f6a11", root)


if __name__ == "__main__":
    operate_page()
    level_switch_page()
