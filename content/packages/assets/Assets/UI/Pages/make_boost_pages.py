#!/usr/bin/env python3
"""Writes the pages of the boosts and the two events: the offer pop-ups, the double-buff page, the wealth ladder's
three pages and the tower's page, unlock pop-up and help page. Edit the layouts here and rerun."""
from palette import BLUE, CARD, GOLD, GREEN, GREY, INK, LIGHT, PANEL as LIGHT_PANEL, RED, SHADE
from make_hud_pages import Doc, C, O, T, img, pic, text, at, stretch, write, ad_icon
from make_help_pages import button, loc, page_root
import phone_frame

PANEL = [0.16, 0.2, 0.28, 0.96]


def ad_button(d, name, x, y, key, ad_id=5, comp="AdEventBtnCtrlBasic", extra=None):
    """The shared rewarded-ad button: loading look, video icon and label."""
    k = key
    return d.obj(name, at(x, y, 340, 110), [img(GREEN), {"type": "Button", "key": k + "Btn"},
                                            dict({"type": comp, "key": k, "ID": ad_id,
                                             "goLoadingAd": O(k + "Loading"), "goAd": O(k + "Ad"),
                                             "adIcon": O(k + "Icon"), "Label_Watch": T(k + "Label"), "btn": C(k + "Btn")}, **(extra or {}))], [
        d.obj("Loading", stretch(), [text("...", 30)], key=k + "Loading", active=False),
        d.obj("Ad", stretch(), [], [
            d.obj("Icon", at(-110, 0, 60, 60), [ad_icon()], key=k + "Icon"),
            d.obj("Label", at(30, 0, 220, 60), [text("Watch", 32)], key=k + "Label")], key=k + "Ad")])


def extra_cash_page():
    d = Doc()
    diamond = button(d, "btnDiamond", 200, -230, 300, 110, key="diamond", active=False, children=[
        d.obj("DiamondIcon", at(-100, 0, 50, 50), [img(BLUE, False)]),
        d.obj("textDiamondCostAmount", at(30, 0, 180, 60), [text("", 32, key="diamondCost")])])
    body = d.obj("MainLayer", at(0, 0, 1000, 900), [], [
        d.obj("bg", at(0, 0, 1000, 900), [img(PANEL)]),
        d.obj("Title", at(0, 370, 800, 90), [text("Extra cash", 40)]),
        button(d, "btnClose", 450, 390, 90, 90, "X", key="close"),
        d.obj("CashIcon", at(0, 180, 160, 160), [img([1, 0.85, 0.2, 1], False)]),
        d.obj("textCashAmount", at(0, 40, 700, 80), [text("", 48, key="cashAmount")]),
        d.obj("IncomeLabel", at(-120, -60, 300, 50), [text("Income", 28)]),
        d.obj("textIncomePerSecond", at(120, -60, 300, 50), [text("", 30, key="income")]),
        ad_button(d, "adEventBtn", -180, -230, "ad"),
        diamond,
        d.obj("_rectCommonPackGroup", at(0, -380, 900, 100), [img([0.3, 0.3, 0.4, 1])], key="packs", active=False)])
    page = {"type": "AdditionalFeaturePopPage_ExtraCash", "LayerName": "Popup", "adEventId": 5,  # ExtraCash
           
            "textCashAmount": C("cashAmount"),
            "textIncomePerSecond": C("income"), "adEventBtn": C("ad"), "btnClose": C("close.btn"),
            "btnDiamond": C("diamond.btn"), "textDiamondCostAmount": C("diamondCost"), "_rectCommonPackGroup": O("packs")}
    write("AdditionalFeaturePopPage_ExtraCash", "5e0c2a71-8d3b-4f6e-9a15-c7b2d4e8f061",
          page_root(d, "AdditionalFeaturePopPage_ExtraCash", page, [d.obj("Shade", stretch(), [img([0, 0, 0, 0.6])]), body]))


def extra_exp_page():
    d = Doc()
    body = d.obj("MainLayer", at(0, 0, 1000, 800), [], [
        d.obj("bg", at(0, 0, 1000, 800), [img(PANEL)]),
        d.obj("Title", at(0, 320, 800, 90), [text("Extra experience", 40)]),
        button(d, "btnClose", 450, 340, 90, 90, "X", key="close"),
        d.obj("CardIcon", at(0, 130, 160, 160), [img([0.55, 0.8, 1, 1], False)]),
        d.obj("textExpAmount", at(0, -10, 700, 80), [text("", 48, key="expAmount")]),
        d.obj("CardLabel", at(0, -80, 700, 50), [text("Tenant experience cards", 28)]),
        ad_button(d, "adEventBtn", 0, -200, "ad", ad_id=6),
        d.obj("_rectCommonPackGroup", at(0, -330, 900, 80), [img([0.3, 0.3, 0.4, 1])], key="packs", active=False)])
    page = {"type": "AdditionalFeaturePopPage_ExtraExp", "LayerName": "Popup", "adEventId": 6,  # ExtraExp
           
            "textExpAmount": C("expAmount"), "adEventBtn": C("ad"), "btnClose": C("close.btn"),
            "_rectCommonPackGroup": O("packs")}
    write("AdditionalFeaturePopPage_ExtraExp", "3b7e91d4-26a5-4c08-8f3e-5d1a9c7b2e40",
          page_root(d, "AdditionalFeaturePopPage_ExtraExp", page, [d.obj("Shade", stretch(), [img([0, 0, 0, 0.6])]), body]))


POP_CLIP = {"$asset": {"guid": "9d2f4b61-7c3e-4a85-b1d0-6e5a3c8f2b17", "local": 0}}
FACTOR_CLIP = {"$asset": {"guid": "9d2f4b61-7c3e-4a85-b1d0-6e5a3c8f2b18", "local": 0}}
BAR_LENGTH = 800
BADGE_BG = [0.24, 0.2, 0.36, 1]


def shine(key):
    return {"type": "ParticleSystem", "key": key, "duration": 0.5, "lifetime": 0.5, "loop": False, "playOnAwake": False}


def buff_half(d, k, income):
    """One tab's content: time left, the phase bar with markers and badges, the stored most, ad and diamonds."""
    unit = "DoubleIncomeFactorUnit" if income else "DoubleIntimacyFactorUnit"
    sfx = "" if income else "Intimacy"
    ad = "DoubleIncomeAdBtn" if income else "DoubleIntimacyAdBtn"
    badge = d.obj("FactorUnit", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [0, 0],
                                 "sizeDelta": [170, 86]},
                  [{"type": unit, "key": k + "unit", "imageDialogBox": C(k + "unitBox"), "imageCash": C(k + "unitIcon"),
                    "textMultiplier": C(k + "unitText"), "imgSatisfied": O(k + "unitLit"), "shiny": C(k + "unitShine"),
                    "PopAnimation": C(k + "unitPop"), "ScalaAnimation": C(k + "unitScala")},
                   {"type": "SimpleAnimation", "key": k + "unitPop", "Clips": [{"PlayName": "Pop", "Clip": POP_CLIP}]},
                   {"type": "SimpleAnimation", "key": k + "unitScala",
                    "Clips": [{"PlayName": "DoubleIncomeFactorUnitsAnim", "Clip": FACTOR_CLIP}]}], [
        d.obj("imageDialogBox", stretch(), [dict(img(BADGE_BG, False), key=k + "unitBox")]),
        d.obj("imageCash", at(-50, 0, 56, 56), [dict(img([1, 1, 1, 1], False), key=k + "unitIcon")]),
        d.obj("textMultiplier", at(28, 0, 104, 70), [{"type": "Text", "key": k + "unitText", "text": "", "fontSize": 40,
                                                      "autoSize": True, "fontSizeMin": 18, "fontSizeMax": 40,
                                                      "alignment": "Center", "raycastTarget": False,
                                                      "color": [1, 1, 1, 1]}]),
        d.obj("imgSatisfied", at(0, -48, 60, 10), [img(GOLD, False)], key=k + "unitLit", active=False),
        d.obj("Shine", at(0, 0, 10, 10), [shine(k + "unitShine")])], key=k + "unitTmpl")
    marker = d.obj("LowerMarker", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [0, 0],
                                   "sizeDelta": [6, 56]}, [img([1, 1, 1, 0.9], False)], key=k + "lowerTmpl")
    strip = lambda name, y, h, key, kids: d.obj(name, {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                       "pivot": [0, 0.5], "anchoredPosition": [-BAR_LENGTH / 2, y],
                                                       "sizeDelta": [BAR_LENGTH, h]}, [], kids, key=key)
    fill = d.obj("Fill", stretch(), [img(GOLD, False)], key=k + "fill")
    bar = d.obj("_slider" + sfx, at(0, 40, BAR_LENGTH, 40),
                [img([0.08, 0.08, 0.12, 1], False), {"type": "Slider", "key": k + "slider", "fillRect": T(k + "fill"),
                                                      "interactable": False}],
                [d.obj("FillArea", stretch(), [], [fill])])
    direct = d.obj("DirectGet", stretch(), [], [loc(d, "Label", at(0, 18, 300, 50), "Ad_DoubleProfit_Free", 32)],
                   key=k + "direct", active=False)
    ad_btn = d.obj("_btnAd" + sfx, at(-220, -250, 380, 130), [img(GREEN), {"type": "Button", "key": k + "adBtn"},
                                                        {"type": "WeakGuideUiRef", "Id": ad},
                                                        {"type": ad, "key": k + "ad", "ID": 2 if income else 24,
                                                         "goLoadingAd": O(k + "adLoading"), "goAd": O(k + "adLook"),
                                                         "adIcon": O(k + "adIcon"), "DirectGet": O(k + "direct"),
                                                         "TMP_Watch": T(k + "adLabel"), "btn": C(k + "adBtn")}], [
        d.obj("Loading", stretch(), [text("...", 30)], key=k + "adLoading", active=False),
        d.obj("Ad", stretch(), [], [
            d.obj("Icon", at(-130, 18, 50, 50), [ad_icon()], key=k + "adIcon"),
            d.obj("Label", at(30, 18, 260, 50), [], [loc(d, "Text", stretch(), "Ad_DoubleProfit_Watch", 32)],
                  key=k + "adLabel")], key=k + "adLook"),
        direct,
        d.obj("_textAdAddTime" + sfx, at(0, -32, 340, 44), [text("", 28, key=k + "adTime")])])
    diamond = d.obj("_btnDiamond" + sfx, at(220, -250, 380, 130), [img(BLUE), {"type": "Button", "key": k + "diamondBtn"}], [
        d.obj("DiamondIcon", at(-70, 18, 46, 46), [img([0.6, 0.9, 1, 1], False)]),
        d.obj("_textDiamondCost" + sfx, at(30, 18, 160, 50), [text("", 34, key=k + "cost")]),
        d.obj("_textDiamondAddTime" + sfx, at(0, -32, 340, 44), [text("", 28, key=k + "diamondTime")])], key=k + "diamondObj")
    content = d.obj("IncomeContent" if income else "IntimacyContent", at(0, -10, 1000, 700), [], [
        loc(d, "Caption", at(0, 270, 800, 50), "Ad_DoubleProfit_Income" if income else "Ad_DoubleProfit_Intimacy", 32),
        d.obj("_textCountdown" + sfx, at(0, 215, 600, 56), [text("", 40, key=k + "countdown", color=(1, 0.91, 0.57, 1))]),
        strip("_factorUnitParent" + sfx, 130, 90, k + "units", [badge]),
        bar,
        strip("_factorUnitLowerParent" + sfx, 40, 56, k + "lowers", [marker]),
        d.obj("Shine", at(0, 40, 10, 10), [shine(k + "shine")]),
        loc(d, "LimitLabel", at(-195, -50, 400, 50), "Ad_DoubleProfit_Limit", 28, "Right"),
        d.obj("_textCumulativeLimit" + sfx, at(175, -50, 300, 50), [text("", 30, "Left", key=k + "limit")]),
        ad_btn, diamond], key=k + "content")
    return content


def double_income_page():
    d = Doc()

    def tab(name, key, idt, x, dot_key, content_key, dot_name):
        return d.obj(name, at(x, 0, 300, 90), [img(GREY), {"type": "UITab", "key": key, "group": C("buffTabs"),
                                                          "brightObject": [O(key + "On")], "content": [O(content_key)]}], [
            d.obj("On", stretch(), [img(GREEN, False)], key=key + "On", active=False),
            loc(d, "Label", stretch(), idt, 30),
            d.obj(dot_name, at(135, 35, 28, 28), [img(RED, False)], key=dot_key, active=False)], key=key + "Obj")

    income = buff_half(d, "in_", True)
    intimacy = buff_half(d, "it_", False)
    tabs = d.obj("Tabs", at(0, 340, 640, 90), [{"type": "UITabGroup", "key": "buffTabs"}], [
        tab("_tabDoubleIncome", "tabIncome", "Ad_DoubleProfit_Tab_Income", -160, "incomeDot", "in_content",
            "_objIncomeRedPoint"),
        tab("_tabDoubleIntimacy", "tabIntimacy", "Ad_DoubleProfit_Tab_Intimacy", 160, "intimacyDot", "it_content",
            "_objIntimacyRedPoint")])
    bg = d.obj("_rectBg", at(0, 0, 1000, 877), [img([0.16, 0.2, 0.28, 0.98])], [
        loc(d, "_objTitle", at(0, 340, 700, 80), "Ad_DoubleProfit_Title", 42),
        tabs, income, intimacy,
        button(d, "_btnClose", 450, 390, 90, 90, "X", key="close"),
        button(d, "_btnClose2", 0, -365, 300, 76, key="close2", color=GREY,
               children=[loc(d, "Label", stretch(), "Ad_DoubleProfit_Close", 30)])], key="bg")
    page = {"type": "DoubleIncomePage", "LayerName": "Popup", "length": BAR_LENGTH,
            "_btnClose": C("close.btn"), "_btnClose2": C("close2.btn"), "_objTitle": O("_objTitle"), "_rectBg": T("bg"),
            "_uiShinySlider": C("in_shine"), "_uiShiny2Slider": C("it_shine")}
    for k, suffix, tab_key, dot in (("in_", "", "tabIncome", "incomeDot"), ("it_", "Intimacy", "tabIntimacy", "intimacyDot")):
        page.update({
            ("_tabDoubleIncome" if k == "in_" else "_tabDoubleIntimacy"): C(tab_key),
            ("_objIncomeRedPoint" if k == "in_" else "_objIntimacyRedPoint"): O(dot),
            "_btnAd" + suffix: C(k + "ad"), "_btnDiamond" + suffix: C(k + "diamondBtn"),
            "_textDiamondCost" + suffix: C(k + "cost"), "_slider" + suffix: C(k + "slider"),
            "_textCumulativeLimit" + suffix: C(k + "limit"), "_textCountdown" + suffix: C(k + "countdown"),
            "_factorUnitParent" + suffix: T(k + "units"), "_factorUnitTemplate" + suffix: C(k + "unit"),
            "_factorUnitLowerParent" + suffix: T(k + "lowers"), "_factorUnitLowerTemplate" + suffix: T(k + "lowerTmpl"),
            "_textAdAddTime" + suffix: C(k + "adTime"), "_textDiamondAddTime" + suffix: C(k + "diamondTime")})
    write("DoubleIncomePage", "c41a7e25-9b3d-4f60-8e27-1d5b9a3c6f84",
          page_root(d, "DoubleIncomePage", page, [d.obj("Shade", stretch(), [img(SHADE)]), bg]))


# --- The wealth ladder ------------------------------------------------------------------------------------------

ROW_H = 190
LIST_W = 940
ATTENTION_CLIP = {"$asset": {"guid": "9d2f4b61-7c3e-4a85-b1d0-6e5a3c8f2b17", "local": 0}}  # the pop clip
UNLOCK_CLIP = {"$asset": {"guid": "5f1c7a52-3b9e-4d1a-8e66-0c2d4b7a9e31", "local": 0}}  # a flash that fades out
DARK = [0.1, 0.12, 0.18, 1]


def top(x, y, w, h):
    """A rect hung from its parent's top edge by its own top."""
    return {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def rank_cell(d, name, rect, k, active=True):
    return d.obj(name, rect, [{"type": "CanvasGroup"}, img(LIGHT_PANEL, False),
                              {"type": "WealthRankCell", "key": k, "_icon": C(k + "head"), "_rankIcon": C(k + "medal"),
                               "_rankText": C(k + "rank"), "_nameText": C(k + "name"), "_wealthText": C(k + "wealth")}], [
        d.obj("Edge", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 6]},
              [img([0.8, 0.76, 0.68, 1], False)]),
        d.obj("_rankIcon", at(-390, 0, 100, 100), [dict(img([1, 1, 1, 1], False), key=k + "medal")]),
        d.obj("_rankText", at(-390, 0, 140, 80), [text("", 44, color=INK, key=k + "rank")]),
        d.obj("_icon", at(-250, 0, 130, 130), [dict(img([1, 1, 1, 1], False), key=k + "head")]),
        d.obj("_nameText", at(-20, 0, 300, 70), [text("", 36, "Left", color=INK, key=k + "name")]),
        d.obj("_wealthText", at(300, 0, 260, 70), [text("", 36, "Right", color=INK, key=k + "wealth")]),
    ], key=k + "obj", active=active)


def wealth_rank_page():
    d = Doc()
    content = d.obj("_content", top(0, 0, LIST_W, 0), [], [
        rank_cell(d, "_cell", top(0, 0, LIST_W, ROW_H), "cellTmpl", active=False)], key="content")
    scroll = d.obj("_scroll", at(0, 90, LIST_W, 940), [
        img([0, 0, 0, 0.01]), {"type": "RectMask2D"}, {"type": "CanvasGroup", "key": "listGroup"},
        {"type": "ScrollRect", "content": T("content"), "horizontal": False, "vertical": True}], [
        content,
        d.obj("_notEnterMask", stretch(), [img([0.05, 0.05, 0.08, 0.55], False)], [
            loc(d, "Label", at(0, 0, 800, 80), "WealthRank_Not_Entered", 40)], key="notEnter", active=False),
    ], key="scroll")
    cover = d.obj("_scrollerCover", at(0, 90, LIST_W, 940), [img([0, 0, 0, 0.01])], key="cover", active=False)
    diamond_btn = lambda name, idt, key, color: d.obj(name, at(0, -560, 520, 150), [
        img(color), {"type": "Button", "key": key + ".btn"}], [
        loc(d, "Label", at(-60, 0, 300, 60), idt, 40),
        # The diamond stays clear of the amount's first digit.
        d.obj("Diamond", at(130, 0, 50, 50), [pic("diamond")]),
        d.obj("Amount", at(222, 0, 100, 60), [text("", 36, "Left", key=key + ".amount")])], key=key, active=False)
    bottom = d.obj("Bottom", at(0, -560, LIST_W, 200), [{"type": "CanvasGroup", "key": "bottomGroup"}], [
        d.obj("_bottomPlayerCellPos", at(0, 0, LIST_W, ROW_H), [], key="bottomPos"),
        rank_cell(d, "_bottomPlayerCell", at(0, 0, LIST_W, ROW_H), "bottomCell")])
    bottom["rect"]["anchoredPosition"] = [0, -560]
    fx = d.obj("_rankUpFx", at(0, 0, 10, 10), [{"type": "ParticleSystem", "key": "rankUpFx", "duration": 0.5, "lifetime": 0.5,
                                                 "loop": False, "playOnAwake": False}], active=False)
    dropdown = d.obj("DropdownSorting", at(-60, 640, 560, 90), [img(GREY), {"type": "Dropdown", "key": "dropdown",
                                                                           "captionText": C("caption")}], [
        d.obj("Label", stretch(), [text("", 36, key="caption")])])
    body = d.obj("MainLayer", at(0, 0, 1000, 1440), [img(DARK)], [
        dropdown,
        button(d, "_infoButton", 300, 640, 90, 90, "i", key="info"),
        d.obj("m_btnSortingDirection", at(420, 640, 80, 80), [img(GREY), {"type": "Button"}], [
            d.obj("Label", stretch(), [text("v", 30)])]),
        scroll, cover, bottom,
        diamond_btn("_updateButton", "WealthRank_RankUp", "rankUp", GREEN),
        diamond_btn("_promoteButton", "WealthRank_Promote", "promote", BLUE),
        d.obj("_diamondFlyTrans", at(140, -560, 10, 10), [], key="fly"),
        fx])
    # The rank-up button's attention pulse.
    body["children"][-3]["components"].append({"id": d.nid(), "type": "SimpleAnimation",
                                               "fields": {"Clips": [{"PlayName": "Attention", "Clip": ATTENTION_CLIP}]}})
    d.comps["rankUpAnim"] = body["children"][-3]["components"][-1]["id"]
    page = {"type": "WealthRankPage", "LayerName": "Normal", "PhoneUI": C("wr.phone"), "CloseAnimType": "SimpleAnimation",
            "_cell": C("cellTmpl"), "_content": T("content"), "_scroll": T("scroll"), "_scrollCanvasGroup": C("listGroup"),
            "_topBottomPadding": 5, "_cellHeight": ROW_H, "DropdownSorting": C("dropdown"), "_infoButton": C("info.btn"),
            "_notEnterMask": O("notEnter"), "_scrollerCover": O("cover"), "_bottomCanvasGroup": C("bottomGroup"),
            "_bottomPlayerCell": C("bottomCell"), "_bottomPlayerCellPos": T("bottomPos"),
            "_updateButton": C("rankUp.btn"), "_updateDiamondText": C("rankUp.amount"),
            "_promoteButton": C("promote.btn"), "_promoteDiamondText": C("promote.amount"),
            "_diamondFlyTrans": T("fly"), "_rewardStateAnime": C("rankUpAnim"), "_rankUpFx": C("rankUpFx")}
    write("WealthRankPage", "6b2d8e41-3f7a-4c59-b1e6-0a9d4c7f3e25",
          page_root(d, "WealthRankPage", page, [phone_frame.backdrop(d, DARK), body, phone_frame.frame(d, "wr.", 4)], extra=[phone_frame.frame_clips()]))


def promote_cell(d, name, y, k):
    return d.obj(name, at(0, y, 900, 170), [img(LIGHT_PANEL, False), {"type": "WealthPromoteCell", "key": k, "_jumpBtn": C(k + "jump.btn"),
                                             "_inProgressBtn": C(k + "wait.btn"), "_normalBG": O(k + "normal"),
                                             "_completeBG": O(k + "complete"), "_completeLayer": O(k + "done"),
                                             "_descText": C(k + "desc"), "_progressText": C(k + "progress"),
                                             "_redColor": [0.8, 0.2, 0.2, 1], "_greenColor": [0.15, 0.5, 0.25, 1]}], [
        d.obj("_normalBG", {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [12, 0]},
              [img([0.8, 0.2, 0.2, 1], False)], key=k + "normal"),
        d.obj("_completeBG", {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [12, 0]},
              [img([0.15, 0.5, 0.25, 1], False)], key=k + "complete", active=False),
        d.obj("_descText", at(-140, 0, 540, 80), [text("", 32, "Left", color=INK, key=k + "desc")]),
        d.obj("_progressText", at(190, 0, 180, 60), [text("", 30, color=INK, key=k + "progress")]),
        d.obj("_completeLayer", at(370, 0, 140, 90), [img(GREEN, False)], [
            d.obj("Label", stretch(), [text("OK", 32)])], key=k + "done", active=False),
        button(d, "_jumpBtn", 370, 0, 140, 90, key=k + "jump", active=False,
               children=[loc(d, "Label", stretch(), "WealthRank_Go", 30)]),
        button(d, "_inProgressBtn", 370, 0, 140, 90, key=k + "wait", color=GREY,
               children=[loc(d, "Label", stretch(), "WealthRank_In_Progress", 26)]),
    ], key=k + "obj")


def wealth_promote_page():
    d = Doc()
    body = d.obj("MainLayer", at(0, 0, 1000, 1000), [img(DARK)], [
        loc(d, "Title", at(0, 420, 800, 80), "WealthRank_Promote_Title", 42),
        promote_cell(d, "_playerLevelCell", 220, "lv."),
        promote_cell(d, "_levelUnlockCell", 30, "map."),
        promote_cell(d, "_wealthCell", -160, "wealth."),
        button(d, "_promoteBtn", 0, -380, 460, 130, key="promote", color=GREEN,
               children=[loc(d, "Label", stretch(), "WealthRank_Promote", 40)]),
        d.obj("_promoteFX", at(0, -380, 10, 10), [{"type": "ParticleSystem", "key": "promoteFx", "duration": 0.8,
                                                   "lifetime": 0.8, "loop": False, "playOnAwake": False}]),
    ])
    bg = d.obj("_bgCloseBtn", stretch(), [img([0, 0, 0, 0.5]), {"type": "Button", "key": "bgClose"}])
    cover = d.obj("_cover", stretch(), [img([0, 0, 0, 0.01])], key="cover", active=False)
    page = {"type": "WealthRankPromotePage", "LayerName": "Normal", "PhoneUI": C("wp.phone"),
            "CloseAnimType": "SimpleAnimation", "_playerLevelCell": C("lv."), "_levelUnlockCell": C("map."),
            "_wealthCell": C("wealth."), "_promoteBtn": C("promote.btn"), "_bgCloseBtn": C("bgClose"),
            "_promoteFX": C("promoteFx"), "_cover": O("cover")}
    write("WealthRankPromotePage", "6b2d8e41-3f7a-4c59-b1e6-0a9d4c7f3e26",
          page_root(d, "WealthRankPromotePage", page, [bg, body, cover, phone_frame.frame(d, "wp.", -1)],
                    extra=[phone_frame.frame_clips()]))


def help_page(name, guid, title, steps, prefix):
    d = Doc()
    groups = [d.obj("Step%d" % (i + 1), at(0, 200 - 170 * i, 800, 150), [{"type": "CanvasGroup", "key": "step%d" % i},
                                                                         img([0.22, 0.26, 0.36, 1], False)], [
        d.obj("Number", at(-340, 0, 80, 80), [img(GOLD, False)], [d.obj("Label", stretch(), [text(str(i + 1), 40, color=INK)])]),
        loc(d, "Text", at(50, 0, 640, 130), idt, 30)]) for i, idt in enumerate(steps)]
    body = d.obj("Main", at(0, 0, 900, 900), [img(PANEL)], [
        loc(d, "Title", at(0, 370, 700, 80), title, 42),
        button(d, "_btnClose", 400, 390, 80, 80, "X", key="close", color=GREY)] + groups)
    page = {"type": name, "LayerName": "Popup", "_canvasGroups": [C("step%d" % i) for i in range(len(steps))],
            "_btnClose": C("close.btn")}
    write(name, guid, page_root(d, name, page, [d.obj("Shade", stretch(), [img(SHADE)]), body]))


# --- The tower -------------------------------------------------------------------------------------------------

FLOORS = 5
FLOOR_H = 200


def shine_obj(d, name, key, rect=None, active=True):
    return d.obj(name, rect or at(0, 0, 10, 10), [shine(key)], active=active)


def tower_reward_cell(d, name, x, k):
    """A compact reward cell under the story event's cell paths."""
    return d.obj(name, at(x, 0, 104, 150), [{"type": "ZevedizAdozRewardCell", "key": k}], [
        d.obj("BG", stretch(), [img(CARD, False)], [
            d.obj("@_btnReward", stretch(), [img([1, 1, 1, 0.01]), {"type": "Button"}]),
            d.obj("Mask", at(0, 20, 90, 90), [{"type": "RectMask2D"}], [
                d.obj("@_imgAircraftIcon", stretch(), [img([1, 1, 1, 1], False)], [
                    d.obj("@_imgAircraftType", at(30, -30, 24, 24), [img(GOLD, False)])], active=False)]),
            d.obj("@_imgIcon", at(0, 20, 80, 80), [img([1, 1, 1, 1], False)], [
                d.obj("@_textDynMin", at(0, -46, 110, 24), [text("", 18, color=INK)])], active=False),
            d.obj("@_imgTenantExp", at(0, 20, 80, 80), [img([1, 1, 1, 1], False)], active=False),
            d.obj("@_imgLuckyDrop", at(0, 20, 80, 80), [img([1, 1, 1, 1], False)], [
                d.obj("@star_root", at(0, -36, 100, 20), [])], active=False),
            d.obj("@_rectpet_IconRoot", at(0, 20, 90, 90), [], [
                d.obj("@special_bg", stretch(), [img([0.9, 0.85, 0.75, 1], False)]),
                d.obj("@PetIcon", stretch(), [img([1, 1, 1, 1], False)]),
                d.obj("Image", at(0, -40, 90, 24), [img([0.16, 0.2, 0.28, 1], False)], [
                    d.obj("@pet_name", stretch(), [text("", 16)])])], active=False),
            d.obj("@_textRewardValue", at(0, -52, 110, 40), [text("", 26, color=INK)])])], key=k + "obj")


def claim_unit(d, k, w, h):
    """The row's claim buttons: free, rewarded ad and store price, one shown by the floor's kind."""
    price = d.obj("CommonBtnPurchaseIap", at(0, 0, w, h), [
        img(BLUE), {"type": "Button", "key": k + "buy"},
        {"type": "CommonBtnPurchaseIap", "key": k + "iap", "btnBuy": C(k + "buy"), "buyText": C(k + "price"),
         "buyAnim": O(k + "loading"), "textDiscount": C(k + "rate"), "discountPriceText": C(k + "full")}], [
        d.obj("buyText", at(0, 0, w - 20, 50), [text("", 30, key=k + "price")]),
        d.obj("discountPriceText", at(0, -30, w - 20, 26), [text("", 20, key=k + "full")], active=False),
        d.obj("buyAnim", at(0, 0, 100, 50), [text("...", 30)], key=k + "loading", active=False),
        d.obj("Badge", at(w / 2 - 20, h / 2, 80, 36), [img(RED)], [
            d.obj("textDiscount", stretch(), [text("", 20, key=k + "rate")])], active=False)], key=k + "iapObj")
    ad = d.obj("AdEventBtn", at(0, 0, w, h), [img(GREEN), {"type": "Button", "key": k + "adBtn"},
                                               {"type": "AdEventBtnCtrlBasic", "key": k + "ad", "ID": 13,
                                                "goLoadingAd": O(k + "adLoading"), "goAd": O(k + "adLook"),
                                                "adIcon": O(k + "adIcon"), "Label_Watch": T(k + "adLabel"),
                                                "btn": C(k + "adBtn")}], [
        d.obj("Loading", stretch(), [text("...", 30)], key=k + "adLoading", active=False),
        d.obj("Ad", stretch(), [], [
            d.obj("Icon", at(-w / 2 + 34, 0, 44, 44), [ad_icon()], key=k + "adIcon"),
            d.obj("Label", at(20, 0, w - 70, 50), [], [loc(d, "Text", stretch(), "TowerEvent_Claim", 28)], key=k + "adLabel")],
              key=k + "adLook")], key=k + "adObj")
    free = button(d, "FreeBtn", 0, 0, w, h, key=k + "free", color=GREEN,
                  children=[loc(d, "Label", stretch(), "TowerEvent_Claim", 30)])
    return [free, ad, price]


def reward_row(d, name, kind, y, h, k, cells):
    w = 590
    unit = claim_unit(d, k, 150, 90)
    comp = {"type": kind, "key": k, "_txtFloor": C(k + "floor"), "_objRewardItemBg": O(k + "itemBg"),
            "_objButtonRoot": O(k + "buttons"), "FreeBtn": C(k + "free.btn"), "_objLock": O(k + "lock"),
            "_objRedDot": O(k + "dot"), "_objClaimedMask": O(k + "claimed"),
            "rewardCells": [C(k + "cell%d" % i) for i in range(cells)], "AdEventBtn": C(k + "ad"),
            "CommonBtnPurchaseIap": C(k + "iap"), "_animUnlockArea": C(k + "unlockAnim")}
    face = [0.95, 0.88, 0.62, 1] if kind == "TowerRewardBigReward" else LIGHT_PANEL
    return d.obj(name, at(240, y, w, h), [img(face, False), comp], [
        d.obj("_txtFloor", at(-255, 0, 70, 50), [text("", 34, color=INK, key=k + "floor")]),
        d.obj("RewardItemBg", at(-45, 0, 340, 160), [img([0.9, 0.86, 0.78, 1], False)], [
            tower_reward_cell(d, "Cell%d" % i, -112 + 112 * i, k + "cell%d" % i) for i in range(cells)], key=k + "itemBg"),
        d.obj("ButtonRoot", at(210, 0, 150, 90), [], unit, key=k + "buttons"),
        d.obj("RedDot", at(280, h / 2 - 16, 28, 28), [img(RED, False)], key=k + "dot", active=False),
        d.obj("ClaimedMask", stretch(), [img([0.1, 0.1, 0.12, 0.55], False)], [
            loc(d, "Label", at(210, 0, 160, 60), "Common_Button_Claimed", 30)], key=k + "claimed", active=False),
        d.obj("UnlockArea", at(-45, 0, 340, 160), [{"type": "CanvasGroup"}, img([0.2, 0.22, 0.28, 0.35], False),
                                                    {"type": "SimpleAnimation", "key": k + "unlockAnim",
                                                     "Clips": [{"PlayName": "Unlock", "Clip": UNLOCK_CLIP}]}], [
            d.obj("Lock", at(148, 58, 40, 40), [img(GREY, False)], key=k + "lock")]),
    ], key=k + "obj")


def tower_event_page():
    d = Doc()
    floors = []
    for i in range(FLOORS):
        y = FLOOR_H * i + FLOOR_H / 2
        floors.append(d.obj("Floor%d" % (i + 1), {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, y],
                                                  "sizeDelta": [380, FLOOR_H - 10]}, [img([0.75, 0.86, 0.95, 1], False)], [
            d.obj("FloorBg", stretch(), [img([0.55, 0.5, 0.44, 1], False)], [
                d.obj("Dirt", at(60, 0, 200, 120), [img([0.42, 0.38, 0.33, 1], False)])], key="bg%d" % i),
            d.obj("Number", at(-150, 0, 60, 60), [text(str(i + 1), 36, color=INK)])]))
    content = d.obj("Content", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 0],
                                "sizeDelta": [400, FLOOR_H * FLOORS]}, [], floors, key="content")
    tower = d.obj("_scrollRect", at(-300, 80, 400, FLOOR_H * FLOORS + 10), [
        img([0.16, 0.2, 0.3, 1]), {"type": "RectMask2D"},
        {"type": "ScrollRect", "key": "scroll", "content": T("content"), "horizontal": False, "vertical": True}], [
        content,
        d.obj("FXUIFoamBubble", at(0, 0, 300, 80), [{"type": "CanvasGroup", "key": "bubble"},
                                                    img([1, 1, 1, 0.35], False)]),
        shine_obj(d, "FXUIFoamClean", "clean"), shine_obj(d, "FXUI_Brush", "brush"),
        shine_obj(d, "FXUI_FoamFeedback", "feedback")], key="tower")
    rows = [reward_row(d, "TowerRewardGrid%d" % (i + 1), "TowerRewardGrid", -390 + 220 * i, FLOOR_H, "g%d." % i,
                       3 if i == 0 else 1) for i in range(FLOORS - 1)]
    big = reward_row(d, "TowerRewardBigReward", "TowerRewardBigReward", 500, 230, "big.", 1)
    build = d.obj("BuildBtn", at(300, -600, 380, 140), [img(GREEN), {"type": "Button", "key": "build"},
                                                         {"type": "HoldButton", "key": "hold"}], [
        d.obj("CanBuildBg", stretch(), [img(GREEN, False)], [
            d.obj("Text", at(0, 0, 360, 60), [text("", 32, key="canFloor")])], key="canBg"),
        d.obj("CannotBuildBg", stretch(), [img(GREY, False)], [
            d.obj("Text", at(0, 0, 360, 60), [text("", 32, key="cannotFloor")])], key="cannotBg", active=False)])
    progress = d.obj("Progress", at(-200, -630, 520, 60), [], [
        d.obj("ProgressBg", stretch(), [img([0.1, 0.25, 0.15, 1], False)], key="progressCan"),
        d.obj("ProgressBgGrey", stretch(), [img([0.2, 0.2, 0.22, 1], False)], key="progressCannot", active=False),
        d.obj("Fill", stretch(), [dict(img(GOLD, False), key="fill", fillMethod="Horizontal", fillAmount=0)]),
        d.obj("Text", stretch(), [text("", 32, key="progress")])])
    progress["children"][2]["components"][0]["fields"]["type"] = "Filled"
    currency = d.obj("Currency", at(-200, -560, 520, 60), [], [
        loc(d, "Label", at(-120, 0, 260, 50), "TowerEvent_Brushes", 30, "Right"),
        d.obj("Value", at(120, 0, 200, 50), [text("", 34, "Left", key="currency")])])
    body = d.obj("MainLayer", at(0, -140, 1060, 1620), [img(PANEL)], [
        d.obj("Title", at(0, 745, 700, 80), [text("", 44, key="title")]),
        button(d, "HelpBtn", -460, 745, 90, 90, "?", key="help", color=GREY),
        button(d, "CloseBtn", 460, 745, 90, 90, "X", key="close", color=GREY),
        d.obj("TimeRect", at(0, 670, 600, 60), [], [
            loc(d, "Label", at(-140, 0, 260, 50), "TowerEvent_Time_Left", 28, "Right"),
            d.obj("Text", at(140, 0, 260, 50), [text("", 30, "Left", key="time", color=(1, 0.91, 0.57, 1))])], key="timeRect"),
        tower] + rows + [big, progress, currency, build,
        button(d, "LastFloorClaim", 0, 0, 10, 10, key="lastClaim", active=False)])
    page = {"type": "TowerEventPage", "LayerName": "Popup", "_txtTitle": C("title"), "_btnHelp": C("help.btn"),
            "_rectTime": T("timeRect"), "_txtTime": C("time"), "_btnClose": C("close.btn"), "BuildBtn": C("build"),
            "_buildHold": C("hold"), "_objCanBuildBg": O("canBg"), "_txtCanBuildFloor": C("canFloor"),
            "_objCannotBuildBg": O("cannotBg"), "_txtCannotBuildFloor": C("cannotFloor"),
            "_objProgressBgCanBuild": O("progressCan"), "_objProgressBgCannotBuild": O("progressCannot"),
            "_imgProgressFill": C("fill"), "_txtProgress": C("progress"), "_txtCurrency": C("currency"),
            "_btnLastFloorClaim": C("lastClaim.btn"), "_scrollRect": C("scroll"), "FXUIFoamBubble": C("bubble"),
            "FXUIFoamClean": C("clean"), "FXUI_Brush": C("brush"), "FXUI_FoamFeedback": C("feedback"),
            "TowerRewardBigReward": C("big."), "_towerRewardGridsList": [C("g%d." % i) for i in range(FLOORS - 1)],
            "floorBgList": [O("bg%d" % i) for i in range(FLOORS)]}
    write("TowerEventPage", "8e4f2a17-6c3b-4d95-a0e8-1b7c5d9f2a63",
          page_root(d, "TowerEventPage", page, [d.obj("Shade", stretch(), [img(SHADE)]), body]))


def tower_unlock_page():
    d = Doc()
    body = d.obj("MainLayer", at(0, 0, 900, 700), [img(PANEL)], [
        loc(d, "Title", at(0, 270, 760, 80), "TowerEvent_Unlock_Title", 42),
        loc(d, "Desc", at(0, 90, 760, 200), "TowerEvent_Unlock_Desc", 30),
        d.obj("TimeRect", at(0, -90, 600, 60), [], [
            loc(d, "Label", at(-140, 0, 260, 50), "TowerEvent_Time_Left", 28, "Right"),
            d.obj("Text", at(140, 0, 260, 50), [text("", 30, "Left", key="time", color=(1, 0.91, 0.57, 1))])], key="timeRect"),
        d.obj("TowerName", at(0, -170, 600, 60), [text("", 30, key="name")], [
            loc(d, "Name", stretch(), "Tower_1_Name", 32)]),
        button(d, "CloseBtn", 0, -270, 320, 100, key="close", color=GREEN,
               children=[loc(d, "Label", stretch(), "TowerEvent_Unlock_Ok", 34)]),
    ])
    page = {"type": "TowerEventUnLockPage", "LayerName": "Popup", "_rectTime": T("timeRect"), "_txtTime": C("time"),
            "_txtTitle": C("name"), "_btnClose": C("close.btn")}
    write("TowerEventUnLockPage", "8e4f2a17-6c3b-4d95-a0e8-1b7c5d9f2a64",
          page_root(d, "TowerEventUnLockPage", page, [d.obj("Shade", stretch(), [img(SHADE)]), body]))


if __name__ == "__main__":
    extra_cash_page()
    extra_exp_page()
    double_income_page()
    wealth_rank_page()
    wealth_promote_page()
    help_page("WealthRankHelpPage", "6b2d8e41-3f7a-4c59-b1e6-0a9d4c7f3e27", "WealthRank_Help_Title",
              ["WealthRank_Help_Step_%d" % i for i in (1, 2, 3)], "wh")
    tower_event_page()
    tower_unlock_page()
    help_page("TowerEventHelpPage", "8e4f2a17-6c3b-4d95-a0e8-1b7c5d9f2a65", "TowerEvent_Help_Title",
              ["TowerEvent_Help_Step_%d" % i for i in (1, 2, 3)], "th")
