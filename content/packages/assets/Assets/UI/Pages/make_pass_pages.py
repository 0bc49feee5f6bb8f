#!/usr/bin/env python3
"""Writes the battle pass's pages (the pass page with its row, the premium purchase page, the poster, the star
pick-up page), the growth fund page with its target row and the one-time gift's pop-up. Edit the layouts here
and rerun."""
from palette import GOLD, GREEN, GREY, PANEL_DARK, SHADE
from make_hud_pages import Doc, C, O, T, img, text, at, stretch, write
from make_help_pages import button, loc, page_root
from make_shop_pages import price_button

ROW = [0.2, 0.24, 0.34, 1]
ORANGE = [0.94, 0.59, 0.16, 1]
RED = [0.85, 0.2, 0.2, 1]
CLEAR = [1, 1, 1, 0]
# A season backdrop under light text: its art dimmed.
BACKDROP = [0.45, 0.45, 0.45, 1]


def filled(key, color):
    c = dict(img(color, False), key=key)
    c.update({"type": "Image", "fillMethod": "Horizontal", "fillAmount": 0})
    return c


def slider(d, name, rect, key, fill_key):
    """A bar the page sets: a slider whose fill stretches to its value."""
    return d.obj(name, rect, [img([0.08, 0.08, 0.12, 1], False),
                              {"type": "Slider", "key": key, "fillRect": T(fill_key), "interactable": False}], [
        d.obj("Fill", stretch(), [img(GOLD, False)], key=fill_key)])


def box_marks(d, key):
    """The luck-drop box: its icon and up to five star marks under its first child."""
    marks = d.obj("Marks", at(0, -50, 150, 24), [], [
        d.obj("Star%d" % i, at(-60 + 30 * i, 0, 24, 24), [text("★", 22, color=(0.35, 0.15, 0, 1))]) for i in range(5)])
    return d.obj("luckyDropIcon", at(0, 10, 110, 110), [dict(img([1, 1, 1, 1], False), key=key + ".boxImg")], [marks],
                 key=key, active=False)


def buff_root(d, k, name="_rectBuffRoot"):
    frames = [d.obj("Frame%d" % q, stretch(), [img([0.4 + 0.2 * q, 0.5, 0.9 - 0.2 * q, 1], False)], active=False)
              for q in (1, 2, 3)]
    return d.obj(name, at(40, 40, 44, 44), [], frames + [
        d.obj("_imgBuffIcon", at(0, 0, 36, 36), [dict(img([1, 1, 1, 1], False), key=k + ".buffIcon")])],
        key=k + ".buff", active=False)


def reward_btn(d, k, x, premium):
    """One reward of a row: its face, icon, count and the marks over it."""
    comp = {"type": "BattlePassRewardBtn", "key": k, "bg": C(k + ".bg"), "reward_bg": C(k + ".grid"),
            "rewardIcon": C(k + ".icon"), "tenantIcon": C(k + ".tenantIcon"), "tenant_bg": O(k + ".tenant"),
            "lockedMark": O(k + ".locked"), "collectedMark": O(k + ".collected"), "getIcon": O(k + ".get"),
            "glow": O(k + ".glow"), "special_BG": O(k + ".special"), "luckyDropIcon": O(k + ".box"),
            "button": C(k + ".btn"), "rewardValueText": C(k + ".count")}
    return d.obj("rewardBtn_premium" if premium else "rewardBtn_free", at(x, 0, 300, 180), [comp], [
        d.obj("glow", at(0, 0, 316, 196), [img([1, 0.85, 0.3, 0.6], False)], key=k + ".glow", active=False),
        d.obj("bg", stretch(), [dict(img([1, 1, 1, 1]), key=k + ".bg"), {"type": "Button", "key": k + ".btn"}], [
            d.obj("reward_bg", at(0, 0, 280, 160), [dict(img([1, 1, 1, 1], False), key=k + ".grid")]),
            d.obj("special_BG", at(0, 0, 280, 160), [img([1, 0.9, 0.6, 0.5], False)], key=k + ".special",
                  active=False),
            d.obj("rewardIcon", at(0, 12.6, 157, 157), [dict(img([1, 1, 1, 1], False), key=k + ".icon")]),
            box_marks(d, k + ".box"),
            d.obj("tenant_bg", at(0, 10, 120, 120), [img([0.9, 0.9, 0.9, 1], False)], [
                d.obj("tenant_Icon", at(0, 0, 110, 110), [dict(img([1, 1, 1, 1], False), key=k + ".tenantIcon")]),
                buff_root(d, k)], key=k + ".tenant", active=False),
            d.obj("rewardValueText", at(0, -62, 260, 40), [text("", 30, key=k + ".count", color=(0, 0, 0, 1))]),
            d.obj("getIcon", at(110, 60, 44, 44), [img(RED, False)], [
                d.obj("Mark", stretch(), [text("!", 30)])], key=k + ".get", active=False),
            d.obj("collectedMark", stretch(), [img([0, 0, 0, 0.55], False)], [
                d.obj("Mark", at(0, 0, 260, 60), [text("✓", 48, color=(0.4, 1, 0.4, 1))])], key=k + ".collected",
                  active=False),
            d.obj("lockedMark", at(110, 60, 48, 48), [img([0.2, 0.2, 0.25, 1], False)], [
                d.obj("Mark", stretch(), [text("×", 34)])], key=k + ".locked", active=False)])])


def pass_row(d):
    comp = {"type": "BattlePassRewardArea", "levelText": C("row.level"), "lockedMask": O("row.lockedMask"),
            "unlockedMark": O("row.unlocked"), "black_mask": O("row.black"), "reach_current_level": O("row.current"),
            "rewardBtn_free": C("row.free"), "rewardBtn_premium": C("row.premium")}
    return d.obj("BattlePassRewardArea", at(0, 0, 980, 200), [img(ROW, False), comp], [
        d.obj("reach_current_level", stretch(), [img([1, 0.85, 0.3, 0.35], False)], key="row.current", active=False),
        reward_btn(d, "row.premium", -300, True),
        d.obj("Level", at(0, 0, 150, 150), [img([0.12, 0.14, 0.2, 1], False)], [
            d.obj("unlockedMark", stretch(), [img([0.35, 0.65, 0.35, 1], False)], key="row.unlocked", active=False),
            d.obj("lockedMask", stretch(), [img([0.3, 0.3, 0.34, 1], False)], key="row.lockedMask", active=False),
            d.obj("levelText", at(0, 0, 140, 80), [text("", 52, key="row.level")])]),
        reward_btn(d, "row.free", 300, False),
        d.obj("black_mask", stretch(), [img([0, 0, 0, 0.35], False)], key="row.black", active=False),
    ], key="rowObj", active=False)


def bubble_side(d, name, x, icon_key, box_key, count_key, bg_key):
    return d.obj(name, at(x, 0, 240, 150), [dict(img([1, 1, 1, 1], False), key=bg_key)], [
        d.obj("rewardIcon", at(0, 12.6, 157, 157), [dict(img([1, 1, 1, 1], False), key=icon_key)]),
        box_marks(d, box_key),
        d.obj("rewardContent", at(0, -55, 220, 36), [text("", 28, key=count_key, color=(0, 0, 0, 1))])])


def showcase(d, n, x):
    k = "buff%d" % n
    frames = [d.obj("Frame%d" % q, at(-150, 0, 76, 76), [img([0.4 + 0.2 * q, 0.5, 0.9 - 0.2 * q, 1], False)],
                    active=False) for q in (1, 2, 3)]
    return d.obj("_imgBuffRoot%d" % n, at(x, 0, 470, 110), [dict(img([1, 1, 1, 1], False), key=k + ".root")],
                 frames + [
        d.obj("_imgBuff%dIcon" % n, at(-150, 0, 64, 64), [dict(img([1, 1, 1, 1], False), key=k + ".icon")]),
        d.obj("_txtBuff%dDesc" % n, at(50, 0, 300, 90), [text("", 24, key=k + ".desc")])], key=k, active=False)


def battle_pass_page():
    d = Doc()
    row = pass_row(d)
    content = d.obj("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
                    [], key="content")
    grid = d.obj("scrollRect", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                "anchoredPosition": [0, -560], "sizeDelta": [1000, -800]},
                 [img([0, 0, 0, 0.05]), {"type": "RectMask2D"},
                  {"type": "ScrollRect", "content": T("content"), "horizontal": False},
                  {"type": "RecyclingGrid", "key": "grid", "vertical": True, "spacing": [0, 14]}], [content])
    header = d.obj("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 540]}, [], [
        d.obj("top_bg", stretch(), [dict(img([1, 1, 1, 1], False), key="topBg")]),
        d.obj("TextBattlePassTitle", at(-150, 200, 600, 70), [text("", 44, key="title")]),
        button(d, "closeBtn", 460, 200, 90, 90, "X", color=GREY, key="close"),
        d.obj("season_txt", at(-150, 130, 600, 50), [img([0, 0, 0, 0.3]), {"type": "Button", "key": "season"}], [
            loc(d, "Label", stretch(), "Season_Pass_Premium_Hint", 26)]),
        d.obj("timeLeftText", at(-150, 60, 400, 50), [text("", 30, "Left", key="timeLeft")]),
        d.obj("Level", at(-390, -60, 150, 150), [img(GOLD, False)], [
            d.obj("levelText", stretch(), [text("", 60, key="level", color=(0, 0, 0, 1))])]),
        slider(d, "upgradeProgressBarSlider", at(-60, -60, 440, 44), "bar", "barFill"),
        d.obj("upgradeProgressText", at(-60, -60, 440, 44), [text("", 28, key="progress")]),
        d.obj("GlobalLevel", at(-60, -130, 440, 44), [], [
            loc(d, "Label", at(-80, 0, 280, 44), "Season_Pass_Player_Level", 26, "Right"),
            d.obj("globalLevel_txt", at(150, 0, 140, 44), [text("", 30, "Left", key="globalLevel")])]),
        d.obj("BuyBtn", at(330, -60, 300, 110), [dict(img(ORANGE), key="buyImg"), {"type": "Button", "key": "buy"}], [
            d.obj("buy_premium_txt", stretch(), [text("", 32, key="buyText")])]),
        d.obj("_btnBG_Star", at(330, 60, 120, 90), [img([0.35, 0.45, 0.8, 1]), {"type": "Button", "key": "star"}], [
            d.obj("Label", stretch(), [text("★", 44, color=GOLD)]),
            d.obj("redPoint", at(50, 35, 26, 26), [img(RED, False)], key="redPoint")]),
        d.obj("Columns", at(0, -230, 1000, 50), [], [
            loc(d, "Premium", at(-300, 0, 300, 50), "Season_Pass_Premium_Track", 28),
            loc(d, "Free", at(300, 0, 300, 50), "Season_Pass_Free_Track", 28)]),
        d.obj("Showcases", at(0, -170, 1000, 110), [], [showcase(d, 1, -250), showcase(d, 2, 250)]),
        d.obj("rectCurrencyEffectTargetCash", at(-300, 260, 10, 10), [], key="flyCash"),
        d.obj("rectCurrencyEffectTargetDiamond", at(0, 260, 10, 10), [], key="flyDiamond"),
        d.obj("rectCurrencyEffectTargetGold", at(300, 260, 10, 10), [], key="flyGold"),
    ])
    bubble = d.obj("_rectBottomBubble", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 140],
                                         "sizeDelta": [980, 220]}, [], [
        d.obj("super_reward_bg", stretch(), [dict(img([1, 1, 1, 1]), key="bubbleImg"),
                                            {"type": "Button", "key": "bubble"}], [
            bubble_side(d, "_imgPremium_BG", -300, "bubble.icon", "bubble.box", "bubble.count", "bubble.premiumBg"),
            d.obj("SuperLevel", at(0, 0, 160, 160), [img([0.12, 0.14, 0.2, 1], False)], [
                loc(d, "Label", at(0, 45, 150, 40), "Season_Pass_Super_Reward", 22),
                d.obj("super_reward_level", at(0, -15, 150, 70), [text("", 48, key="bubble.level")])]),
            bubble_side(d, "_imgFree_BG", 300, "bubble.freeIcon", "bubble.freeBox", "bubble.freeCount",
                        "bubble.freeBg")])], key="bubbleObj", active=False)
    main = d.obj("Main", stretch(), [dict(img(PANEL_DARK, False), key="bottomBg")], [header, grid, bubble, row])
    page = {"type": "BattlePassPage", "LayerName": "Normal", "battlePassRewardAreaContainer": C("grid"),
            "rowTemplate": O("rowObj"), "closeBtn": C("close.btn"), "BuyBtn": C("buy"), "season_txt": C("season"),
            "_btnBG_Star": C("star"), "super_reward_bg": C("bubble"), "buy_premium_txt": C("buyText"),
            "timeLeftText": C("timeLeft"), "levelText": C("level"), "upgradeProgressText": C("progress"),
            "TextBattlePassTitle": C("title"), "globalLevel_txt": C("globalLevel"),
            "super_reward_level": C("bubble.level"), "rewardContent": C("bubble.count"),
            "rewardContent_free": C("bubble.freeCount"), "_txtBuff1Desc": C("buff1.desc"),
            "_txtBuff2Desc": C("buff2.desc"), "upgradeProgressBarSlider": C("bar"), "top_bg": C("topBg"),
            "bottom_bg": C("bottomBg"), "rewardIcon": C("bubble.icon"), "rewardIcon_free": C("bubble.freeIcon"),
            "_imgPremium_BG": C("bubble.premiumBg"), "_imgFree_BG": C("bubble.freeBg"),
            "_imgBuffRoot1": C("buff1.root"), "_imgBuffRoot2": C("buff2.root"), "_imgBuff1Icon": C("buff1.icon"),
            "_imgBuff2Icon": C("buff2.icon"), "redPoint": O("redPoint"), "_rectBottomBubble": O("bubbleObj"),
            "luckyDropIcon": O("bubble.box"), "luckyDropIcon_free": O("bubble.freeBox"),
            "rectCurrencyEffectTargetCash": T("flyCash"), "rectCurrencyEffectTargetDiamond": T("flyDiamond"),
            "rectCurrencyEffectTargetGold": T("flyGold")}
    write("BattlePassPage", "6a2e9c41-7b3d-4e58-9f10-2c4d8e6a1b01", page_root(d, "BattlePassPage", page, [main]))


def show_item(d):
    k = "item"
    marks = d.obj("Marks", at(0, -40, 150, 24), [], [
        d.obj("Star%d" % i, at(-60 + 30 * i, 0, 24, 24), [text("★", 22, color=GOLD)]) for i in range(5)])
    return d.obj("BattlePasRewardShowItem", at(0, 0, 180, 220), [
        img(ROW), {"type": "Button", "key": k + ".btn"},
        {"type": "BattlePasRewardShowItem", "rewardIcon": C(k + ".icon"), "TenantIcon": C(k + ".tenantIcon"),
         "TenantIconRoot": O(k + ".tenant"), "special_bg": O(k + ".special"), "drop_star": O(k + ".box"),
         "tenant_name": C(k + ".tenantName"), "num": C(k + ".num"), "button": C(k + ".btn")}], [
        d.obj("special_bg", stretch(), [img([1, 0.9, 0.6, 0.4], False)], key=k + ".special", active=False),
        d.obj("rewardIcon", at(0, 25, 120, 120), [dict(img([1, 1, 1, 1], False), key=k + ".icon")]),
        d.obj("drop_star", at(0, 25, 120, 120), [img([1, 1, 1, 1], False)], [marks], key=k + ".box", active=False),
        d.obj("TenantIconRoot", stretch(), [], [
            d.obj("TenantIcon", at(0, 25, 120, 120), [dict(img([1, 1, 1, 1], False), key=k + ".tenantIcon")]),
            d.obj("tenant_name", at(0, 85, 170, 34), [text("", 22, key=k + ".tenantName")])], key=k + ".tenant",
              active=False),
        d.obj("num", at(0, -80, 170, 40), [text("", 30, key=k + ".num")])], key="itemObj")


def purchase_page():
    d = Doc()
    seasons = [d.obj("_rectseason%d" % s, at(0, 470, 840, 200), [img([0.27, 0.43, 0.78, 1] if s == 1 else
                                                                  [0.67, 0.31, 0.59, 1], False)], [
        loc(d, "Title", at(0, 30, 800, 70), "Season_Pass_Purchase_Title", 44),
        loc(d, "Desc", at(0, -50, 800, 50), "Season_Pass_Purchase_Desc", 26)], key="season%d" % s) for s in (1, 2)]
    rewards = d.obj("_rectRewardShow_root", at(0, 0, 840, 480), [
        {"type": "GridLayoutGroup", "cellSize": [180, 220], "spacing": [20, 20], "constraint": "FixedColumnCount",
         "constraintCount": 4}], [show_item(d)], key="rewardRoot")
    main = d.obj("Main", at(0, 0, 920, 1300), [img(PANEL_DARK)], seasons + [
        button(d, "_btnClose_bg", 400, 590, 90, 90, "X", color=GREY, key="close"),
        loc(d, "Contents", at(0, 300, 800, 50), "Season_Pass_Premium_Contents", 30),
        rewards,
        price_button(d, "pass", 0, -480)])
    page = {"type": "BattlePassPurchasePage", "LayerName": "Popup", "_btnClose_bg": C("close.btn"),
            "_rectRewardShow_root": T("rewardRoot"), "_rectseason1": O("season1"), "_rectseason2": O("season2"),
            "itemTemplate": O("itemObj"), "commonBtnPurchaseIap": C("pass.iap")}
    write("BattlePassPurchasePage", "6a2e9c41-7b3d-4e58-9f10-2c4d8e6a1b02",
          page_root(d, "BattlePassPurchasePage", page, [d.obj("Shade", stretch(), [img(SHADE)]), main]))


def poster_page():
    d = Doc()
    main = d.obj("Main", at(0, 0, 900, 1200), [img([0.27, 0.43, 0.78, 1])], [
        loc(d, "Title", at(0, 480, 800, 80), "Season_Pass_Purchase_Title", 48),
        loc(d, "Desc", at(0, 100, 760, 300), "Season_Pass_Purchase_Desc", 34),
        button(d, "close_btn", 390, 530, 90, 90, "X", color=GREY, key="close"),
        d.obj("buy_btn", at(0, -420, 400, 130), [img(GREEN), {"type": "Button", "key": "buy"}], [
            d.obj("price_txt", stretch(), [text("", 40, key="price")])])])
    page = {"type": "BattlePassPosterPage", "LayerName": "Popup", "close_btn": C("close.btn"), "buy_btn": C("buy"),
            "price_txt": C("price")}
    write("BattlePassPosterPage", "6a2e9c41-7b3d-4e58-9f10-2c4d8e6a1b03",
          page_root(d, "BattlePassPosterPage", page, [d.obj("Shade", stretch(), [img(SHADE)]), main]))


def pickup_star_page():
    d = Doc()
    main = d.obj("Main", at(0, 0, 820, 700), [img(PANEL_DARK)], [
        loc(d, "Title", at(0, 270, 700, 70), "Season_Pass_Title_Auto", 40),
        loc(d, "Desc", at(0, 60, 720, 240), "Season_Pass_Desc_Auto", 30),
        button(d, "close", 360, 300, 80, 80, "X", color=GREY, key="close"),
        d.obj("watch", at(0, -230, 380, 120), [img(GREEN), {"type": "Button", "key": "watch"}], [
            loc(d, "Label", stretch(), "Season_Pass_Watch_Ad", 32)])])
    page = {"type": "PickupStarPage", "LayerName": "Popup", "close": C("close.btn"), "watch": C("watch")}
    write("PickupStarPage", "6a2e9c41-7b3d-4e58-9f10-2c4d8e6a1b04",
          page_root(d, "PickupStarPage", page, [d.obj("Shade", stretch(), [img(SHADE)]), main]))


def fund_cell(d):
    k = "cell"
    progress = d.obj("bg_progress_root", at(-400, 110, 40, 220), [], [
        d.obj("Season%d" % s, stretch(), [img([0.15, 0.3, 0.25, 1] if s == 1 else [0.35, 0.25, 0.12, 1], False)])
        for s in (1, 2)] + [
        d.obj("imgProgress", stretch(), [dict(filled(k + ".fill", GOLD), fillMethod="Vertical")])], key=k + ".track")
    comp = {"type": "GrowthFundTargetGroupCell", "textTargetLevel": C(k + ".level"),
            "textCurrencyValue": C(k + ".value"), "btnClick_Text": C(k + ".btnText"), "btnClick": C(k + ".btn"),
            "lock_mask": O(k + ".lock"), "get_black_mask": O(k + ".black"), "selectedImg": O(k + ".selected"),
            "getBtn_Mask": O(k + ".btnMask"), "geted_bg": O(k + ".got1"), "geted_bg2": O(k + ".got2"),
            "bg_progress_root": O(k + ".track"), "imgProgress": C(k + ".fill"), "star": C(k + ".star"),
            "star2": C(k + ".star2"), "cell_reward_bg_Image": C(k + ".bg"),
            "cell_reward_frame_Image": C(k + ".frame"), "reward_mask_Image": C(k + ".mask"),
            "rectEffectStart": T(k + ".fx")}
    return d.obj("GrowthFundTargetGroupCell", at(0, 0, 960, 220), [comp], [
        progress,
        d.obj("star2", at(-400, 110, 56, 56), [dict(img([1, 1, 1, 1], False), key=k + ".star2")]),
        d.obj("star", at(-400, 0, 64, 64), [dict(img([1, 1, 1, 1], False), key=k + ".star")]),
        d.obj("textTargetLevel", at(-300, 0, 120, 60), [text("", 40, key=k + ".level")]),
        d.obj("_mask", at(110, 0, 700, 200), [], [
            d.obj("cell_reward_bg", stretch(), [dict(img([1, 1, 1, 1], False), key=k + ".bg")]),
            d.obj("cell_reward_frame", at(-200, 0, 160, 160), [dict(img([1, 1, 1, 1], False), key=k + ".frame")]),
            d.obj("reward_mask", at(-200, 0, 140, 140), [dict(img([1, 1, 1, 1], False), key=k + ".mask")]),
            d.obj("textCurrencyValue", at(-40, 0, 200, 60), [text("", 36, key=k + ".value")]),
            d.obj("rectEffectStart", at(-200, 0, 10, 10), [], key=k + ".fx"),
            d.obj("selectedImg", stretch(), [img([0.3, 0.8, 0.4, 0.25], False)], key=k + ".selected", active=False),
            d.obj("get_black_mask", stretch(), [img([0, 0, 0, 0.35], False)], key=k + ".black", active=False),
            d.obj("lock_mask", stretch(), [img([0, 0, 0, 0.2], False)], key=k + ".lock", active=False),
            d.obj("geted_bg", at(-200, 0, 150, 60), [img([0.3, 0.6, 0.4, 1], False)], [
                d.obj("Mark", stretch(), [text("✓", 40)])], key=k + ".got1", active=False),
            d.obj("geted_bg2", at(-200, 0, 150, 60), [img([0.6, 0.45, 0.2, 1], False)], [
                d.obj("Mark", stretch(), [text("✓", 40)])], key=k + ".got2", active=False),
            d.obj("btnClick", at(230, 0, 220, 100), [img([1, 1, 1, 1]), {"type": "Button", "key": k + ".btn"}], [
                d.obj("btnClick_Text", stretch(), [text("", 32, key=k + ".btnText", color=(0, 0, 0, 1))]),
                d.obj("getBtn_Mask", stretch(), [img([0, 0, 0, 0.3], False)], key=k + ".btnMask", active=False)])])
    ], key="cellObj", active=False)


def growth_fund_page():
    d = Doc()
    cell = fund_cell(d)
    content = d.obj("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
                    [], key="content")
    # The viewport keeps its top edge: an unbought grade shortens it from below for the purchase hint.
    viewport = d.obj("RectGridViewport", {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                          "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                     [img([0, 0, 0, 0.05]), {"type": "RectMask2D"},
                      {"type": "ScrollRect", "content": T("content"), "horizontal": False},
                      {"type": "RecyclingGrid", "key": "grid", "vertical": True, "spacing": [0, 0]}], [content],
                     key="viewport")
    frame = d.obj("GridFrame", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                "anchoredPosition": [0, -470], "sizeDelta": [980, -640]},
                  [dict(img([1, 1, 1, 1], False), key="leftProgress")], [viewport])
    hint = d.obj("RectPurchaseHintUnit", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 370],
                                          "sizeDelta": [980, 380]}, [dict(img(BACKDROP, False), key="bottomBg")], [
        d.obj("TextPurchaseHintUnit", at(0, 60, 900, 60), [text("", 30, key="hint1")]),
        d.obj("TextPurchaseHintUnit2", at(0, -20, 900, 60), [text("", 30, key="hint2")])], key="hint")
    # The price and the buy button stay below the list, bought or not.
    buy = d.obj("Purchase", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 95],
                             "sizeDelta": [980, 150]}, [], [
        d.obj("TextOriginPrice", at(-250, 25, 260, 50), [text("", 28, key="origin")]),
        d.obj("Discount", at(-250, -35, 200, 50), [img(RED, False)], [
            d.obj("TextDiscountStr", stretch(), [text("", 28, key="discount")])]),
        d.obj("BtnPurchase", at(150, 0, 380, 120), [img(GREEN), {"type": "Button", "key": "buy"}], [
            d.obj("TextPurchasePrice", stretch(), [text("", 40, key="price")])])])
    header = d.obj("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 440]},
                   [dict(img(BACKDROP, False), key="topBg")], [
        d.obj("top_banner", at(0, 60, 1000, 220), [dict(img(BACKDROP, False), key="banner")], [
            d.obj("Season1", stretch(), [], [loc(d, "Label", at(0, -70, 900, 50), "GemBooster_Banner_1", 28)]),
            d.obj("Season2", stretch(), [], [loc(d, "Label", at(0, -70, 900, 50), "GemBooster_Banner_2", 28)],
                  active=False)]),
        d.obj("TextTitle_TXT", at(0, 170, 800, 70), [text("", 46, key="title")]),
        button(d, "BtnClose", 460, 170, 90, 90, "X", color=GREY, key="close"),
        d.obj("Level", at(0, -120, 600, 60), [], [
            loc(d, "Label", at(-100, 0, 380, 60), "Season_Pass_Player_Level", 30, "Right"),
            # A word's space apart from its label.
            d.obj("TextCurrentSimLevelScore", at(175, 0, 140, 60), [text("", 40, "Left", key="level")])]),
        d.obj("DiamondIconTransform", at(380, -120, 10, 10), [], key="diamondTarget")])
    main = d.obj("Main", stretch(), [dict(img(PANEL_DARK, False), key="mainBg")], [header, frame, hint, buy, cell])
    page = {"type": "GrowthFundPage", "LayerName": "Normal", "BtnClose": C("close.btn"), "BtnPurchase": C("buy"),
            "TextCurrentSimLevelScore": C("level"), "TextTitle_TXT": C("title"), "TextPurchaseHintUnit": C("hint1"),
            "TextPurchaseHintUnit2": C("hint2"), "TextPurchasePrice": C("price"), "TextOriginPrice": C("origin"),
            "TextDiscountStr": C("discount"), "Scroller": C("grid"), "RectGridViewport": T("viewport"),
            "DiamondIconTransform": T("diamondTarget"), "RectPurchaseHintUnit": O("hint"), "rowTemplate": O("cellObj"),
            "top_banner_Image": C("banner"), "left_progress_bg_Image": C("leftProgress"),
            "bottom_bg_Image": C("bottomBg"), "main_bg_Image": C("mainBg"), "top_bg_Image": C("topBg")}
    write("GrowthFundPage", "6a2e9c41-7b3d-4e58-9f10-2c4d8e6a1b05", page_root(d, "GrowthFundPage", page, [main]))


def only_one_gift_page():
    d = Doc()
    main = d.obj("Main", at(0, 0, 880, 1100), [img([0.55, 0.2, 0.3, 1])], [
        loc(d, "Title", at(0, 450, 760, 80), "OnlyOneGift_Title", 46),
        button(d, "_btnClose", 390, 480, 90, 90, "X", color=GREY, key="close"),
        d.obj("Discount", at(-280, 300, 220, 90), [img(GOLD, False)], [
            d.obj("_txtDiscount", stretch(), [text("", 40, key="discount", color=(0, 0, 0, 1))])]),
        loc(d, "Desc", at(0, 120, 760, 160), "OnlyOneGift_Desc", 30),
        d.obj("Bonus", at(0, -60, 600, 80), [], [
            loc(d, "Label", at(-110, 0, 360, 80), "OnlyOneGift_Bonus", 30, "Right"),
            d.obj("_txtBonus", at(180, 0, 200, 80), [text("", 44, "Left", key="bonus", color=GOLD)])]),
        d.obj("TimeLeft", at(0, -200, 700, 60), [], [
            d.obj("_txtTimeLeft", stretch(), [text("", 32, key="timeLeft")])]),
        d.obj("_btnBuy", at(0, -380, 420, 130), [img(GREEN), {"type": "Button", "key": "buy"}], [
            d.obj("_txtPrice", stretch(), [text("", 42, key="price")])])])
    page = {"type": "OnlyOneGiftPage", "LayerName": "Popup", "_btnClose": C("close.btn"), "_btnBuy": C("buy"),
            "_txtPrice": C("price"), "_txtDiscount": C("discount"), "_txtTimeLeft": C("timeLeft"),
            "_txtBonus": C("bonus")}
    write("OnlyOneGiftPage", "6a2e9c41-7b3d-4e58-9f10-2c4d8e6a1b06",
          page_root(d, "OnlyOneGiftPage", page, [d.obj("Shade", stretch(), [img(SHADE)]), main]))


if __name__ == "__main__":
    battle_pass_page()
    purchase_page()
    poster_page()
    pickup_star_page()
    growth_fund_page()
    only_one_gift_page()
