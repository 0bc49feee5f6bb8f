#!/usr/bin/env python3
"""Writes the apartment star pages: the star page with its tab, task and reward cell templates, the daily
reward page and the daily reward tip page, and the to-do page with one row per kind. Edit the layout here and
rerun."""
from palette import BLUE, CARD, GOLD, GREEN, GREY, PANEL, PANEL_DARK, RED, SHADE
from make_hud_pages import Doc, O, T, C, img, text, at, stretch, write
from make_management_pages import label, button, page_root

DARK = (0, 0, 0, 1)
LIGHT = (1, 1, 1, 1)
TAB = [0.96, 0.94, 0.9, 1]
WHITE = [1, 1, 1, 1]


def row(spacing=12, vertical=False, align="MiddleCenter"):
    return {"type": "VerticalLayoutGroup" if vertical else "HorizontalLayoutGroup", "spacing": spacing,
            "childAlignment": align, "childControlWidth": False, "childControlHeight": False,
            "childForceExpandWidth": False, "childForceExpandHeight": False}


def reward_family(d, k, size=110, lucky=True):
    """The widgets every member of the reward family draws into, keyed k + name."""
    stars = [d.obj("Star%d" % i, at(-48 + 24 * i, 0, 20, 20), [img(GOLD, False)], active=False) for i in range(5)]
    kids = [
        d.obj("Mask", at(0, 20, size, size), [{"type": "RectMask2D"}], [
            d.obj("_imgAircraftIcon", stretch(), [dict(img(WHITE, False), key=k + "aircraftI")], [
                d.obj("_imgAircraftType", at(size / 2 - 18, -size / 2 + 18, 32, 32),
                      [dict(img(GOLD, False), key=k + "aircraftTypeI")])], active=False)]),
        d.obj("_imgIcon", at(0, 20, size, size), [dict(img(WHITE, False), key=k + "iconI")], [
            d.obj("_textDynMin", at(0, -size / 2 - 4, 200, 28), [text("", 20, key=k + "dynT", color=DARK)])],
              active=False),
        d.obj("_imgTenantExp", at(0, 20, size, size), [dict(img(WHITE, False), key=k + "expI")], active=False),
    ]
    if lucky:
        kids.append(d.obj("_imgLuckyDrop", at(0, 20, size, size), [dict(img(WHITE, False), key=k + "luckyI")], [
            d.obj("Stars", at(0, -size / 2 + 10, 140, 24), [], stars)], active=False))
    kids.append(d.obj("_rectpet_IconRoot", at(0, 20, size, size), [], [
        d.obj("special_bg", stretch(), [dict(img([0.9, 0.85, 0.75, 1], False), key=k + "bgI")]),
        d.obj("PetIcon", stretch(), [dict(img(WHITE, False), key=k + "petI")]),
        d.obj("Mask", stretch(), [{"type": "RectMask2D"}], [
            d.obj("PetIconMask", stretch(), [dict(img(WHITE, False), key=k + "petMaskI")])]),
        d.obj("NameBg", at(0, -size / 2 + 14, size + 20, 28), [img(PANEL_DARK, False)]),
        d.obj("pet_name", at(0, -size / 2 + 14, size + 20, 28), [text("", 18, key=k + "petNameT")],
              key=k + "petName")],
                      key=k + "pet", active=False))
    kids.append(d.obj("_textRewardValue", at(0, -size / 2 - 30, 200, 36), [text("", 26, key=k + "valueT", color=DARK)]))
    return kids


def family_fields(k, lucky=True):
    f = {"_imgIcon": C(k + "iconI"), "_imgAircraftIcon": C(k + "aircraftI"), "_imgAircraftType": C(k + "aircraftTypeI"),
         "_imgTenantExp": C(k + "expI"), "_textRewardValue": C(k + "valueT"), "_textDynMin": C(k + "dynT")}
    if lucky:
        f["_imgLuckyDrop"] = C(k + "luckyI")
    return f


def reward_cell(d):
    k = "rc"
    comp = dict(family_fields(k), type="ApartmentStarRewardCell", key=k)
    return d.obj("ApartmentStarRewardCell", at(0, 0, 170, 190), [img(CARD, False), comp], reward_family(d, k, 100),
                 key="rewardCell", active=False)


def task_cell(d):
    k = "tc"
    reward = dict(family_fields(k, lucky=False), type="ApartmentStarTaskRewardCell", key=k + "reward",
                  _rectpet_IconRoot=O(k + "pet"), PetIcon=C(k + "petI"), pet_name=C(k + "petNameT"))
    comp = {"type": "ApartmentStarTaskCell", "_taskRewardCell": C(k + "reward"), "_textTaskDes": C(k + "descT"),
            "_imageTaskProgress": C(k + "barI"), "_textProgress": C(k + "progT"), "_objInProgress": O(k + "busy"),
            "_btnGoto": C(k + "go"), "_btnClaim": C(k + "claim"), "_btnClaimed": C(k + "claimed")}
    return d.obj("ApartmentStarTaskCell", at(0, 0, 900, 180), [img(CARD, False), comp], [
        d.obj("Reward", at(-370, 10, 130, 150), [reward], reward_family(d, k, 80, lucky=False)),
        d.obj("_textTaskDes", at(-20, 40, 500, 60), [text("", 26, "Left", key=k + "descT", color=DARK)]),
        d.obj("ProgressBar", at(-80, -30, 380, 30), [img([0.8, 0.8, 0.8, 1], False)], [
            d.obj("Fill", stretch(), [dict(img(GREEN, False), fillMethod="Horizontal", fillAmount=0, key=k + "barI")])]),
        d.obj("_textProgress", at(180, -30, 130, 36), [text("", 24, key=k + "progT", color=DARK)]),
        d.obj("Action", at(350, 0, 180, 90), [], [
            button(d, "_btnGoto", stretch(), "Go", BLUE, ckey=k + "go", active=False),
            button(d, "_btnClaim", stretch(), "Claim", GREEN, ckey=k + "claim", active=False),
            d.obj("_btnClaimed", stretch(), [img(GOLD, False), {"type": "Button", "key": k + "claimed",
                                                                 "interactable": False}], [
                d.obj("Label", stretch(), [text("Claimed", 24, color=DARK)])], active=False),
            d.obj("_objInProgress", stretch(), [img(GREY, False)], [
                d.obj("Label", stretch(), [text("In progress", 22)])], key=k + "busy", active=False)])],
                 key="taskCell", active=False)


def tab_cell(d):
    k = "tab"
    comp = {"type": "ApartmentTabCell", "_objSelected": O(k + "sel"), "_textApartmentName": C(k + "nameT"),
            "_objRedpoint": O(k + "dot"), "_btnApartment": C(k + "btn")}
    return d.obj("ApartmentTabCell", at(0, 0, 220, 80), [img(TAB), {"type": "Button", "key": k + "btn"}, comp], [
        d.obj("_objSelected", stretch(), [img(GOLD, False)], key=k + "sel", active=False),
        d.obj("_textApartmentName", stretch(), [text("", 26, key=k + "nameT", color=DARK)]),
        d.obj("_objRedpoint", at(96, 28, 26, 26), [img(RED, False)], key=k + "dot", active=False)],
                 key="tabCell", active=False)


def star_level_page():
    d = Doc()
    stars = [d.obj("Star%d" % i, at(0, 0, 56, 56), [img(GOLD, False)], active=False) for i in range(5)]
    level = d.obj("LevelInfoLayer", at(0, 400, 900, 300), [], [
        d.obj("btnDailyReward", at(-330, 20, 170, 170), [img(WHITE), {"type": "Button"}], [
            d.obj("_rectDailyRewardRedPoint", at(72, 72, 30, 30), [img(RED, False)], active=False),
            d.obj("Caption", at(0, -105, 200, 36), [img(PANEL_DARK, False)], [label(d, "Label", stretch(), "Daily reward",
                                                                                   22, LIGHT)])]),
        d.obj("_rectStarFull", at(100, 90, 400, 60), [row(8)], stars),
        d.obj("_rectStarDes", at(100, -10, 560, 90), [img(CARD, False)], [
            d.obj("textStarLevelInfo", stretch(), [text("", 30, color=DARK)])]),
        d.obj("_rectStarMaxLevelLayer", at(100, -100, 560, 60), [img(GOLD, False)], [
            label(d, "Label", stretch(), "The top star is reached", 26)], active=False)])
    rewards = d.obj("UpgradeStarRewardLayer", at(0, 100, 900, 280), [img(CARD, False)], [
        label(d, "Title", at(0, 110, 600, 44), "Rewards of the next star", 28),
        d.obj("_rectUpgradeRewardRoot", at(0, -20, 860, 200), [row(20)])])
    tasks = d.obj("TaskLayer", at(0, -410, 900, 740), [], [
        d.obj("_rectTaskInProgressLayer", stretch(), [], [
            d.obj("_rectTaskRoot", at(0, 60, 900, 600), [row(16, True, "UpperCenter")])]),
        d.obj("_rectTaskMaxLevelLayer", at(0, 100, 860, 120), [img(GOLD, False)], [
            label(d, "Label", stretch(), "Every star is earned", 30)], active=False),
        d.obj("_rectUpgradeStarLayer", at(0, -310, 860, 120), [], [
            button(d, "btnUpgradeStar", at(0, 0, 420, 110), "Raise the star", GREEN, size=32)], active=False)])
    # Clear of the top bar, which stays over pop-ups.
    main = d.obj("MainLayer", at(0, -120, 980, 1580), [img(PANEL)], [
        label(d, "Title", at(0, 740, 700, 60), "Apartment star", 38),
        button(d, "btnClose", at(440, 740, 80, 80), "X", GREY),
        d.obj("_rectApartmentRoot", at(0, 650, 940, 90), [row(12)]),
        level, rewards, tasks,
        d.obj("Templates", stretch(), [], [reward_cell(d), task_cell(d), tab_cell(d)])])
    bg = d.obj("_btnBG", stretch(), [img(SHADE), {"type": "Button", "key": "bg"}])
    page = {"type": "ApartmentStarLevelPage", "LayerName": "Popup", "_btnBG": C("bg"),
            "rewardCellTemplate": O("rewardCell"), "taskCellTemplate": O("taskCell"), "tabCellTemplate": O("tabCell")}
    write("ApartmentStarLevelPage", "7b1e4c22-9d35-4a80-b6f1-2e8c0d9a5b01",
          page_root(d, "ApartmentStarLevelPage", page, [bg, main]))


def daily_reward_page():
    d = Doc()
    k = "daily"
    reward = d.obj("Reward", at(0, 60, 220, 260), [img(CARD, False)], reward_family(d, k, 140) + [
        d.obj("btnItemDetail", stretch(), [img([1, 1, 1, 0.01]), {"type": "Button", "key": k + "detail"}])])
    main = d.obj("MainLayer", at(0, 0, 860, 800), [img(PANEL)], [
        label(d, "Title", at(0, 330, 600, 60), "Daily reward", 36),
        button(d, "_btnClose", at(380, 335, 80, 80), "X", GREY, ckey="close"),
        button(d, "_btnTip", at(-380, 335, 80, 80), "i", BLUE, ckey="tip"),
        reward,
        d.obj("NextTime", at(0, -150, 600, 50), [], [
            label(d, "Label", at(-150, 0, 300, 44), "Next reward in", 24, align="Right"),
            d.obj("_textNextTime", at(165, 0, 300, 44), [text("", 26, "Left", key="nextT", color=DARK)])]),
        button(d, "_btnClaim", at(0, -280, 360, 110), "Claim", GREEN, ckey="claim", size=32),
        d.obj("_objClaimed", at(0, -280, 360, 110), [img(GOLD, False)], [
            label(d, "Label", stretch(), "Claimed today", 28)], key="claimed", active=False)])
    page = dict(family_fields(k), type="ApartmentStarDailyRewardPage", LayerName="Popup", _btnClose=C("close"),
                _btnClaim=C("claim"), _objClaimed=O("claimed"), _btnTip=C("tip"), _textNextTime=C("nextT"),
                btnItemDetail=C(k + "detail"), _rectpet_IconRoot=O(k + "pet"), PetIcon=C(k + "petI"),
                pet_name=C(k + "petNameT"))
    shade = d.obj("Shade", stretch(), [img(SHADE)])
    write("ApartmentStarDailyRewardPage", "7b1e4c22-9d35-4a80-b6f1-2e8c0d9a5b02",
          page_root(d, "ApartmentStarDailyRewardPage", page, [shade, main]))


def daily_tip_page():
    d = Doc()
    stars = [d.obj("Star%d" % i, at(0, 0, 40, 40), [img(WHITE, False)], active=False) for i in range(5)]
    cell = d.obj("StarLevelRewardInfoCell", at(0, 0, 760, 100), [
        {"type": "StarLevelRewardInfoCell", "_transStarRoot": T("tipStars"), "_textDailyReward": C("tipT"),
         "_objLine": O("tipLine")}], [
        d.obj("Stars", at(-230, 0, 260, 50), [row(6)], stars, key="tipStars"),
        d.obj("_textDailyReward", at(150, 0, 420, 50), [text("", 26, "Left", key="tipT", color=DARK)]),
        d.obj("_objLine", at(0, -48, 740, 4), [img(GREY, False)], key="tipLine")], key="tipCell", active=False)
    main = d.obj("MainLayer", at(0, 0, 860, 900), [img(PANEL)], [
        label(d, "Title", at(0, 380, 600, 60), "Daily rewards by star", 34),
        button(d, "_btnClose", at(380, 385, 80, 80), "X", GREY, ckey="close"),
        d.obj("_transRewardInfoRoot", at(0, 0, 780, 640), [row(8, True, "UpperCenter")], key="tipRoot"),
        d.obj("Templates", stretch(), [], [cell])])
    page = {"type": "ApartmentStarDailyRewardTipPage", "LayerName": "Popup", "_btnClose": C("close"),
            "_transRewardInfoRoot": T("tipRoot"), "cellTemplate": O("tipCell")}
    shade = d.obj("Shade", stretch(), [img(SHADE)])
    write("ApartmentStarDailyRewardTipPage", "7b1e4c22-9d35-4a80-b6f1-2e8c0d9a5b03",
          page_root(d, "ApartmentStarDailyRewardTipPage", page, [shade, main]))


# The to-do rows, one per kind, in the kinds' order.
TODO_KINDS = ["ElectricError", "TenantLevelUp", "LeaseExpired", "NoTenant", "RoomUnlock", "TrashClean",
              "RoomGradeNotEnough", "ClericalUnGain", "PetProtest", "PetSick", "DevZoneCanBuild", "RoomReqProtest"]


def to_do_list_page():
    d = Doc()
    rows = []
    for i, kind in enumerate(TODO_KINDS):
        k = "todo%d" % i
        rows.append(d.obj("ToDoListItem_" + kind, at(0, 0, 860, 96), [
            img(CARD, False), {"type": "ToDoListItem", "_toDoEventType": i, "_jumpBtn": C(k + "jump"),
                               "_descText": C(k + "descT")}], [
            d.obj("_descText", at(-110, 0, 600, 84), [text("", 24, "Left", key=k + "descT", color=DARK)]),
            button(d, "_jumpBtn", at(340, 0, 150, 76), "Go", BLUE, ckey=k + "jump")]))
    main = d.obj("MainLayer", at(0, -40, 940, 1400), [img(PANEL)], [
        label(d, "Title", at(0, 640, 600, 60), "To do", 38),
        button(d, "_btnClose", at(420, 645, 80, 80), "X", GREY, ckey="close"),
        d.obj("_noneDesc", at(0, 400, 800, 80), [], [label(d, "Label", stretch(), "Nothing to do right now", 30)],
              key="none", active=False),
        d.obj("_itemLayer", at(0, -40, 880, 1240), [row(8, True, "UpperCenter")], rows, key="items")])
    page = {"type": "ToDoListPage", "LayerName": "Popup", "_btnClose": C("close"), "_noneDesc": O("none"),
            "_itemLayer": T("items")}
    shade = d.obj("Shade", stretch(), [img(SHADE)])
    write("ToDoListPage", "7b1e4c22-9d35-4a80-b6f1-2e8c0d9a5b04", page_root(d, "ToDoListPage", page, [shade, main]))


if __name__ == "__main__":
    star_level_page()
    daily_reward_page()
    daily_tip_page()
    to_do_list_page()
