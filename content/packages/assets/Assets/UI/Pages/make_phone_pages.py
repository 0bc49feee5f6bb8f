#!/usr/bin/env python3
"""Writes the phone's home screen, the chat list and the conversation page, and the two clips the
conversation's cells play. Edit the layout here and rerun."""
import json
import os

from palette import BLUE, GOLD, GREEN
from make_hud_pages import Doc, C, O, T, img, text, at, stretch, write
from make_help_pages import loc, page_root
import phone_frame

HERE = os.path.dirname(os.path.abspath(__file__))
CLIPS = os.path.join(HERE, "..", "Clips")
SHOW_CLIP = {"$asset": {"guid": "9c41e7a2-5b3d-4e18-a6f0-2d8b7c1e5a01", "local": 0}}
POINT_CLIP = {"$asset": {"guid": "9c41e7a2-5b3d-4e18-a6f0-2d8b7c1e5a02", "local": 0}}

DARK = [0.12, 0.14, 0.2, 1]
PANEL = [0.2, 0.24, 0.32, 1]
NPC_BUBBLE = [0.93, 0.94, 0.96, 1]
PLAYER_BUBBLE = [0.36, 0.78, 0.46, 1]
INK = (0.1, 0.1, 0.12, 1)
RED = [0.9, 0.15, 0.15, 1]
GREY = [0.5, 0.5, 0.55, 1]


def red_dot(d, name, key, x=110, y=80):
    return d.obj(name, at(x, y, 36, 36), [img(RED, False)], key=key, active=False)


def button(d, name, rect, color, kids=(), key=None, active=True):
    key = key or name
    return d.obj(name, rect, [dict(img(color), key=key + ".img"), {"type": "Button", "key": key + ".btn"}],
                 list(kids), key=key, active=active)


def clip(name, guid, length, curves):
    with open(os.path.join(CLIPS, name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"format": "engine.clip/1", "guid": guid, "name": name, "length": length, "frameRate": 60,
                   "wrap": "Once", "curves": curves, "events": []}, f, ensure_ascii=False, indent=2)
        f.write("\n")


def scale_curve(path, axis, keys):
    return {"path": path, "component": "Transform", "property": "localScale." + axis,
            "keys": [[t, v, 0, 0] for t, v in keys]}


def clips():
    # A new bubble pops in; the typing dots bounce while the line is being "typed".
    pop = [(0, 0.85), (0.15, 1.04), (0.2, 1)]
    clip("Phone_Show", SHOW_CLIP["$asset"]["guid"], 0.2, [scale_curve("", "x", pop), scale_curve("", "y", pop)])
    bounce = [(0, 1), (0.2, 1.25), (0.4, 1), (0.6, 1.25), (0.83, 1)]
    clip("Phone_ShowPoint", POINT_CLIP["$asset"]["guid"], 0.83, [scale_curve("_subCanvasGroup", "y", bounce)])


# --- The home screen -----------------------------------------------------------------------------------------

def entry(d, name, label_idt, dot=None, dot_key=None, w=280, h=220, color=BLUE):
    kids = [loc(d, "Label", at(0, -60, w - 20, 60), label_idt, 30)]
    if dot:
        kids.append(red_dot(d, dot, dot_key, w // 2 - 30, h // 2 - 30))
    return button(d, name, at(0, 0, w, h), color, kids)


def row(d, name, y, kids):
    return d.obj(name, at(0, y, 960, 230), [
        {"type": "HorizontalLayoutGroup", "spacing": 40, "childAlignment": "MiddleCenter", "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}], kids)


def phone_home_page():
    d = Doc()
    top = d.obj("TopInfo", at(0, 610, 1000, 200), [img(DARK)], [
        d.obj("@m_txtTimeCount", at(-60, 0, 500, 140), [text("08:00", 96, key="home.clock")]),
        button(d, "@m_btnClose", at(430, 40, 90, 90), GREY, [d.obj("Label", stretch(), [text("X", 36)])],
               key="home.close"),
    ])
    bottom = d.obj("Bottom", at(0, -90, 1000, 1160), [img(PANEL)], [
        entry(d, "@mIncomeEntry", "Phone_App_Income", w=900, h=180, color=GREEN),
        row(d, "Group1", 230, [entry(d, "@mPhoneChatEntry", "Phone_App_Chat", "@mPhoneChat_Redpoint", "chatDot")]),
        row(d, "Group2", -10, [entry(d, "@mTenantHoodbookEntry", "Phone_App_Tenant", "@mTenant_Redpoint"),
                               entry(d, "@mToDoListEntry", "Phone_App_Help", "@mToDoList_Redpoint")]),
        row(d, "Group3", -250, [entry(d, "@mRankEntry", "Phone_App_Rank", "@mRankEntryRedpoint")]),
        row(d, "Group4", -490, [entry(d, "@mCardCollectionEntry", "Phone_App_Card", "@mCardCollection_Redpoint")]),
    ])
    # The income entry is the row above the groups; it stands by itself.
    bottom["children"][0]["rect"]["anchoredPosition"] = [0, 440]
    body = d.obj("MainLayer", at(0, 0, 1000, 1440), [], [top, bottom])
    buttons = ["@mIncomeEntry", "@mPhoneChatEntry", "@mTenantHoodbookEntry", "@mToDoListEntry", "@mRankEntry",
               "@mCardCollectionEntry"]
    page = {"type": "IPonePage", "LayerName": "Normal", "PhoneUI": C("home.phone"),
            "PhoneMainButtons": [T(b) for b in buttons], "PhoneChatEntryRedPoint": O("chatDot"),
            "_verticalGroups": [T(f"Group{i}") for i in range(1, 5)], "CloseAnimType": "SimpleAnimation"}
    # The frame's white background lies under the home screen.
    write("IPonePage", "9c41e7a2-5b3d-4e18-a6f0-2d8b7c1e5a10",
          page_root(d, "IPonePage", page, [phone_frame.frame(d, "home."), body], extra=[phone_frame.frame_clips()]))


# --- The chat list -------------------------------------------------------------------------------------------

def npc_cell(d):
    return d.obj("PhoneChatNpcCell", at(0, 0, 900, 180), [img(PANEL, False), {"type": "PhoneChatNpcCell"}], [
        button(d, "_mainButton", stretch(), [0.26, 0.3, 0.4, 1], key="cell.main"),
        d.obj("_npcImage", at(-360, 0, 130, 130), [img([1, 1, 1, 1], False)]),
        d.obj("_npcName", at(20, 40, 600, 60), [text("", 36, "Left")]),
        d.obj("_dialogueText", at(20, -35, 600, 60), [text("", 28, "Left", color=(0.85, 0.87, 0.9, 1))]),
        red_dot(d, "_redPoint", "cell.dot", 400, 50),
        loc(d, "_readText", at(380, -40, 120, 50), "Phone_Chat_Read", 24),
    ], key="npcCell")


def phone_chat_page():
    d = Doc()
    content = d.obj("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 0], "pivot": [0.5, 1]},
                    [], key="chatContent")
    scroller = d.obj("_scroller", at(0, -30, 900, 1300), [
        img([0, 0, 0, 0.01]), {"type": "RectMask2D"},
        {"type": "ScrollRect", "content": T("chatContent"), "horizontal": False, "vertical": True},
        {"type": "RecyclingScroller", "vertical": True, "spacing": 16},
    ], [content, d.obj("Templates", at(0, 0, 900, 180), [], [npc_cell(d)], key="npcTemplates", active=False)],
        key="chatScroller")
    body = d.obj("MainLayer", at(0, 0, 1000, 1440), [img(DARK)], [
        loc(d, "Title", at(0, 660, 700, 80), "Phone_Chat_Title", 44), scroller])
    page = {"type": "PhoneChatPage", "LayerName": "Normal", "PhoneUI": C("chat.phone"), "CloseAnimType": "SimpleAnimation"}
    write("PhoneChatPage", "9c41e7a2-5b3d-4e18-a6f0-2d8b7c1e5a11",
          page_root(d, "PhoneChatPage", page, [phone_frame.backdrop(d, DARK), body, phone_frame.frame(d, "chat.", 1)],
                    extra=[phone_frame.frame_clips()]))


# --- The conversation ----------------------------------------------------------------------------------------

def cell_root(d, name, h, kids, key, show=True):
    comps = [{"type": "PhoneChatDetailCell"}]
    if show:
        comps.append({"type": "SimpleAnimation", "Clips": [{"PlayName": "Show", "Clip": SHOW_CLIP},
                                                           {"PlayName": "ShowPoint", "Clip": POINT_CLIP}]})
    return d.obj(name, at(0, 0, 940, h), comps, kids, key=key)


def head(d, x):
    return d.obj("_npcImage", at(x, 0, 100, 100), [img([1, 1, 1, 1], False)])


def bubble(d, x, w, h, color, kids, name="_content"):
    return d.obj(name, at(x, 0, w, h), [img(color, False), {"type": "CanvasGroup"}], kids)


def reward_card(d, k, system=False, kids=()):
    """A reward: its title in a normal and a grey form, the reward's icon and amount, the claim button."""
    return [
        d.obj("_rewardTitleText", at(0, 70, 560, 50), [text("", 30, color=INK)], key=k + "title"),
        d.obj("_rewardTitleGreyText", at(0, 70, 560, 50), [text("", 30, color=(0.35, 0.35, 0.38, 1))],
              key=k + "grey", active=False),
        d.obj("_image1", at(-120, -10, 90, 90), [img([1, 1, 1, 1], False)], key=k + "icon"),
        d.obj("_text2", at(60, -10, 260, 70), [text("", 36, "Left", color=INK)], key=k + "amount"),
    ] + list(kids)


def detail_cells(d):
    cells = []
    # An NPC line: the head on the left, the bubble with its typing dots.
    cells.append(cell_root(d, "_textCell", 170, [
        head(d, -400),
        bubble(d, -60, 560, 140, NPC_BUBBLE, [d.obj("_text1", at(0, 0, 520, 120), [text("", 30, "Left", color=INK)])]),
        d.obj("_subCanvasGroup", at(-280, 0, 120, 60), [{"type": "CanvasGroup"}, img([0.8, 0.82, 0.86, 1], False)],
              [d.obj("Dots", stretch(), [text("...", 40, color=INK)])]),
    ], "textCell"))
    cells.append(cell_root(d, "_emojiCell", 200, [
        head(d, -400), bubble(d, -240, 180, 180, NPC_BUBBLE, [d.obj("_image1", at(0, 0, 160, 160), [img([1, 1, 1, 1], False)])])],
        "emojiCell"))
    cells.append(cell_root(d, "_imageCell", 340, [
        head(d, -400), bubble(d, -140, 380, 320, NPC_BUBBLE, [
            d.obj("_image1", at(0, 0, 360, 300), [img([1, 1, 1, 1], False)]),
            button(d, "_mainBtn", stretch(), [1, 1, 1, 0.01], key="imageCell.main")])], "imageCell"))
    cells.append(cell_root(d, "_systemTextCell", 90, [
        bubble(d, 0, 700, 70, [0.3, 0.33, 0.4, 1], [d.obj("_text1", at(0, 0, 680, 60), [text("", 26)])])],
        "systemCell"))
    cells.append(cell_root(d, "_playerTextCell", 170, [
        head(d, 400),
        bubble(d, 60, 560, 140, PLAYER_BUBBLE, [d.obj("_text1", at(0, 0, 520, 120), [text("", 30, "Right", color=INK)])])],
        "playerTextCell"))
    cells.append(cell_root(d, "_playerEmojiCell", 200, [
        head(d, 400), bubble(d, 240, 180, 180, PLAYER_BUBBLE, [d.obj("_image1", at(0, 0, 160, 160), [img([1, 1, 1, 1], False)])])],
        "playerEmojiCell"))
    cells.append(cell_root(d, "_rewardCell", 300, [
        head(d, -400),
        d.obj("Card", at(-40, 0, 640, 280), [img([0.98, 0.93, 0.78, 1], False), {"type": "ToneEffect", "key": "reward.tone"}],
              reward_card(d, "reward.", kids=[
                  button(d, "_mainBtn", at(0, -95, 300, 70), GOLD, [loc(d, "Label", stretch(), "Phone_Chat_Claim", 28)],
                         key="rewardCell.main")])),
    ], "rewardCell"))
    task_kids = [
        d.obj("_imgSystemTaskBG", stretch(), [img([0.85, 0.9, 0.98, 1], False)], active=False),
        d.obj("_taskLayer", stretch(), [], [
            d.obj("_text1", at(0, 60, 600, 100), [text("", 28, color=INK)], key="task.text"),
            d.obj("_taskTextGroup", at(0, 60, 600, 100), [], [
                d.obj("_taskTextGroupText1", at(-100, 0, 380, 80), [text("", 28, "Right", color=INK)]),
                d.obj("_taskTextGroupText2", at(190, 0, 200, 80), [text("", 28, "Left", color=INK)])],
                  active=False),
            d.obj("TaskReward", at(0, -30, 400, 80), [], [
                d.obj("_image2", at(-100, 0, 70, 70), [img([1, 1, 1, 1], False)]),
                d.obj("_text3", at(60, 0, 240, 70), [text("", 30, "Left", color=INK)])]),
            button(d, "_mainBtn", at(0, -105, 260, 64), BLUE, [loc(d, "Label", stretch(), "Phone_Chat_Go", 28)],
                   key="taskCell.main"),
        ]),
        d.obj("_rewardLayer", stretch(), [], [
            d.obj("_imgSystemRewardBG", stretch(), [img([0.85, 0.9, 0.98, 1], False), {"type": "ToneEffect"}],
                  active=False)] + reward_card(d, "task.", kids=[
            button(d, "_mainBtn2", at(0, -105, 300, 64), GOLD, [loc(d, "Label", stretch(), "Phone_Chat_Claim", 28)],
                   key="taskCell.claim")]), active=False),
    ]
    cells.append(cell_root(d, "_taskCell", 320, [
        d.obj("_objNPCHead", at(-400, 0, 100, 100), [], [head(d, 0)]),
        d.obj("Card", at(-40, 0, 660, 300), [img([0.98, 0.93, 0.78, 1], False), {"type": "ToneEffect", "key": "task.tone"}],
              task_kids),
    ], "taskCell"))
    return cells


def option_button(d, n, x):
    return button(d, f"_option{n}Btn", at(x, 120, 380, 380), [0.28, 0.32, 0.42, 1], [
        d.obj(f"_option{n}SelectImage", stretch(), [img(GOLD, False)], active=False),
        d.obj(f"_option{n}Image", at(0, 40, 240, 240), [img([1, 1, 1, 1], False)]),
        d.obj(f"_option{n}Text", at(0, -140, 360, 60), [text("", 30)]),
        d.obj(f"_option{n}Arrow", at(0, 215, 60, 40), [img(GOLD, False)], active=False),
    ])


def phone_chat_detail_page():
    d = Doc()
    marker = d.obj("ScrollerBottom", at(0, 0, 940, 10), [{"type": "LayoutElement"}], key="bottomMarker")
    content = d.obj("_contentRect", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                     "sizeDelta": [940, 0]},
                    [{"type": "VerticalLayoutGroup", "spacing": 10, "childAlignment": "UpperCenter",
                      "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
                      "childForceExpandHeight": False}], [marker], key="detailContent")
    scroll = d.obj("_scrollRect", at(0, 52, 940, 1315), [
        img([0.16, 0.18, 0.24, 1]), {"type": "RectMask2D"},
        {"type": "ScrollRect", "content": T("detailContent"), "horizontal": False, "vertical": True}],
        [content, d.obj("_contentCover", stretch(), [img([0, 0, 0, 0.01])], active=False)], key="detailScroll")
    line = d.obj("_dialogueLine", at(0, 0, 940, 40), [], [
        d.obj("Line", at(0, 0, 700, 4), [img([0.6, 0.62, 0.68, 1], False)])], key="lineTemplate")
    templates = d.obj("Templates", at(0, 0, 940, 300), [], detail_cells(d) + [line], active=False)
    bar = d.obj("BottomBar", at(0, -667, 1000, 110), [img(DARK)], [
        d.obj("_playerTextLayer", stretch(), [], [
            d.obj("Field", at(-130, 0, 600, 90), [img([0.95, 0.95, 0.97, 1], False)], [
                d.obj("_bottomText", at(0, 0, 560, 80), [text("", 28, "Left", color=INK)]),
                d.obj("_bottomImage", at(-230, 0, 80, 80), [img([1, 1, 1, 1], False)], active=False)]),
            button(d, "_playerTextBtn", at(260, 0, 140, 90), GREEN, [
                d.obj("_playerTextBtnArrow", at(0, 0, 60, 60), [text(">", 44)], active=False),
                loc(d, "Label", at(0, -38, 140, 30), "Phone_Chat_Send", 22)]),
            d.obj("_playerTextGreyBtn", at(260, 0, 140, 90), [img(GREY, False)], active=False),
            button(d, "_skipBtn", at(420, 0, 140, 90), BLUE, [loc(d, "Label", stretch(), "Phone_Chat_Skip", 28)]),
        ]),
        d.obj("_playerOptionLayer", stretch(), [], [
            button(d, "_playerOptionBtn", at(0, 0, 700, 90), GOLD, [loc(d, "Label", stretch(), "Phone_Chat_Options", 30)])],
              active=False),
    ])
    options = d.obj("_optionLayer", stretch(), [{"type": "CanvasGroup", "key": "optionGroup"}, img([0, 0, 0, 0.75])], [
        option_button(d, 1, -210), option_button(d, 2, 210),
        d.obj("_optionDetailText", at(0, -200, 800, 120), [text("", 28)]),
        button(d, "_optionSelectBtn", at(0, -360, 360, 110), GREEN, [loc(d, "Label", stretch(), "Phone_Chat_Select", 32)]),
    ], active=False, key="optionLayer")
    picture = d.obj("_imageLayer", stretch(), [{"type": "CanvasGroup", "key": "imageGroup"}, img([0, 0, 0, 0.85])], [
        d.obj("_imageLayerImage", at(0, 0, 900, 760), [img([1, 1, 1, 1], False)]),
        button(d, "_imageLayerBtn", at(420, 430, 90, 90), GREY, [d.obj("Label", stretch(), [text("X", 36)])]),
    ], active=False, key="imageLayer")
    body = d.obj("MainLayer", at(0, 0, 1000, 1600), [img(DARK)], [
        d.obj("_npcNameText", at(0, 745, 600, 60), [text("", 40)]), scroll, bar, templates])
    page = {"type": "PhoneChatDetailPage", "LayerName": "Normal", "PhoneUI": C("detail.phone"),
            "CloseAnimType": "SimpleAnimation"}
    write("PhoneChatDetailPage", "9c41e7a2-5b3d-4e18-a6f0-2d8b7c1e5a12",
          page_root(d, "PhoneChatDetailPage", page, [phone_frame.backdrop(d, DARK), body, phone_frame.frame(d, "detail."),
                                                      options, picture],
                    extra=[phone_frame.frame_clips()]))


if __name__ == "__main__":
    clips()
    phone_home_page()
    phone_chat_page()
    phone_chat_detail_page()
