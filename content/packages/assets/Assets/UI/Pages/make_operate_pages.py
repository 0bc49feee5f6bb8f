#!/usr/bin/env python3
"""Writes DevZoneOperatePage.json and SimLevelSwitchPage.json. Edit the layout here and rerun."""
from make_hud_pages import Doc, O, C, T, img, text, at, stretch, write
from make_zone_panels import service_cells, special_type, star_cell, zone_panels

CELL_COUNT = 8
BG = [0.97, 0.94, 0.88, 1]


def button(d, name, rect, key, label=None, active=True):
    kids = [d.obj("Label", stretch(), [text(label, 28)])] if label else []
    return d.obj(name, rect, [img([0.35, 0.7, 0.4, 1]), {"type": "Button", "key": key}], kids, key=key, active=active)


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
    x, y = -390 + (i % 4) * 260, 100 - (i // 4) * 220
    return d.obj("SimObjectCell%d" % i, at(x, y, 220, 200),
                 [img([1, 1, 1, 1]), {"type": "Button", "key": k + "btn"}, comp], parts, key=k + "root")


def operate_page():
    d = Doc()
    cells = [cell(d, i) for i in range(CELL_COUNT)]
    grid = d.obj("SimObjectGrid", at(0, 420, 1040, 480), [], [
        d.obj("devZoneCellRoot", stretch(), [], [d.obj("Cells", stretch(), [], cells)])])
    stars = [star_cell(d, i) for i in range(5)]
    title = d.obj("TitleUnit", at(0, 780, 1040, 120), [], [
        d.obj("@_rectStarLevel", at(380, 40, 320, 60), [], stars),
        d.obj("ImgTitleIcon", at(-450, 0, 100, 100), [dict(img([1, 1, 1, 1], False), key="titleIcon")]),
        d.obj("TextTitleName", at(-100, 0, 500, 60), [text("", 40, key="titleName", color=(0, 0, 0, 1))]),
        d.obj("TextDevZoneLevel", at(300, 0, 200, 60), [text("Lv.1", 36, key="zoneLevel", color=(0, 0, 0, 1))]),
        d.obj("ImgProgressFill", at(0, -60, 800, 20), [dict(img([0.3, 0.8, 0.3, 1], False), key="progressFill",
                                                            type="Image", fillMethod="Horizontal")]),
        d.obj("TextProgressStr", at(0, -60, 200, 30), [text("0/0", 24, key="progressStr", color=(0, 0, 0, 1))]),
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
    upgrade = d.obj("BtnUpgrade", at(300, -60, 300, 110), [img([0.35, 0.7, 0.4, 1]), {"type": "Button", "key": "btnUpgrade"}],
                    [cost_layer, buff_layer, free_layer], key="btnUpgradeObj")
    frame = d.obj("Btn_Frame", at(300, -60, 300, 110), [img([0.7, 0.7, 0.7, 1])], [
        d.obj("tmpFrameValue", at(0, 0, 200, 50), [text("", 30, key="frameValue")])], key="btnFrame", active=False)
    level_req = d.obj("@_btnPlayerLevelReq", at(300, 40, 300, 60), [img([0.9, 0.6, 0.3, 1]), {"type": "Button"}],
                      active=False)
    selected = d.obj("SelectedTargetInfoUnit", at(0, 0, 1040, 300), [], [
        d.obj("ImgSelectedTargetBgNormal", stretch(), [img([1, 1, 1, 1], False)], key="bgNormal"),
        d.obj("ImgSelectedTargetBgSpecial", stretch(), [img([1, 0.9, 1, 1], False)], key="bgSpecial", active=False),
        d.obj("ImgSelectedTargetIcon", at(-420, 40, 140, 140), [dict(img([1, 1, 1, 1], False), key="selIcon")]),
        d.obj("ImgMaxLevelMark", at(-420, -60, 120, 40), [img([1, 0.6, 0.1, 1], False)], key="maxMark", active=False),
        d.obj("TextSelectedTargetName", at(-100, 100, 500, 50), [text("", 34, key="selName", color=(0, 0, 0, 1))]),
        d.obj("TextSelectedTargetDesc", at(-100, 40, 500, 60), [text("", 24, key="selDesc", color=(0, 0, 0, 1))]),
        d.obj("TextSelectedLevel", at(-100, -20, 200, 40), [text("", 28, key="selLevel", color=(0, 0, 0, 1))]),
        upgrade, frame, level_req,
        d.obj("textRequirement", at(-100, -100, 600, 50),
              [text("", 26, key="reqText", color=(0.8, 0.1, 0.1, 1)), {"type": "Button"}], [
                  d.obj("RequirmentArrow", at(320, 0, 40, 40), [img([0.8, 0.1, 0.1, 1], False)], key="reqArrow",
                        active=False)]),
        d.obj("BtnPowerOut", at(300, -60, 300, 110), [img([0.9, 0.5, 0.1, 1]), {"type": "Button"}], key="powerOut",
              active=False)])
    bottom = d.obj("BottomUnit", at(0, -200, 1040, 600), [], [
        selected, d.obj("@_rectSelectedPropertyUnit2", at(0, -200, 1040, 80), [])])
    tabs = d.obj("TabRoot", at(0, 560, 600, 80), [], [
        d.obj("RoomTab", at(-150, 0, 280, 80), [img([1, 1, 1, 1]), {"type": "Button"}]),
        d.obj("TenantTab", at(150, 0, 280, 80), [img([1, 1, 1, 1]), {"type": "Button"}])], key="tabRoot")
    tenant = d.obj("TenantUnit", at(0, -520, 1040, 160), [], [
        button(d, "SignBtn", at(300, 0, 260, 90), "signBtn", "Sign")], key="tenantUnit")
    marks = [d.obj("Mark%d" % i, at(-160 + i * 80, 40, 60, 20), [img([0.2 + 0.2 * i, 0.8 - 0.15 * i, 0.2, 1], False)],
                   active=(i == 0)) for i in range(5)]
    meter = d.obj("@_rectElectricityUnit", at(0, -420, 1040, 200), [], [
        d.obj("@_txtPower", at(-380, 0, 200, 50), [text("0", 32, key="txtPower", color=(0, 0, 0, 1))]),
        d.obj("@_txtPowerProgress", at(380, 0, 200, 50), [text("0%", 32, key="txtPowerProgress", color=(0, 0, 0, 1))]),
        d.obj("Meter", at(0, 0, 400, 200), [img([0.9, 0.9, 0.9, 1], False)], [
            d.obj("@_rectElectricityMeterScales", stretch(), [], marks, key="meterScales"),
            d.obj("@_imgPowerRedLine", at(120, 60, 8, 60), [img([0.9, 0.1, 0.1, 1], False)], key="redLine", active=False),
            d.obj("@_imgElectricityMeterPointer", at(0, 0, 8, 160), [img([0.1, 0.1, 0.1, 1], False)], key="pointer")]),
    ], key="electricityUnit", active=False)
    zone_props = d.obj("@_rectDevZonePropertyUnit", at(0, -420, 1040, 200), [], [], key="zonePropertyUnit")
    room_tab = d.obj("@_rectRoomTab", at(0, 0, 1080, 1082), [img(BG)], [
        d.obj("MainInfoUnit", stretch(), [], [title, grid, bottom, meter, zone_props]), tenant])
    main = d.obj("DevZoneOperateMainType", stretch(), [], [room_tab], key="mainType")
    special = d.obj("DevZoneOperateSpecialType", stretch(), *special_type(d), key="specialType", active=False)
    switch = d.obj("rectSwitchGroup", at(0, 0, 1080, 120), [], [
        button(d, "btnSwitchLeft", at(-480, 0, 100, 100), "btnLeft", "<"),
        button(d, "btnSwitchRight", at(480, 0, 100, 100), "btnRight", ">")], key="switchGroup", active=False)
    window = d.obj("RectMainWindow", at(0, -380, 1080, 1185), [], [main, special, tabs, switch])
    content = d.obj("页面主内容", stretch(), [], [
        window, button(d, "BtnClose", at(480, 400, 90, 90), "btnClose", "X"), zone_panels(d)])
    bg_close = d.obj("btnBgClose", stretch(), [img([0, 0, 0, 0.01]), {"type": "Button", "key": "btnBgClose"}])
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
            "_imgElectricityMeterPointer": T("pointer"), "_rectElectricityMeterScales": T("meterScales")}
    root = d.obj("DevZoneOperatePage", stretch(),
                 [{"type": "Canvas"}, {"type": "CanvasGroup"}, {"type": "GraphicRaycaster"}, page], [bg_close, content])
    d.resolve(root)
    # The resolver walks dict fields only: the cell list takes its references here.
    fields = next(c for c in root["components"] if c["type"] == "DevZoneOperatePage")["fields"]
    fields["Cells"] = [{"$ref": d.comps["cell%d_cell" % i]} for i in range(CELL_COUNT)]
    fields["PlayerLevelStarCellList"] = [{"$ref": d.comps["star%d" % i]} for i in range(5)]
    service_cells(d, root)
    write("DevZoneOperatePage", "3c6f1e52-8a47-4b1d-9e0a-5d2b7c4f6a11", root)


if __name__ == "__main__":
    operate_page()
