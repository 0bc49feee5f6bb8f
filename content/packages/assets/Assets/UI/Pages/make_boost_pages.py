#!/usr/bin/env python3
"""Writes the pages of the boosts: the two offer pop-ups and the double-buff page. Edit the layouts here and
rerun."""
from palette import BLUE, GOLD, GREEN, GREY, RED, SHADE
from make_hud_pages import Doc, C, O, T, img, text, at, stretch, write, ad_icon
from make_help_pages import button, loc, page_root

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
            d.obj("Icon", at(-110, 0, 60, 60), [img([1, 1, 1, 1], False)], key=k + "Icon"),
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


if __name__ == "__main__":
    extra_cash_page()
    extra_exp_page()
    double_income_page()
