#!/usr/bin/env python3
"""Writes the chapter-task pages: the task page with its two slot buttons and the safe panel, and the
double-reward page. Edit the layout here and rerun."""
from palette import BLUE, CARD, GOLD, GREEN, GREY, PANEL, PANEL_DARK, SHADE
from make_hud_pages import Doc, O, T, C, img, text, at, stretch, write
from make_management_pages import label, button, page_root

DARK = (0, 0, 0, 1)
LIGHT = (1, 1, 1, 1)


def top(x, y, w, h):
    """Placed from the top edge of its parent, so a shorter body keeps its upper part in place."""
    return {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [x, y],
            "sizeDelta": [w, h]}


def slider(d, name, rect, k):
    fill = d.obj("Fill", {"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]}, [img(GREEN, False)],
                 key=k + "fill")
    return d.obj(name, rect, [img([0.8, 0.8, 0.8, 1], False),
                              {"type": "Slider", "key": k, "interactable": False, "fillRect": T(k + "fill")}],
                 [d.obj("FillArea", stretch(), [], [fill])])


def ad_button(d, name, rect, ad_id, k, caption):
    return d.obj(name, rect, [img(BLUE), {"type": "Button", "key": k + "Btn"},
                              {"type": "AdEventBtnCtrlBasic", "key": k, "ID": ad_id,
                               "goLoadingAd": O(k + "Loading"), "goAd": O(k + "Ad"), "adIcon": O(k + "Icon"),
                               "Label_Watch": T(k + "Label"), "btn": C(k + "Btn")}], [
        d.obj("Loading", stretch(), [text("...", 28)], key=k + "Loading", active=False),
        d.obj("Ad", stretch(), [], [
            d.obj("Icon", at(-100, 0, 56, 56), [img([1, 1, 1, 1], False)], key=k + "Icon"),
            d.obj("Label", at(30, 0, 200, 60), [text(caption, 28)], key=k + "Label")], key=k + "Ad")], key=k + "Obj")


def task_button(d, i, y):
    k = "task%d" % i
    comp = {"type": "TaskButton", "key": k, "taskProgressText": C(k + "progT"), "taskProgressSlider": C(k + "bar"),
            "taskDecsText": C(k + "descT"), "rewardIconImage": C(k + "iconI"), "rewardNum": C(k + "numT"),
            "goToBtn": C(k + "go"), "claimBtn": C(k + "claim"), "cantClaimBtn": C(k + "cant"),
            "compeleteMark": O(k + "done"), "rectCurrencyEffectStart": T(k + "icon"), "_weakGuideUiRef": T(k + "act")}
    return d.obj("TaskButton%d" % i, top(0, y, 900, 250), [img(CARD, False), comp], [
        d.obj("Desc", at(-130, 60, 600, 90), [text("", 28, "Left", key=k + "descT", color=DARK)]),
        slider(d, "Progress", at(-130, -30, 600, 34), k + "bar"),
        d.obj("ProgressText", at(-130, -30, 600, 34), [text("", 24, key=k + "progT", color=DARK)]),
        d.obj("Reward", at(-330, -85, 200, 50), [], [
            d.obj("Icon", at(-70, 0, 48, 48), [dict(img([1, 1, 1, 1], False), key=k + "iconI")], key=k + "icon"),
            d.obj("Num", at(30, 0, 140, 44), [text("", 26, "Left", key=k + "numT", color=DARK)])]),
        d.obj("Action", at(330, 0, 200, 100), [], [
            button(d, "GoToBtn", stretch(), "Go", BLUE, ckey=k + "go", active=False),
            button(d, "ClaimBtn", stretch(), "Claim", GREEN, ckey=k + "claim", active=False),
            button(d, "CantClaimBtn", stretch(), "Claim", GREY, ckey=k + "cant", active=False),
            d.obj("CompleteMark", stretch(), [img(GOLD, False)], [
                d.obj("Label", stretch(), [text("Done", 28, color=DARK)])], key=k + "done", active=False)],
              key=k + "act")], key=k + "Obj")


def safe_panel(d):
    comp = {"type": "TaskSafePanel", "key": "safePanel", "taskProgressText": C("safeProgT"),
            "moneyInSafeText": C("safeMoneyT"), "progressPanel": O("safeProgress"),
            "adEventBtnCtrlBasic": C("safeAd"), "safeBoxCount": C("safeCountT")}
    return d.obj("TaskSafePanel", top(0, -700, 900, 440), [img(PANEL_DARK, False), comp], [
        label(d, "Title", at(0, 175, 600, 56), "Safe box", 32, LIGHT),
        d.obj("SafeBox", at(-300, 30, 160, 160), [img(GOLD, False)], [
            label(d, "Label", at(0, 0, 150, 40), "Safe", 26)], key="safeBox"),
        d.obj("Money", at(130, 80, 500, 56), [], [
            label(d, "Label", at(-150, 0, 200, 50), "In the safe", 24, LIGHT, align="Left"),
            d.obj("Value", at(110, 0, 280, 50), [text("", 30, "Left", key="safeMoneyT")])]),
        d.obj("Count", at(130, 10, 500, 50), [], [
            label(d, "Label", at(-150, 0, 200, 46), "Full safes", 24, LIGHT, align="Left"),
            d.obj("Value", at(110, 0, 280, 46), [text("", 28, "Left", key="safeCountT")])]),
        d.obj("ProgressPanel", at(130, -110, 560, 100), [], [
            label(d, "Label", at(0, 25, 540, 40), "Claim tasks to fill the safe", 24, LIGHT),
            d.obj("Value", at(0, -25, 300, 44), [text("", 28, key="safeProgT")])], key="safeProgress"),
        ad_button(d, "OpenBtn", at(130, -110, 320, 100), 8, "safeAd", "Open")])


def task_page():
    d = Doc()
    buttons = [task_button(d, i, -130 - 280 * i) for i in range(2)]
    main = d.obj("MainLayer", at(0, 0, 960, 1200), [img(PANEL)], [
        label(d, "Title", top(0, -30, 600, 70), "Chapter tasks", 38),
        button(d, "CloseBtn", top(420, -25, 80, 80), "X", GREY, ckey="closeBtn")] + buttons + [safe_panel(d)],
        key="mainLayer")
    root = d.obj("AnimateRoot", stretch(), [], [main], key="animRoot")
    shade = d.obj("Shade", stretch(), [img(SHADE), {"type": "Button", "key": "closeBtn2"}])
    page = {"type": "TaskPage", "LayerName": "Popup", "closeBtn": C("closeBtn"), "closeBtn2": C("closeBtn2"),
            "ChapterTaskButtons": [C("task0"), C("task1")], "rectAnimateRoot": T("animRoot"),
            "SafeBox": T("safeBox"), "mainLayer": T("mainLayer"), "TaskSafePanel": C("safePanel")}
    write("TaskPage", "5a7d2c10-3b8e-4f61-9d24-7c1e0b9a4f01", page_root(d, "TaskPage", page, [shade, root]))


def double_reward_page():
    d = Doc()
    main = d.obj("MainLayer", at(0, 0, 860, 700), [img(PANEL)], [
        label(d, "Title", at(0, 280, 600, 60), "Double reward", 36),
        button(d, "CloseBtn", at(380, 285, 80, 80), "X", GREY, ckey="close"),
        label(d, "Desc", at(0, 170, 760, 60), "Watch a video for an extra reward", 28),
        d.obj("Extra", at(0, 40, 400, 140), [img(CARD, False)], [
            d.obj("Icon", at(-100, 0, 100, 100), [dict(img([1, 1, 1, 1], False), key="icon")]),
            d.obj("Amount", at(60, 0, 200, 60), [text("", 36, "Left", key="amount", color=DARK)])]),
        button(d, "ClaimBtn", at(-200, -200, 320, 100), "Claim", GREEN, ckey="claim"),
        ad_button(d, "DoubleBtn", at(200, -200, 320, 100), 9, "doubleAd", "Claim more")])
    page = {"type": "DoubleTaskRewardPage", "LayerName": "Popup", "closeButton": C("close"), "rewardIcon": C("icon"),
            "rewardAmountText": C("amount"), "claimRewardButton": C("claim"),
            "claimDoubleRewardBtnCtrl": C("doubleAd")}
    shade = d.obj("Shade", stretch(), [img(SHADE)])
    write("DoubleTaskRewardPage", "5a7d2c10-3b8e-4f61-9d24-7c1e0b9a4f02",
          page_root(d, "DoubleTaskRewardPage", page, [shade, main]))


if __name__ == "__main__":
    task_page()
    double_reward_page()
