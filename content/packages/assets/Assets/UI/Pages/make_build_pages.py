#!/usr/bin/env python3
"""Writes DevZoneBuildPage.json, BuildQueuePage.json, OfflineEarningsPage.json and PlayerLevelHelpPage.json.
Edit the layout here and rerun."""
from palette import BLUE, CARD, GOLD, GREEN, LIGHT, PANEL_DARK
from make_hud_pages import Doc, O, C, T, img, text, at, stretch, write, ad_icon

BG = [0.97, 0.94, 0.88, 1]
DARK = (0, 0, 0, 1)


def button(d, name, rect, key, label=None, active=True, comps=()):
    kids = [d.obj("Label", stretch(), [text(label, 28)])] if label else []
    return d.obj(name, rect, [img(GREEN), {"type": "Button", "key": key}] + list(comps), kids,
                 key=name, active=active)


def label(d, name, rect, t="", size=28, key=None, active=True, color=DARK):
    return d.obj(name, rect, [text(t, size, key=key or name, color=color)], key=name, active=active)


def page_root(d, type_name, fields, children):
    page = dict(fields, type=type_name, LayerName="Normal")
    root = d.obj(type_name, stretch(),
                 [{"type": "Canvas"}, {"type": "CanvasGroup"}, {"type": "GraphicRaycaster"}, page], children)
    d.resolve(root)
    return root


def acc_button(d, prefix, name, rect):
    """An AdEventBtnDevZoneUpgradeAcc with its style groups; its keys start with prefix."""
    p = prefix
    # Style faces first, the labels over them.
    parts = [
        d.obj("GreyScale", stretch(), [img([0.5, 0.5, 0.5, 0.5], False)], key=p + "grey", active=False),
        d.obj("AdTicketStyle", stretch(), [img([0.9, 0.8, 0.3, 1], False)], key=p + "ticket", active=False),
        d.obj("AdLoadingStyle", stretch(), [img([0.6, 0.6, 0.6, 1], False)], key=p + "loading", active=False),
        d.obj("InstantCompleteMark", at(40, 38, 100, 26), [img([0.2, 0.8, 0.3, 1], False)], key=p + "instant",
              active=False),
        d.obj("AdIcon", at(-80, 30, 40, 40), [ad_icon()], key=p + "adIcon"),
        d.obj("AdIcon2", at(-80, 30, 30, 30), [img([1, 1, 1, 0], False)], key=p + "adIcon2"),
        d.obj("NormalStyle", stretch(), [], [
            d.obj("ReduceTime", at(0, 20, 200, 36), [], [
                label(d, p + "txtAcceleratedTime", at(0, 0, 200, 36), "", 24, key=p + "accTime")], key=p + "reduceTime"),
            label(d, p + "txtReduce", at(0, -20, 200, 30), "Speed up", 22, key=p + "reduce")], key=p + "normal"),
        d.obj("FunctionInfo", at(0, -40, 200, 30), [], [
            label(d, p + "txtTimes", at(0, 0, 200, 30), "", 22, key=p + "times")], key=p + "function"),
        d.obj("AccelerationInfo", at(0, 40, 200, 30), [], [], key=p + "accInfo"),
        d.obj("btnCoolDown", stretch(), [img([0.4, 0.4, 0.4, 0.8]), {"type": "Button", "key": p + "cdBtn"}], [
            label(d, p + "txtCoolDown", at(0, 0, 200, 36), "", 24, key=p + "cdText")], key=p + "cd", active=False),
    ]
    comp = {"type": "AdEventBtnDevZoneUpgradeAcc", "key": p + "acc",
            "btn": C(p + "click"), "btnCoolDown": C(p + "cdBtn"), "txtCoolDown": C(p + "cdText"),
            "txtTimes": C(p + "times"), "txtAcceleratedTime": C(p + "accTime"), "txtReduce": C(p + "reduce"),
            "greyScale": O(p + "grey"), "adIcon": O(p + "adIcon"), "adIcon2": O(p + "adIcon2"),
            "normalStyle": O(p + "normal"), "reduceTimePart": O(p + "reduceTime"), "functionInfo": O(p + "function"),
            "accelerationInfo": O(p + "accInfo"), "instantCompleteMark": O(p + "instant"),
            "adTicketStyle": O(p + "ticket"), "adLoadingStyle": O(p + "loading")}
    return d.obj(name, rect, [img([0.95, 0.6, 0.2, 1]), {"type": "Button", "key": p + "click"}, comp], parts,
                 key=p + "root")


# --- DevZoneBuildPage ------------------------------------------------------------------------------------------

# The sheet's height and how far the widgets, laid out from the page's centre, move down into it.
SHEET = 1110
SHEET_SHIFT = 540


def build_page():
    d = Doc()
    header = [
        d.obj("imgDevZoneTitleIcon", at(-420, 740, 80, 80), [dict(img([1, 1, 1, 1], False), key="titleIcon")]),
        label(d, "tmpDevZoneName", at(-40, 740, 560, 60), "", 40),
        label(d, "tmpDevZoneLevel", at(320, 740, 160, 50), "", 32),
        d.obj("imgDevZoneIcon", at(0, 500, 480, 340), [dict(img([0.9, 0.9, 0.9, 1], False), key="zoneIcon")]),
        label(d, "tmpDevZoneDesc", at(0, 290, 900, 80), "", 26),
    ]
    time_cell = d.obj("RequirementCell_TimeNeeded", at(300, 0, 260, 120), [], [
        d.obj("@_RectNoBuffLayer", stretch(), [], [label(d, "tmpRequirementValueTimeNeed", at(0, 0, 240, 40), "", 28)]),
        d.obj("@_RectBuffLayer", stretch(), [], [
            d.obj("NormalValue", at(-60, 0, 120, 40), [], [
                d.obj("@_imgNormalPropertyIcon", at(-40, 0, 30, 30), [img([0.6, 0.6, 0.6, 1], False)]),
                d.obj("@_txtNormalPropertyValue", at(20, 0, 100, 36), [text("", 22, color=DARK)])]),
            d.obj("BuffVale", at(60, 0, 120, 40), [], [
                d.obj("@_imgBuffPropertyIcon", at(-40, 0, 30, 30), [img([0.2, 0.8, 0.3, 1], False)]),
                d.obj("@_txtBuffPropertyValue", at(20, 0, 100, 36), [text("", 26, color=DARK)])])], active=False),
    ], key="timeCell", active=False)
    cells = d.obj("HorLayout", at(0, -20, 900, 140), [], [
        d.obj("goRequirementUnitDevZoneLevelNeed", at(-300, 0, 260, 120), [], [
            d.obj("imgRequirementUnitDevZoneIcon", at(-80, 0, 60, 60), [dict(img([1, 1, 1, 1], False), key="reqZoneIcon")]),
            label(d, "tmpRequirementValueDevZoneLevel", at(40, 0, 160, 40), "", 28)], active=False),
        d.obj("goRequirementUnitElectricity", at(0, 0, 260, 120), [], [
            label(d, "tmpRequirementValueElectricity", at(0, 0, 200, 40), "", 28)], active=False),
        time_cell], key="cellRoot")
    req_unit = d.obj("@_rectRequirementUnit", at(0, 120, 1000, 260), [img(BG, False)], [
        label(d, "textRequirementUnitTitle", at(0, 90, 600, 50), "", 30),
        cells,
        label(d, "textApartmentStarLevelRequire", at(0, -20, 800, 50), "", 28, active=False)], key="reqUnit")
    special = d.obj("@_rectSpecialRequirementUnit", at(0, 120, 1000, 260), [], [
        d.obj("bg", stretch(), [img([1, 0.95, 0.85, 1], False)], [
            d.obj("@_txtSpecitalBuffDesc", at(0, 60, 800, 50), [text("", 28, color=DARK)]),
            d.obj("@_rectCurrentlevelImgPropertyIcon", at(-120, -20, 60, 60), [img([1, 0.85, 0.2, 1], False)]),
            d.obj("@_txtCashTextPropertyValue", at(0, -20, 200, 50), [text("", 30, color=DARK)]),
            d.obj("@_rectTenantExpIcon", at(-120, -20, 60, 60), [img([0.4, 0.7, 1, 1], False)]),
            d.obj("@_txtTenantExpTextPropertyValue", at(0, -20, 200, 50), [text("", 30, color=DARK)])])], active=False)
    progress = d.obj("goUpgradeProgressBar", at(0, 120, 1000, 200), [], [
        label(d, "tmpDevZoneName_UpgradeProgress", at(-200, 60, 500, 50), "", 30),
        label(d, "tmpUpgradeTo", at(250, 60, 400, 50), "", 30),
        d.obj("ProgressBg", at(0, 0, 800, 40), [img([0.8, 0.8, 0.8, 1], False)], [
            d.obj("imgProgressFill", stretch(), [dict(img([0.2, 0.8, 0.3, 1], False), key="progressFill",
                                                       fillMethod="Horizontal")])]),
        label(d, "tmpUpgradeTimeLeft", at(0, -50, 400, 40), "", 26)], key="progressBar", active=False)
    force = button(d, "btnForceCompelete", at(250, 0, 300, 110), "btnForce", None, active=False)
    force["children"] = [d.obj("Diamond", at(-80, 0, 40, 40), [img(BLUE, False)]),
                         label(d, "tmpForceCompeleteCostValue", at(30, 0, 160, 50), "", 30, color=(1, 1, 1, 1))]
    upgrading = d.obj("Btns_Upgrading", at(0, -140, 1000, 130), [], [
        d.obj("@_rectBtn_forceCompelete", stretch(), [], [
            acc_button(d, "acc_", "@_btnAccelerate", at(-250, 0, 300, 110)), force], key="forceGroup")])
    build = button(d, "btnBuild", at(0, -140, 360, 120), "btnBuildBtn", comps=[{"type": "WeakGuideUiRef", "Id": "BuildPageBuildBtn"}])
    build["children"] = [d.obj("imgBuildCostType", at(-100, 0, 50, 50), [dict(img([1, 0.85, 0.2, 1], False), key="costType")]),
                         label(d, "tmpBuildCostValue", at(30, 0, 200, 50), "", 34, color=(1, 1, 1, 1))]
    frame = d.obj("Btn_Frame", at(0, -140, 360, 120), [img([0.7, 0.7, 0.7, 1]), {"type": "Button"}], [
        label(d, "tmpFrameValue", at(0, 20, 300, 50), "", 30),
        d.obj("FrameProcess", at(0, -30, 300, 30), [img([0.5, 0.5, 0.5, 1], False)], [
            d.obj("@_slicedLevelProcess", stretch(), [dict(img([0.9, 0.6, 0.2, 1], False), 
                                                           fillMethod="Horizontal")], [
                d.obj("@_playerLevelProcess", stretch(), [text("", 22)])])])], key="frame", active=False)
    star = d.obj("Btn_ApartmentStarLevel", at(0, -140, 360, 120), [img([0.9, 0.8, 0.4, 1]), {"type": "Button"}], [
        label(d, "tmpApartmentStarValue", at(0, 0, 300, 50), "", 30)], key="star", active=False)
    requirement = d.obj("textRequirement", at(0, -240, 800, 50),
                        [dict(text("", 26, key="reqText", color=(0.7, 0.1, 0.1, 1)), raycastTarget=True), {"type": "Button"}], [
                            d.obj("RequirmentArrow", at(420, 0, 40, 40), [img([0.8, 0.1, 0.1, 1], False)], key="reqArrow",
                                  active=False)])
    switch = d.obj("rectSwitchGroup", at(0, 560, 1080, 120), [], [
        button(d, "btnSwitchLeft", at(-480, 0, 100, 100), "btnLeft", "<"),
        button(d, "btnSwitchRight", at(480, 0, 100, 100), "btnRight", ">")], key="switchGroup", active=False)
    # The panel is a sheet along the screen's bottom; the building shows above it, where the camera frames the
    # zone. It takes no taps itself: a tap on its blank parts reaches the backdrop, which closes the page.
    widgets = header + [req_unit, special, progress, upgrading, build, frame, star, requirement, switch,
                        button(d, "btnClose", at(480, 760, 90, 90), "btnCloseBtn", "X")]
    for w in widgets:
        w["rect"]["anchoredPosition"][1] -= SHEET_SHIFT
    sheet = d.obj("Sheet", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 0],
                            "sizeDelta": [0, SHEET]}, [img(BG, False)])
    focus = d.obj("cameraFocusArea", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                      "anchoredPosition": [0, SHEET], "sizeDelta": [0, 400]}, [], key="focusArea")
    content = d.obj("页面主内容", stretch(), [], [sheet] + widgets + [focus])
    bg_close = d.obj("btnBgClose", stretch(), [img([0, 0, 0, 0.01]), {"type": "Button", "key": "btnBg"}])
    fields = {
        "imgDevZoneTitleIcon": C("titleIcon"), "imgDevZoneIcon": C("zoneIcon"), "imgProgressFill": C("progressFill"),
        "imgRequirementUnitDevZoneIcon": C("reqZoneIcon"), "imgBuildCostType": C("costType"),
        "tmpDevZoneName": C("tmpDevZoneName"), "tmpDevZoneLevel": C("tmpDevZoneLevel"),
        "tmpDevZoneDesc": C("tmpDevZoneDesc"), "tmpDevZoneName_UpgradeProgress": C("tmpDevZoneName_UpgradeProgress"),
        "tmpUpgradeTo": C("tmpUpgradeTo"), "tmpUpgradeTimeLeft": C("tmpUpgradeTimeLeft"),
        "tmpForceCompeleteCostValue": C("tmpForceCompeleteCostValue"),
        "textRequirementUnitTitle": C("textRequirementUnitTitle"),
        "tmpRequirementValueDevZoneLevel": C("tmpRequirementValueDevZoneLevel"),
        "tmpRequirementValueElectricity": C("tmpRequirementValueElectricity"),
        "tmpRequirementValueTimeNeed": C("tmpRequirementValueTimeNeed"),
        "textApartmentStarLevelRequire": C("textApartmentStarLevelRequire"), "textRequirement": C("reqText"),
        "tmpBuildCostValue": C("tmpBuildCostValue"), "tmpFrameValue": C("tmpFrameValue"),
        "tmpApartmentStarValue": C("tmpApartmentStarValue"), "goUpgradeProgressBar": O("progressBar"),
        "goRequirementUnit": O("reqUnit"), "objRequirementCellRoot": O("cellRoot"),
        "goRequirementUnitDevZoneLevelNeed": O("goRequirementUnitDevZoneLevelNeed"),
        "goRequirementUnitElectricity": O("goRequirementUnitElectricity"), "goRequirementUnitTimeNeed": O("timeCell"),
        "RequirmentArrow": O("reqArrow"), "Btn_Frame": O("frame"), "Btn_ApartmentStarLevel": O("star"),
        "rectSwitchGroup": O("switchGroup"), "btnForceCompelete": C("btnForce"), "btnBuild": C("btnBuildBtn"),
        "btnClose": C("btnCloseBtn"), "btnBgClose": C("btnBg"), "btnSwitchLeft": C("btnLeft"),
        "btnSwitchRight": C("btnRight"), "btnDevZoneUpgradeAcc": C("acc_acc"), "cameraFocusArea": T("focusArea")}
    write("DevZoneBuildPage", "5b1d7a20-3c4e-4f61-8a9b-1e2d3c4b5a60", page_root(d, "DevZoneBuildPage", fields,
                                                                               [bg_close, content]))


# --- BuildQueuePage -------------------------------------------------------------------------------------------

def queue_page():
    d = Doc()
    row = d.obj("BuildQueueItem", at(0, 300, 1000, 180), [img([1, 1, 1, 1], False), {
        "type": "BuildQueueItem", "key": "rowTemplate_comp", "imgIcon": C("rowIcon"), "imgProgress": C("rowFill"), "txtName": C("rowName"),
        "txtTime": C("rowTime"), "txtCompletePrice": C("rowPrice"), "btnComplete": C("rowComplete"),
        "rectComplete": O("rowCompleteRoot"), "btnAccelerate": C("row_acc")}], [
        d.obj("Icon", at(-420, 0, 120, 120), [dict(img([1, 1, 1, 1], False), key="rowIcon")]),
        label(d, "Name", at(-150, 50, 400, 40), "", 28, key="rowName"),
        d.obj("ProgressBg", at(-150, 0, 400, 30), [img([0.8, 0.8, 0.8, 1], False)], [
            d.obj("Fill", stretch(), [dict(img([0.2, 0.8, 0.3, 1], False), key="rowFill", 
                                           fillMethod="Horizontal")])]),
        label(d, "Time", at(-150, -45, 400, 36), "", 24, key="rowTime"),
        acc_button(d, "row_", "AccelerateBtn", at(170, 0, 220, 120)),
        d.obj("CompleteRoot", at(400, 0, 200, 120), [], [
            d.obj("CompleteBtn", stretch(), [img(BLUE), {"type": "Button", "key": "rowComplete"}], [
                label(d, "Price", at(0, 0, 180, 40), "", 28, key="rowPrice", color=(1, 1, 1, 1))])], key="rowCompleteRoot"),
    ], key="rowTemplate", active=False)
    rows = d.obj("Rows", at(0, 0, 1000, 900), [
        {"type": "VerticalLayoutGroup", "spacing": 20, "childAlignment": "UpperCenter", "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}], [row],
        key="rows")
    gift = d.obj("GiftRoot", at(0, -560, 1000, 200), [img(CARD, False)], [
        label(d, "GiftDesc", at(-150, 0, 600, 60), "", 28, key="giftDesc"),
        d.obj("GiftGo", at(330, 0, 260, 100), [img(GREEN), {"type": "Button", "key": "giftGo"}], [
            label(d, "GiftPrice", stretch(), "", 30, key="giftPrice", color=(1, 1, 1, 1))])], key="giftRoot")
    content = d.obj("页面主内容", at(0, 0, 1080, 1500), [img(BG)], [
        # The count's red reads on a dark band.
        d.obj("TitleBand", at(0, 680, 1080, 100), [img(PANEL_DARK, False)], [
            label(d, "Title", at(0, 0, 800, 70), "", 40, key="title", color=LIGHT)]),
        button(d, "btnClose", at(480, 680, 90, 90), "btnCloseBtn", "X"), rows, gift])
    fields = {"btnClose": C("btnCloseBtn"), "btnGiftGo": C("giftGo"), "txtTitle": C("title"),
              "txtGiftDesc": C("giftDesc"), "txtGiftPrice": C("giftPrice"), "rectGiftRoot": O("giftRoot"),
              "rowTemplate": C("rowTemplate_comp"), "rowRoot": T("rows")}
    write("BuildQueuePage", "6c2e8b31-4d5f-4a72-9bac-2f3e4d5c6b71", page_root(d, "BuildQueuePage", fields, [content]))


# --- OfflineEarningsPage --------------------------------------------------------------------------------------

def offline_page():
    d = Doc()
    slider = lambda key: {"type": "Slider", "key": key, "interactable": False}
    ad = d.obj("AdBtn", at(230, -300, 400, 120), [img([0.95, 0.6, 0.2, 1]), {"type": "Button", "key": "adClick"}, {
        "type": "OfflineEarningsPageADBtn", "key": "adBtn", "btn": C("adClick"),
        "goWatch": O("adWatch"), "goLoading": O("adLoading"), "adIcon": O("adIconObj"), "txtMultiple": C("adMultiple"),
        "labelNoAds": T("adNoAds")}], [
        d.obj("Watch", stretch(), [], [
            d.obj("AdIcon", at(-150, 0, 50, 50), [ad_icon()], key="adIconObj"),
            label(d, "NoAdsLabel", at(30, 0, 300, 50), "", 30, key="adNoAdsText", color=(1, 1, 1, 1))], key="adWatch"),
        d.obj("Loading", stretch(), [img([0.6, 0.6, 0.6, 1], False)], key="adLoading", active=False),
        label(d, "Multiple", at(0, 70, 200, 40), "", 26, key="adMultiple")], key="adRoot")
    d.rects["adNoAds"] = d.rects["NoAdsLabel"]
    content = d.obj("页面主内容", at(0, 0, 1080, 1400), [img(BG)], [
        label(d, "Title", at(0, 620, 800, 60), "Offline earnings", 40, key="title"),
        label(d, "txtAwayTime", at(0, 480, 400, 50), "", 34, key="awayTime"),
        d.obj("SliderAway", at(0, 400, 800, 40), [slider("sliderAway")]),
        label(d, "txtBarTime", at(300, 350, 300, 40), "", 26, key="barTime"),
        d.obj("SliderCap", at(0, 300, 800, 30), [slider("sliderCap")]),
        d.obj("@_rectCapProgress", at(0, 250, 800, 30), [], [
            d.obj("@_imgCapFill", stretch(), [img([0.2, 0.8, 0.3, 1], False)])], active=False),
        d.obj("@_rectMissedLimit", at(-250, 190, 400, 50), [], [
            d.obj("@_txtFullCapTime", stretch(), [text("", 24, color=DARK)])], active=False),
        d.obj("@_rectMissed", at(250, 190, 400, 50), [], [
            d.obj("@_txtMissedMoney", stretch(), [text("", 24, color=DARK)])], active=False),
        label(d, "txtBaseAmount", at(-250, 60, 400, 60), "", 40, key="baseAmount"),
        label(d, "txtAdAmount", at(250, 60, 400, 60), "", 40, key="adAmount"),
        label(d, "txtAdMultiple", at(250, 0, 300, 40), "", 26, key="adMult"),
        d.obj("@_txtRate", at(-250, -120, 300, 40), [text("", 26, color=DARK)]),
        d.obj("@_btnDiamond", at(-230, -300, 400, 120), [img(BLUE), {"type": "Button"}], [
            d.obj("@_txtDiamondPrice", at(-60, 0, 200, 50), [text("", 32)]),
            d.obj("@_txtDiamondMultiple", at(120, 0, 160, 40), [text("", 26)])]),
        ad,
        button(d, "btnClaim", at(0, -460, 360, 110), "claim", "Claim"),
        button(d, "btnExit", at(0, -580, 260, 80), "exit", "Later"),
        d.obj("FlyStartNormal", at(0, -460, 10, 10), [], key="flyNormal"),
        d.obj("FlyStartMultiple", at(230, -300, 10, 10), [], key="flyMultiple")])
    fields = {"btnExit": C("exit"), "btnClaim": C("claim"), "adBtn": C("adBtn"), "txtAwayTime": C("awayTime"),
              "txtBarTime": C("barTime"), "txtBaseAmount": C("baseAmount"), "txtAdAmount": C("adAmount"),
              "txtAdMultiple": C("adMult"), "sliderAway": C("sliderAway"), "sliderCap": C("sliderCap"),
              "flyStartNormal": T("flyNormal"), "flyStartMultiple": T("flyMultiple")}
    write("OfflineEarningsPage", "7d3f9c42-5e60-4b83-8cbd-3f4e5d6c7d82", page_root(d, "OfflineEarningsPage", fields,
                                                                                  [content]))


# --- PlayerLevelHelpPage --------------------------------------------------------------------------------------

def help_page():
    d = Doc()
    effect = lambda key: {"type": "ParticleSystem", "key": key, "duration": 0.5, "lifetime": 0.5, "loop": False,
                          "playOnAwake": False}
    step1 = d.obj("Step1", at(0, 300, 1000, 400), [{"type": "CanvasGroup", "key": "group1"}], [
        d.obj("@_txtPercent1", at(0, 100, 300, 60), [text("0%", 40, color=DARK)]),
        d.obj("MockCell", at(0, -60, 200, 200), [img([1, 1, 1, 1], False)], [
            d.obj("UpgradeBtn", at(0, -120, 180, 70), [img(GREEN, False)]),
            d.obj("Arrow", at(120, -120, 40, 40), [img([0.9, 0.2, 0.2, 1], False)])]),
        d.obj("Effect1", at(0, 0, 10, 10), [effect("effect1")])])
    step2 = d.obj("Step2", at(0, -100, 1000, 300), [{"type": "CanvasGroup", "key": "group2"}], [
        d.obj("@_txtPercent2", at(0, 80, 300, 60), [text("0%", 40, color=DARK)]),
        d.obj("Bar", at(0, 0, 700, 40), [img([0.8, 0.8, 0.8, 1], False)], [
            d.obj("@_imgFill2", stretch(), [dict(img([0.9, 0.4, 0.5, 1], False),  fillMethod="Horizontal")])]),
        d.obj("@_heart", at(380, 0, 60, 60), [img([1, 0.2, 0.4, 1], False)], active=False),
        d.obj("Effect2", at(0, 0, 10, 10), [effect("effect2")])])
    step3 = d.obj("Step3", at(0, -400, 1000, 200), [{"type": "CanvasGroup", "key": "group3"}], [
        label(d, "Explain", at(0, 0, 900, 80), "Player level", 30)])
    content = d.obj("页面主内容", at(0, 0, 1080, 1500), [img(BG)], [
        d.obj("@_txtStep", at(-420, 650, 80, 80), [text("1", 48, color=DARK)]),
        step1, step2, step3,
        d.obj("ClickHint", at(0, -650, 300, 60), [img([1, 1, 1, 0.6], False)], key="clickHint", active=False),
        button(d, "btnClose", at(480, 650, 90, 90), "btnCloseBtn", "X")])
    fields = {"btnClose": C("btnCloseBtn"), "canvasGroups": [], "effect1": C("effect1"), "effect2": C("effect2"),
              "clickHint": O("clickHint"), "duration": 2.0, "min": 0.0, "max": 1.0, "intervalTime": 1.0}
    root = page_root(d, "PlayerLevelHelpPage", fields, [content])
    page = next(c for c in root["components"] if c["type"] == "PlayerLevelHelpPage")["fields"]
    page["canvasGroups"] = [{"$ref": d.comps["group%d" % i]} for i in (1, 2, 3)]
    write("PlayerLevelHelpPage", "8e4fad53-6f71-4c94-9dce-4f5e6d7e8e93", root)


if __name__ == "__main__":
    build_page()
    queue_page()
    offline_page()
    help_page()
