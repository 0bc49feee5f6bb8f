#!/usr/bin/env python3
"""Writes the tenant experience page, the level-up page and the experience card help page. Edit the layout
here and rerun."""
from palette import BLUE, GOLD, GREEN, GREY
from make_hud_pages import Doc, O, T, C, img, text, at, stretch, write
from make_message_pages import ENTER_CLIP, EXIT_CLIP, page_root
import phone_frame

PANEL = [0.97, 0.94, 0.88, 1]
DARK = (0, 0, 0, 1)
MAX_LEVELS = 10


def label(d, name, rect, t="", size=28, color=DARK, key=None, active=True):
    return d.obj(name, rect, [text(t, size, color=color, key=key)], key=key and key + "Obj", active=active)


def button(d, name, x, y, w, h, caption=None, color=GREEN, children=(), key=None, active=True):
    kids = [d.obj("Label", stretch(), [text(caption, 28)])] if caption else []
    return d.obj(name, at(x, y, w, h), [img(color), {"type": "Button", "key": key or name + ".btn"}],
                 kids + list(children), key=key and key + "Obj", active=active)


def star_row(d, k, slots, width=None):
    """A level-star row: one slot per level, each with its empty and filled star, its "Show" clip and a
    shine; the row's effect sits over the newest star."""
    step = 44
    width = width or slots * step
    items = []
    for i in range(slots):
        items.append(d.obj("Star%d" % i, at(-width / 2 + step / 2 + i * step, 0, 40, 40), [
            {"type": "TenantStarItem", "key": k + "star%d" % i, "MaxLevelStar": O(k + "max%d" % i),
             "CurrentLevelStar": O(k + "cur%d" % i), "anime": C(k + "anim%d" % i), "shiny": O(k + "shiny%d" % i),
             "StarCanvasGroup": C(k + "group%d" % i)},
            {"type": "CanvasGroup", "key": k + "group%d" % i},
            {"type": "SimpleAnimation", "key": k + "anim%d" % i, "UseRealTime": False,
             "Clips": [{"PlayName": "Show", "Clip": ENTER_CLIP}]}], [
            d.obj("Max", stretch(), [img([0.8, 0.8, 0.8, 1], False)], key=k + "max%d" % i),
            d.obj("Current", stretch(), [img([1, 0.85, 0.2, 1], False)], key=k + "cur%d" % i),
            d.obj("Shiny", stretch(), [img([1, 1, 0.8, 0.5], False), {"type": "Shine"}], key=k + "shiny%d" % i)]))
    fx = d.obj("FX", at(0, 0, 60, 60), [img([1, 1, 0.6, 0.5], False)], key=k + "fx", active=False)
    return d.obj("TenantStarUnit", at(0, 0, width, 44), [{"type": "TenantStarUnit", "key": k + "stars", "FX": O(k + "fx"),
                                                         "talentStarUnitList": [C(k + "star%d" % i) for i in range(slots)]}],
                 items + [fx], key=k + "starsObj")


def exp_bar(d, y, width=700):
    fill = lambda name, color: d.obj(name, stretch(), [dict(img(color, False), type="Image", fillMethod="Horizontal")])
    return d.obj("Bar", at(0, y, width, 40), [img([0.85, 0.85, 0.85, 1], False)], [
        fill("m_slicedExpProcessAfterUse", [0.55, 0.85, 0.45, 1]),
        fill("m_slicedExpProcessBeforeUse", [0.25, 0.65, 0.3, 1]),
        d.obj("m_txtExpProcess", stretch(), [text("", 26, color=DARK)])])


# --- Experience page ------------------------------------------------------------------------------------------

def exp_page():
    d = Doc()
    page = {"type": "TenantExpOperatePage", "LayerName": "Popup", "processSlider": C("slider"),
            "TenantStarUnit": C("expstars")}
    handle = d.obj("Handle", at(0, 0, 60, 60), [img(BLUE, False)], [
        d.obj("m_txtCurrentNumText", at(0, 50, 120, 40), [text("1", 26, color=DARK)])], key="handle")
    slider = d.obj("processSlider", at(0, 120, 600, 40), [img([0.8, 0.8, 0.8, 1]), {"type": "Slider", "key": "slider",
                                                                                      "wholeNumbers": True,
                                                                                      "maxValue": 1, "value": 1,
                                                                                      "handleRect": T("handle")}],
                   [handle])
    arrows = d.obj("m_rectBtnArrowRoot", at(0, 120, 800, 80), [], [
        button(d, "m_btnLeftArrow", -360, 0, 70, 70, "<", BLUE),
        d.obj("m_btnLeftArrowGrey", at(-360, 0, 70, 70), [img(GREY, False)], [
            d.obj("Label", stretch(), [text("<", 28)])], active=False),
        button(d, "m_btnRightArow", 360, 0, 70, 70, ">", BLUE),
        d.obj("m_btnRightArowGrey", at(360, 0, 70, 70), [img(GREY, False)], [
            d.obj("Label", stretch(), [text(">", 28)])], active=False)])
    have = d.obj("m_rectHaveTenantExpCard", at(0, -150, 900, 400), [], [
        slider, arrows,
        label(d, "CardsLabel", at(-120, 20, 300, 50), "Cards held", 26),
        d.obj("m_txtTenantExpCardNum", at(120, 20, 200, 50), [text("0", 28, color=DARK)]),
        button(d, "m_btnUseTenantExpCard", -200, -120, 320, 110, "Use", GREEN, [
            d.obj("m_rectCanOneLevelUpTips", at(130, 50, 120, 40), [img([0.9, 0.3, 0.3, 1], False)], [
                d.obj("Label", stretch(), [text("Level up!", 20)])], active=False)]),
        button(d, "m_btnOneLevelUP", 200, -120, 320, 110, None, BLUE, [
            d.obj("Label", at(0, 20, 300, 40), [text("One level", 26)]),
            d.obj("m_txtOneLevelUpNeedExpCardNum", at(0, -25, 300, 40), [text("", 26)])])])
    jump = lambda root, name, x, caption, color: d.obj(root, at(x, -40, 260, 110), [], [
        button(d, name, 0, 0, 260, 110, caption, color)])
    none = d.obj("m_rectNotHaveTenantExpCard", at(0, -150, 900, 300), [], [
        label(d, "Tips", at(0, 100, 800, 60), "No experience cards", 28),
        jump("m_rectAdJumpRoot", "m_btnAdJump", -290, "Free cards", [0.95, 0.6, 0.2, 1]),
        jump("m_rectShopJumpRoot", "m_btnShopJump", 0, "Shop", GREEN),
        jump("m_rectPassJumpRoot", "m_btnPassJump", 290, "Pass", BLUE)], active=False)
    main = d.obj("Main", at(0, 0, 960, 1000), [img(PANEL)], [
        label(d, "Title", at(0, 440, 800, 70), "Experience cards", 40),
        d.obj("Stars", at(0, 300, 600, 50), [], [star_row(d, "exp", MAX_LEVELS)]),
        exp_bar(d, 220),
        have, none,
        button(d, "m_btnClose", 430, 450, 80, 80, "X", [0.8, 0.3, 0.3, 1])])
    shade = d.obj("Shade", stretch(), [img([0, 0, 0, 0.7])])
    write("TenantExpOperatePage", "7d3a9e15-2c4b-4f61-8a07-1b5e9c2d4f01",
          page_root(d, "TenantExpOperatePage", page, [shade, main]))


# --- Level-up page --------------------------------------------------------------------------------------------

def level_up_page():
    d = Doc()
    page = {"type": "TenantLevelUpPage", "LayerName": "Popup", "btnCloseBg": C("closeBg"),
            "TalentName": C("name"), "OldTextRent": C("oldRent"), "NewTextRent": C("newRent"),
            "TotalFrame": C("totalFrame"), "tap_to_close_txt": C("tapToClose"), "_textSimFrame": C("simFrame"),
            "Icon": C("icon"), "QualityIcon": C("quality"), "TenantStarUnit": C("upstars"),
            "SimpleAnimation": C("pageAnim"), "MaxLevelEffect": O("ribbon"), "RectNumGroup": T("numGroup")}
    quality = lambda i, color: d.obj("m_rectBuffQuality%d" % i, at(-300, 0, 110, 110), [img(color, False)], [
        d.obj("m_imgBuffIconBg%d" % i, stretch(), [img(color, False)])], active=False)
    buff = d.obj("m_rectBuffRoot", at(0, -260, 860, 140), [img([1, 1, 1, 0.6], False)], [
        quality(1, [0.4, 0.6, 0.95, 1]), quality(2, [0.7, 0.45, 0.9, 1]), quality(3, [0.95, 0.78, 0.3, 1]),
        d.obj("m_imgBuffIcon", at(-300, 0, 90, 90), [img([1, 1, 1, 1], False)]),
        d.obj("m_txtBuffDesc", at(-60, 35, 300, 50), [text("", 26, color=DARK)]),
        d.obj("Mask", at(200, -20, 360, 60), [{"type": "RectMask2D"}], [
            d.obj("m_rectBuffGroup", stretch(), [], [
                d.obj("m_txtBuffOldValue", at(0, 0, 360, 60), [text("", 26, color=DARK)]),
                d.obj("m_txtBuffNewValue", at(0, -75, 360, 60), [text("", 26, color=DARK)])])])])
    rents = d.obj("RentMask", at(0, -110, 600, 70), [{"type": "RectMask2D"}], [
        d.obj("RectNumGroup", stretch(), [], [
            d.obj("OldTextRent", at(0, 0, 600, 70), [text("", 32, key="oldRent", color=DARK)]),
            d.obj("NewTextRent", at(0, -75, 600, 70), [text("", 32, key="newRent", color=DARK)])], key="numGroup")])
    main = d.obj("Main", at(0, 0, 960, 1100), [img(PANEL, False), {"type": "SimpleAnimation", "key": "pageAnim",
                                                                    "UseRealTime": False,
                                                                    "Clips": [{"PlayName": "TenantLevelTeantTextAnim",
                                                                               "Clip": ENTER_CLIP}]}], [
        label(d, "Title", at(0, 490, 800, 70), "Level up!", 44),
        d.obj("Icon", at(0, 260, 280, 280), [dict(img([1, 1, 1, 1], False), key="icon")]),
        d.obj("QualityIcon", at(160, 380, 70, 70), [dict(img([1, 1, 1, 1], False), key="quality")]),
        d.obj("TalentName", at(0, 80, 600, 60), [text("", 34, key="name", color=DARK)]),
        d.obj("Stars", at(0, 10, 600, 50), [], [star_row(d, "up", MAX_LEVELS)]),
        rents,
        d.obj("Badge", at(360, 260, 110, 110), [img([0.9, 0.3, 0.3, 1], False)], [
            d.obj("m_txtLevelUpDelta", stretch(), [text("", 40)])]),
        d.obj("Frames", at(0, -400, 700, 60), [], [
            label(d, "Label", at(-200, 0, 300, 60), "Player level", 28),
            d.obj("_textSimFrame", at(60, 0, 120, 60), [text("", 32, key="simFrame", color=DARK)]),
            d.obj("TotalFrame", at(220, 0, 120, 60), [text("", 24, key="totalFrame", color=(0.4, 0.4, 0.4, 1))])]),
        buff,
        d.obj("MaxLevelEffect", at(0, 400, 900, 200), [img([1, 0.85, 0.3, 0.5], False)], key="ribbon", active=False),
        d.obj("tap_to_close_txt", at(0, -500, 800, 60), [text("Tap to close", 28, key="tapToClose", color=DARK)])])
    close_bg = d.obj("btnCloseBg", stretch(), [img([0, 0, 0, 0.7]), {"type": "Button", "key": "closeBg"}])
    write("TenantLevelUpPage", "7d3a9e15-2c4b-4f61-8a07-1b5e9c2d4f02",
          page_root(d, "TenantLevelUpPage", page, [close_bg, main]))


# --- Card help page -------------------------------------------------------------------------------------------

def help_page():
    d = Doc()
    steps = ["Each card gives some minutes of the tenant's own experience income.",
             "Pick how many cards to use: the bar shows where the tenant ends up.",
             "Enough cards pass several levels at once.",
             "Higher levels raise the rent and the tenant's buff."]
    page = {"type": "ExpCardHelpPage", "LayerName": "Popup", "TenantStarUnit": C("helpstars"),
            "_canvasGroups": [C("step%d" % i) for i in range(len(steps))], "_btnClose": C("close"),
            "min": 0.2, "max": 1, "playDuration": 2, "holdDuration": 1}
    step_nodes = [d.obj("Step%d" % i, at(0, 300 - i * 120, 860, 100), [{"type": "CanvasGroup", "key": "step%d" % i}], [
        d.obj("Text", stretch(), [text(s, 26, color=DARK)])]) for i, s in enumerate(steps)]
    pictures = d.obj("Pictures", at(0, -330, 860, 140), [], [
        d.obj("m_rectUpgradeFreeLayer", at(-300, 0, 200, 120), [img([0.9, 0.9, 0.8, 1], False)]),
        d.obj("m_btnTenantPhoto", at(-80, 0, 120, 120), [img([1, 1, 1, 1], False)]),
        d.obj("m_rectBuffRoot", at(200, 0, 300, 120), [], [
            d.obj("m_imgBuffIconBg1", at(-100, 0, 100, 100), [img([0.4, 0.6, 0.95, 1], False)]),
            d.obj("m_imgBuffIconBg2", at(0, 0, 100, 100), [img([0.7, 0.45, 0.9, 1], False)], active=False),
            d.obj("m_imgBuffIconBg3", at(100, 0, 100, 100), [img([0.95, 0.78, 0.3, 1], False)], active=False),
            d.obj("m_imgBuffIcon", at(-100, 0, 80, 80), [img([1, 1, 1, 1], False)])])])
    main = d.obj("Main", at(0, 0, 960, 1200), [img(PANEL)], [
        label(d, "Title", at(0, 540, 800, 70), "Experience cards", 40),
        d.obj("Stars", at(0, 440, 300, 50), [], [star_row(d, "help", 3)]),
        exp_bar(d, 380),
        *step_nodes, pictures,
        button(d, "_btnClose", 0, -500, 320, 100, "Got it", GREEN, key="close")])
    shade = d.obj("Shade", stretch(), [img([0, 0, 0, 0.7])])
    write("ExpCardHelpPage", "7d3a9e15-2c4b-4f61-8a07-1b5e9c2d4f03", page_root(d, "ExpCardHelpPage", page, [shade, main]))


# --- Task page -------------------------------------------------------------------------------------------------

REWARD_SLOTS = 3


def task_page():
    d = Doc()
    slots = [d.obj("Reward%d" % i, at(120 + i * 110, 0, 100, 100), [
        {"type": "CommonRewardItem", "key": "reward%d" % i, "ImgRewardIcon": C("rewardIcon%d" % i),
         "TextRewardValue": C("rewardValue%d" % i)}], [
        d.obj("Icon", at(0, 12, 64, 64), [dict(img([1, 1, 1, 1], False), key="rewardIcon%d" % i)]),
        d.obj("Value", at(0, -36, 100, 30), [text("", 22, key="rewardValue%d" % i, color=DARK)])])
        for i in range(REWARD_SLOTS)]
    cell = d.obj("TenantTaskGridCell", at(0, 0, 900, 180), [
        {"type": "TenantTaskGridCell", "TextTaskDesc": C("taskDesc"), "TextTaskProgress": C("taskProgress"),
         "processImage": C("taskFill"), "BtnComplete": C("claim"), "BtnCompleteTone": C("claimTone"),
         "ImgTaskDone": O("done"), "redPoint": O("red"), "NormalBg": O("normalBg"), "GrayBg": O("grayBg"),
         "bgFinished": O("bgFinished"), "bgNotFinished": O("bgOpen"),
         "CommonRewardItemList": [C("reward%d" % i) for i in range(REWARD_SLOTS)]}], [
        d.obj("bgFinished", stretch(), [img([0.85, 0.85, 0.85, 1], False)], key="bgFinished"),
        d.obj("bgNotFinished", stretch(), [img([1, 1, 1, 1], False)], key="bgOpen"),
        d.obj("TextTaskDesc", at(-200, 50, 480, 50), [text("", 26, key="taskDesc", color=DARK)]),
        d.obj("Progress", at(-200, -10, 480, 30), [img([0.8, 0.8, 0.8, 1], False)], [
            d.obj("Fill", stretch(), [dict(img(GREEN, False), key="taskFill", type="Image", fillMethod="Horizontal")]),
            d.obj("TextTaskProgress", stretch(), [text("", 22, key="taskProgress", color=DARK)])]),
        d.obj("Rewards", at(-440, -60, 10, 10), [], slots),
        d.obj("BtnComplete", at(340, 0, 180, 90), [img(GREEN), {"type": "Button", "key": "claim"},
                                                   {"type": "ToneEffect", "key": "claimTone", "greyScale": True,
                                                    "toneIntensity": 1}], [
            d.obj("NormalBg", stretch(), [img(GREEN, False)], key="normalBg"),
            d.obj("GrayBg", stretch(), [img(GREY, False)], key="grayBg"),
            d.obj("Label", stretch(), [text("Claim", 28)]),
            d.obj("redPoint", at(80, 40, 24, 24), [img([0.9, 0.2, 0.2, 1], False)], key="red")], key="claimObj"),
        d.obj("ImgTaskDone", at(340, 0, 120, 120), [img([0.3, 0.7, 0.3, 1], False)], [
            d.obj("Label", stretch(), [text("Done", 26)])], key="done")], key="cellObj", active=False)
    content = d.obj("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
                    [], key="content")
    grid = d.obj("EGrid", at(0, -40, 920, 1300), [img([0, 0, 0, 0.05]), {"type": "RectMask2D"},
                                                {"type": "ScrollRect", "content": T("content"), "horizontal": False},
                                                {"type": "RecyclingGrid", "key": "grid", "vertical": True,
                                                 "spacing": [0, 16]}], [content])
    page = {"type": "TenantTaskPage", "LayerName": "Normal", "CellTemplate": O("cellObj"), "EGrid": C("grid"),
            "PhoneUI": C("tasks.phone"), "CloseAnimType": "SimpleAnimation"}
    main = d.obj("Main", stretch(), [img(PANEL)], [
        label(d, "Title", at(0, 780, 800, 70), "Collection tasks", 40),
        grid, cell])
    write("TenantTaskPage", "7d3a9e15-2c4b-4f61-8a07-1b5e9c2d4f04",
          page_root(d, "TenantTaskPage", page, [main, phone_frame.frame(d, "tasks.")], extra=[phone_frame.frame_clips()]))


if __name__ == "__main__":
    exp_page()
    level_up_page()
    help_page()
    task_page()
