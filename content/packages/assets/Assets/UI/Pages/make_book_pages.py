#!/usr/bin/env python3
"""Writes the tenant handbook pages (the phone handbook, the older album, the watch-reward pop-up), the tenant
profile with its story description page, and the story chat page. Edit the layout here and rerun."""
from palette import BLUE, GOLD, GREEN, GREY
from make_hud_pages import Doc, O, C, img, text, at, stretch, write
from make_listing_pages import label, button, stars, name_item
from make_message_pages import page_root
import phone_frame

PANEL = [0.97, 0.94, 0.88, 1]
PHONE = [0.15, 0.15, 0.2, 1]
RED = [0.9, 0.2, 0.2, 1]
DARK = (0, 0, 0, 1)
UNLOCK_SLOTS = 3
STORY_TABS = 4


def phone(d, k, btn_index=-1):
    return phone_frame.frame(d, k, btn_index)


def phone_root(d, name, page, children):
    page["CloseAnimType"] = "SimpleAnimation"
    return page_root(d, name, page, children, extra=[phone_frame.frame_clips()])


def dot(d, name, rect=None, active=False, key=None):
    return d.obj(name, rect or at(0, 0, 24, 24), [img(RED, False)], key=key, active=active)


def buff_badge(d, x, y, size=70):
    kids = [d.obj("@_imgBuffIconBg%d" % q, stretch(), [img([0.3 + 0.2 * q, 0.4, 0.9 - 0.2 * q, 1], False)], active=False)
            for q in (1, 2, 3)]
    kids.append(d.obj("@_imgBuffIcon", at(0, 0, size - 14, size - 14), [img([1, 1, 1, 1], False)]))
    return d.obj("@_rectBuffRoot", at(x, y, size, size), [], kids, active=False)


def grid(d, k, w, h, spacing=(20, 20), y=-80):
    content = d.obj("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]}, [],
                    key=k + "content")
    return d.obj("Grid", at(0, y, w, h), [
        img([0, 0, 0, 0.01]), {"type": "RectMask2D"},
        {"type": "ScrollRect", "content": {"@rect": k + "content"}, "horizontal": False},
        {"type": "RecyclingGrid", "key": k + "grid", "vertical": True, "spacing": list(spacing), "rowAlignment": "Center"}],
                 [content], key=k + "gridObj")


def dropdown(d, k, x, y):
    return d.obj("DropdownSorting", at(x, y, 260, 70), [
        img([1, 1, 1, 1]), {"type": "Dropdown", "key": k + "drop", "captionText": C(k + "dropLabel")}], [
        d.obj("Label", stretch(), [text("", 26, key=k + "dropLabel", color=DARK)])], key=k + "dropObj")


# --- The phone handbook ---------------------------------------------------------------------------------------

def new_card(d):
    k = "nc_"
    bg = d.obj("@_imgQualityBg", at(0, 20, 200, 240), [img([1, 1, 1, 1], False)], [
        d.obj("@_imgTenantIcon", at(0, 10, 170, 190), [img([1, 1, 1, 1], False), {"type": "ToneEffect", "key": k + "tone"}])])
    plate = d.obj("NamePlate", at(0, -120, 200, 44), [img([0.2, 0.2, 0.25, 0.8], False)], [
        d.obj("@_txtName", stretch(), [text("", 24)]), dot(d, "@_rectRedPoint", at(90, 18, 24, 24))])
    lock = d.obj("@_rectLockRoot", at(0, 20, 200, 240), [img([0, 0, 0, 0.6], False)], [
        label(d, "Label", stretch(), "?", 60, (1, 1, 1, 1))], active=False)
    star_row = d.obj("Stars", at(0, -80, 220, 40), [], [stars(d, k)])
    detail = d.obj("@m_btnShowTenantDetail", stretch(), [img([1, 1, 1, 0.01]), {"type": "Button"}])
    comp = {"type": "TenantHoodBookNewItem", "key": "newCard", "TenantStarUnit": C(k + "stars"), "IconTone": C(k + "tone")}
    return d.obj("TenantHoodBookNewItem", at(0, 0, 220, 300), [comp],
                 [bg, lock, star_row, plate, buff_badge(d, 80, 120, 50), detail], key="newCardObj", active=False)


def new_handbook_page():
    d = Doc()
    k = "hb_"

    def tab(name, caption, x, extra=()):
        return d.obj(name, at(x, 0, 300, 90), [img([1, 1, 1, 1]), {"type": "UITab", "key": name, "group": C(k + "tabs"),
                                                                   "brightObject": [O(name + "On")]}], [
            d.obj("On", stretch(), [img([0.95, 0.78, 0.35, 1], False)], key=name + "On", active=False),
            label(d, "Label", stretch(), caption, 28)] + list(extra), key=name + "Obj")

    tabs = d.obj("Tabs", at(0, 700, 640, 90), [{"type": "UITabGroup", "key": k + "tabs"}], [
        tab("UnlockTab", "Tenants", -160), tab("LockTab", "Special", 160, [dot(d, "@_rectVipRedPoint", at(130, 35, 26, 26))])])
    sort = d.obj("DropdownUnit", at(-200, 590, 400, 80), [], [
        dropdown(d, k, -50, 0),
        button(d, "@_btnSortingDirection", at(140, 0, 70, 70), "v", BLUE, key=k + "dir")])
    task = d.obj("@_rectTaskRoot", at(330, 590, 200, 80), [], [
        button(d, "@_btnTask", stretch(), "Tasks", GREEN, key=k + "task"),
        dot(d, "@_rectRedPoint", at(90, 30, 26, 26))], active=False)
    body = d.obj("MainLayer", at(0, 0, 1000, 1600), [img(PANEL)], [
        label(d, "Title", at(0, 780, 600, 60), "Handbook", 40), tabs, sort, task, grid(d, k, 960, 1280), new_card(d)])
    page = {"type": "TenantHoodBookNewPage", "LayerName": "Normal", "cardTemplate": C("newCard"),
            "SimObjectGrid": C(k + "grid"), "DropdownSorting": C(k + "drop"), "UnlockTab": C("UnlockTab"),
            "LockTab": C("LockTab"), "PhoneUI": C(k + "phone")}
    write("TenantHoodBookNewPage", "7b0d9e14-3c2a-4f5e-8d61-0a9b7c3e5f21",
          phone_root(d, "TenantHoodBookNewPage", page, [d.obj("Frame", stretch(), [img(PHONE)]), body, phone(d, k, 2)]))


# --- The older album --------------------------------------------------------------------------------------------

def old_card(d):
    k = "oc_"
    comp = {"type": "TenantHoodBookItem", "key": "oldCard", "UnlockIcon": C(k + "icon"), "PhotoBgIcon": C(k + "photo"),
            "LockIcon": C(k + "lockIcon"), "LockRoot": O(k + "lock"), "UnlockRoot": O(k + "unlock"),
            "OnClickShowTalentDetail": C(k + "detail"), "TalentJob": C(k + "job"), "TenantStarUnit": C(k + "stars"),
            "TenantNameQualityItem": C(k + "name"), "UnlockBg": O(k + "unlockBg"), "LockBg": O(k + "lockBg"),
            "RedPoint": O(k + "red")}
    return d.obj("TenantHoodBookItem", at(0, 0, 300, 380), [comp], [
        d.obj("UnlockBg", stretch(), [img([1, 1, 1, 1], False)], key=k + "unlockBg"),
        d.obj("LockBg", stretch(), [img(GREY, False)], key=k + "lockBg", active=False),
        d.obj("UnlockRoot", stretch(), [], [
            d.obj("PhotoBgIcon", at(0, 50, 240, 240), [dict(img([1, 1, 1, 1], False), key=k + "photo")], [
                d.obj("UnlockIcon", stretch(), [dict(img([1, 1, 1, 1], False), key=k + "icon")])]),
            d.obj("TalentJob", at(0, -140, 280, 36), [text("", 22, key=k + "job", color=DARK)])], key=k + "unlock"),
        d.obj("LockRoot", stretch(), [], [d.obj("LockIcon", at(0, 50, 120, 120), [dict(img(GREY, False), key=k + "lockIcon")])],
              key=k + "lock", active=False),
        d.obj("Name", at(0, -100, 300, 44), [], [name_item(d, k)]),
        d.obj("Stars", at(0, -60, 220, 40), [], [stars(d, k)]),
        dot(d, "RedPoint", at(130, 170, 26, 26), key=k + "red"),
        d.obj("Detail", stretch(), [img([1, 1, 1, 0.01]), {"type": "Button", "key": k + "detail"}])], key="oldCardObj",
        active=False)


def old_handbook_page():
    d = Doc()
    k = "ob_"
    body = d.obj("MainLayer", stretch(), [img(PANEL)], [
        label(d, "Title", at(0, 770, 600, 60), "Album", 40),
        d.obj("TimeText", at(-380, 770, 200, 50), [text("00:00", 28, key=k + "time", color=DARK)]),
        d.obj("Progress", at(0, 700, 600, 40), [img(GREY, False)], [
            d.obj("Fill", stretch(), [dict(img(GREEN, False), key=k + "fill")]),
            d.obj("TextProgressText", stretch(), [text("0/0", 26, key=k + "progress")])]),
        dropdown(d, k, -300, 620),
        button(d, "BtnSortingDirection", at(-100, 620, 70, 70), "v", BLUE, key=k + "dir"),
        button(d, "BtnTaskClick", at(330, 620, 200, 80), "Tasks", GREEN, key=k + "task",
               children=[dot(d, "RedPoint", at(90, 30, 26, 26), key=k + "red")]),
        button(d, "BtnClose", at(470, 770, 90, 90), "X", GREY, key=k + "close"),
        grid(d, k, 1000, 1180, y=-200), old_card(d)])
    page = {"type": "TenantHoodBookPage", "LayerName": "Normal", "btnClose": C(k + "close.btn"), "cardTemplate": C("oldCard"),
            "SimObjectGrid": C(k + "grid"), "TextProgressText": C(k + "progress"), "ProgressFill": C(k + "fill"),
            "DropdownSorting": C(k + "drop"), "BtnSortingDirection": C(k + "dir.btn"), "BtnTaskClick": C(k + "task.btn"),
            "timeText": C(k + "time"), "RedPoint": O(k + "red")}
    write("TenantHoodBookPage", "2e6f4a81-9b3c-4d07-a5e2-8c1d0f7b6a93", page_root(d, "TenantHoodBookPage", page, [body]))


def reward_page():
    d = Doc()
    body = d.obj("MainLayer", at(0, 0, 700, 600), [img(PANEL)], [
        d.obj("Title", at(0, 150, 600, 200), [], [
            label(d, "Caption", at(0, 60, 500, 60), "Story reward", 36),
            d.obj("@_imgRewardIcon", at(-60, -30, 90, 90), [img([1, 1, 1, 1], False)]),
            label(d, "@_txtRewardNum", at(80, -30, 200, 60), "", 32)]),
        button(d, "@_btnTakeReward", at(0, -180, 320, 100), "Take")])
    shade = d.obj("@_btnCloseBg", stretch(), [img([0, 0, 0, 0.5]), {"type": "Button"}])
    page = {"type": "HoodBookRewardPage", "LayerName": "Popup"}
    write("HoodBookRewardPage", "9a4c2e70-1f5b-4b86-9d3a-6e0c8b2f7d15", page_root(d, "HoodBookRewardPage", page, [shade, body]))


# --- The tenant profile -------------------------------------------------------------------------------------------

def unlock_item(d, k, i):
    c = "%sunlock%d_" % (k, i)
    return d.obj("TenantStoryUnlockItem%d" % i, at(0, 60 - i * 60, 800, 50), [
        {"type": "TenantStoryUnlockItem", "key": c + "item", "ConditionDone": O(c + "done"), "ConditionText": C(c + "text")}], [
        d.obj("ConditionDone", at(-370, 0, 36, 36), [img(GREEN, False)], key=c + "done"),
        d.obj("ConditionText", at(30, 0, 700, 44), [text("", 24, "Left", key=c + "text", color=DARK)])], key=c + "obj",
        active=False)


def detail_page():
    d = Doc()
    k = "dt_"
    buff_kids = []
    for q in (1, 2, 3):
        buff_kids.append(d.obj("@_rectBuffQuality%d" % q, stretch(), [img([0.3 + 0.2 * q, 0.4, 0.9 - 0.2 * q, 0.3], False)],
                               active=False))
        buff_kids.append(d.obj("@_imgBuffIconBg%d" % q, at(-330, 0, 90, 90), [img([0.3 + 0.2 * q, 0.4, 0.9 - 0.2 * q, 1], False)],
                               active=False))
    buff_kids += [d.obj("@_imgBuffIcon", at(-330, 0, 70, 70), [img([1, 1, 1, 1], False)]),
                  label(d, "@_txtBuffDesc", at(40, 0, 560, 90), "", 24, (1, 1, 1, 1)),
                  button(d, "@_btnBuffDetail", at(370, 0, 80, 80), "?", [0.6, 0.4, 0.9, 1])]
    exp = button(d, "@_btnUseTenantExpCard", at(300, -200, 300, 100), "Exp cards", BLUE, children=[
        dot(d, "@_canOneLevelUpTenant", at(140, 40, 26, 26)),
        d.obj("@_canOneLevelUpTenantAnime", at(140, 40, 36, 36), [img([1, 0.8, 0.1, 1], False)], active=False)], active=False)
    portrait = d.obj("Portrait", at(-260, 480, 360, 420), [img([1, 1, 1, 1], False)], [
        d.obj("Icon", at(0, 0, 320, 380), [dict(img([1, 1, 1, 1], False), key=k + "icon"), {"type": "ToneEffect", "key": k + "tone"}])])
    info = d.obj("Info", at(200, 480, 520, 420), [], [
        d.obj("Name", at(0, 170, 500, 50), [], [name_item(d, k)]),
        d.obj("Stars", at(0, 120, 240, 40), [], [stars(d, k)]),
        d.obj("Progress", at(0, 70, 400, 30), [img(GREY, False)], [
            d.obj("Fill", stretch(), [dict(img([0.95, 0.5, 0.6, 1], False), key=k + "fill")]),
            d.obj("TextProgressText", stretch(), [text("", 22, key=k + "progress")])]),
        d.obj("TalentJob", at(0, 20, 500, 40), [text("", 26, key=k + "job", color=DARK)]),
        d.obj("TalentRent", at(0, -30, 500, 40), [text("", 26, key=k + "rent", color=DARK)]),
        d.obj("TotalSignTime", at(0, -80, 500, 40), [text("", 26, key=k + "signTime", color=DARK)]),
        d.obj("TalentDesc", at(0, -150, 500, 100), [text("", 22, key=k + "desc", color=DARK)])])
    story = d.obj("Story", at(-200, -200, 420, 110), [], [
        d.obj("StoryLockRoot", stretch(), [img(GREY, False)], key=k + "storyLock", active=False),
        d.obj("StoryUnLockRoot", stretch(), [], [
            button(d, "StoryBtn", stretch(), "Stories", [0.95, 0.6, 0.3, 1], key=k + "story",
                   children=[dot(d, "StoryRedPoint", at(190, 45, 26, 26), key=k + "storyRed")])], key=k + "storyUnlock")])
    locks = d.obj("LockRoot", at(0, -470, 900, 260), [img([0.9, 0.9, 0.9, 1], False)], [
        label(d, "Caption", at(0, 100, 800, 40), "How to meet this tenant", 26)] +
        [unlock_item(d, k, i) for i in range(UNLOCK_SLOTS)], key=k + "lock", active=False)
    unlocked = d.obj("UnlockRoot", at(0, -470, 900, 260), [], [label(d, "Caption", stretch(), "Living in town", 26)],
                     key=k + "unlock")
    tips = d.obj("TipsRoot", at(0, 0, 700, 400), [img([0.1, 0.1, 0.1, 0.9])], [
        label(d, "Text", at(0, 40, 640, 260), "Levels rise while the tenant lives well.", 26, (1, 1, 1, 1)),
        button(d, "TipsClose", at(0, -150, 200, 70), "OK", key=k + "tipsClose")], key=k + "tips", active=False)
    arrows = d.obj("@_rectBtnArrowRoot", at(0, 480, 1000, 120), [], [
        button(d, "@_btnLeftArrow", at(-470, 0, 60, 120), "<", GREY),
        button(d, "@_btnRightArow", at(470, 0, 60, 120), ">", GREY)])
    body = d.obj("MainLayer", at(0, 0, 1000, 1600), [img(PANEL)], [
        d.obj("@_rectNormalTenantBg", stretch(), [img([0.97, 0.94, 0.88, 1], False)]),
        d.obj("@_rectVipTenantBg", stretch(), [img([1, 0.9, 0.6, 1], False)], active=False),
        portrait, info, arrows,
        d.obj("@_rectBuffRoot", at(0, 110, 900, 130), [img([0.25, 0.2, 0.3, 1], False)], buff_kids, active=False),
        story, exp, button(d, "TipsOpen", at(440, 740, 80, 80), "i", GREY, key=k + "tipsOpen"), locks, unlocked, tips])
    page = {"type": "TenantDetailPage", "LayerName": "Normal", "TenantNameQualityItem": C(k + "name"),
            "TenantStarUnit": C(k + "stars"), "TalentDesc": C(k + "desc"), "TalentRent": C(k + "rent"),
            "TalentJob": C(k + "job"), "TotalSignTime": C(k + "signTime"), "TextProgressText": C(k + "progress"),
            "ProgressFill": C(k + "fill"), "Icon": C(k + "icon"), "IconTone": C(k + "tone"),
            "TalentStoryUnlockItemList": [C("%sunlock%d_item" % (k, i)) for i in range(UNLOCK_SLOTS)],
            "lockRoot": O(k + "lock"), "UnlockRoot": O(k + "unlock"), "StoryLockRoot": O(k + "storyLock"),
            "StoryUnLockRoot": O(k + "storyUnlock"), "TipsRoot": O(k + "tips"), "StoryRedPoint": O(k + "storyRed"),
            "TipsOpen": C(k + "tipsOpen.btn"), "TipsClose": C(k + "tipsClose.btn"), "StoryBtn": C(k + "story.btn"),
            "PhoneUI": C(k + "phone")}
    write("TenantDetailPage", "4d8b1f36-0e7a-4c59-b2d4-7f3a9e1c0b68",
          phone_root(d, "TenantDetailPage", page, [d.obj("Frame", stretch(), [img(PHONE)]), body, phone(d, k)]))


def desc_detail_page():
    d = Doc()
    k = "dd_"
    tabs = [d.obj("Tab%d" % i, at(-300 + i * 200, 0, 180, 80), [img([1, 1, 1, 1]), {"type": "Button"}], [
        d.obj("SelectLayer", stretch(), [img([0.95, 0.78, 0.35, 1], False)], active=False),
        label(d, "Label", stretch(), "Story %d" % (i + 1), 26)]) for i in range(STORY_TABS)]
    reds = [d.obj("RedPoint%d" % i, at(-220 + i * 200, 30, 30, 30), [], [dot(d, "Dot", stretch())], key=k + "red%d" % i)
            for i in range(STORY_TABS)]
    stars_ = [d.obj("Star%d" % i, at(-60 + i * 30, -40, 26, 26), [img([1, 0.85, 0.2, 1], False)], key=k + "star%d" % i,
                    active=False) for i in range(5)]
    reward = button(d, "@_btnRewardBtn", at(0, -600, 360, 120), color=GREEN, children=[
        d.obj("Icon", at(-120, 0, 80, 80), [dict(img([1, 1, 1, 1], False), key=k + "rewardIcon")]),
        label(d, "@_txtRewardTxt", at(40, 0, 200, 60), "", 30, (1, 1, 1, 1)),
        d.obj("LuckDropStarRoot", at(-120, 0, 200, 40), [], stars_, key=k + "luck", active=False),
        dot(d, "@_rectRedPoint", at(170, 50, 26, 26))], active=False)
    body = d.obj("MainLayer", at(0, 0, 1000, 1600), [img(PANEL)], [
        d.obj("Tabs", at(0, 650, 900, 90), [], tabs, key=k + "tabs"),
        d.obj("RedPoints", at(0, 650, 900, 90), [], reds),
        d.obj("UnlockLayer", at(0, 0, 900, 1000), [], [
            label(d, "@_txtTitleText", at(0, 420, 800, 60), "", 34),
            label(d, "@_txtContentText", at(0, 0, 800, 760), "", 26)], key=k + "unlockLayer"),
        d.obj("LockLayer", at(0, 0, 900, 1000), [img([0.85, 0.85, 0.85, 1], False)], [
            d.obj("LockConditionText", at(0, 0, 800, 80), [text("", 30, key=k + "lockText", color=DARK)])],
              key=k + "lockLayer", active=False),
        reward])
    page = {"type": "TenantDescDetailPage", "LayerName": "Normal", "_imgRewardIcon": C(k + "rewardIcon"),
            "PhoneUI": C(k + "phone"), "TabButtonLayer": O(k + "tabs"), "_unlockLayer": O(k + "unlockLayer"),
            "_lockLayer": O(k + "lockLayer"), "_lockConditionText": C(k + "lockText"), "LuckDropStarRoot": O(k + "luck"),
            "LuckDropStarList": [O(k + "star%d" % i) for i in range(5)],
            "RedPointList": [O(k + "red%d" % i) for i in range(STORY_TABS)]}
    write("TenantDescDetailPage", "6c1a3e92-5d4b-4a78-8f0e-2b9d7c4a1e36",
          phone_root(d, "TenantDescDetailPage", page, [d.obj("Frame", stretch(), [img(PHONE)]), body, phone(d, k)]))


# --- The story chat -----------------------------------------------------------------------------------------------

def name_plate(d, x, align, key):
    """A speaker's name on a plate of its own: the building shows through around the chat."""
    return d.obj("NamePlate", at(x, 55, 400, 36), [img(PANEL, False)], [
        d.obj("Name", stretch(), [text("", 22, align, key=key, color=DARK)])])


def chat_line(d):
    k = "cl_"
    comp = {"type": "TenantStoryChatItem", "key": "chatLine", "TenantRoot": O(k + "tenant"), "MyselfRoot": O(k + "me"),
            "TenantIcon": C(k + "tIcon"), "PlayerIcon": C(k + "pIcon"), "TenantName": C(k + "tName"),
            "PlayerName": C(k + "pName"), "TenantContentIdt": C(k + "tLine"), "PlayerContentIdt": C(k + "pLine")}
    return d.obj("TenantStoryChatItem", at(0, 0, 900, 160), [comp], [
        d.obj("TenantRoot", stretch(), [], [
            d.obj("Icon", at(-380, 0, 110, 110), [dict(img([1, 1, 1, 1], False), key=k + "tIcon")]),
            name_plate(d, -120, "Left", k + "tName"),
            d.obj("Bubble", at(40, -15, 700, 100), [img([1, 1, 1, 1], False)], [
                d.obj("Line", stretch(), [text("", 24, "Left", key=k + "tLine", color=DARK)])])], key=k + "tenant"),
        d.obj("MyselfRoot", stretch(), [], [
            d.obj("Icon", at(380, 0, 110, 110), [dict(img([1, 1, 1, 1], False), key=k + "pIcon")]),
            name_plate(d, 120, "Right", k + "pName"),
            d.obj("Bubble", at(-40, -15, 700, 100), [img([0.8, 0.95, 0.8, 1], False)], [
                d.obj("Line", stretch(), [text("", 24, "Left", key=k + "pLine", color=DARK)])])], key=k + "me",
              active=False)], key="chatLineObj", active=False)


def story_page():
    d = Doc()
    content = d.obj("Content", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 1], "sizeDelta": [900, 0],
                                "anchoredPosition": [0, 0]}, [], [
        d.obj("Lines", stretch(), [{"type": "VerticalLayoutGroup", "spacing": 0, "childControlWidth": False,
                                    "childControlHeight": False, "childForceExpandWidth": False,
                                    "childForceExpandHeight": False}], key="lines")], key="content")
    chat = d.obj("Chat", at(0, -500, 900, 800), [{"type": "RectMask2D"}], [content, chat_line(d)])
    page = {"type": "TenantStoryPage", "LayerName": "Normal", "btnBG": C("bg"), "btnSkip": C("skip.btn"),
            "storyContentRoot": O("lines"), "content": O("content"), "cameraFocusArea": O("focus"),
            "chatItemTemplate": C("chatLine")}
    children = [d.obj("BtnBG", stretch(), [img([0, 0, 0, 0.01]), {"type": "Button", "key": "bg"}]),
                d.obj("CameraFocusArea", at(0, 400, 1000, 800), [], key="focus"), chat,
                button(d, "BtnSkip", at(420, 880, 180, 80), "Skip", GREY, key="skip")]
    write("TenantStoryPage", "8e2b5d03-7a1c-4f69-b4e8-1d0c6a9f3b27", page_root(d, "TenantStoryPage", page, children))


if __name__ == "__main__":
    new_handbook_page()
    old_handbook_page()
    reward_page()
    detail_page()
    desc_detail_page()
    story_page()
