#!/usr/bin/env python3
"""Writes the extra-cash offer's pop-up. Edit the layout here and rerun."""
from palette import BLUE, GREEN
from make_hud_pages import Doc, C, O, T, img, text, at, stretch, write
from make_help_pages import button, page_root

PANEL = [0.16, 0.2, 0.28, 0.96]


def ad_button(d, name, x, y, key):
    """The shared rewarded-ad button: loading look, video icon and label."""
    k = key
    return d.obj(name, at(x, y, 340, 110), [img(GREEN), {"type": "Button", "key": k + "Btn"},
                                            {"type": "AdEventBtnCtrlBasic", "key": k, "ID": 5,
                                             "goLoadingAd": O(k + "Loading"), "goAd": O(k + "Ad"),
                                             "adIcon": O(k + "Icon"), "Label_Watch": T(k + "Label"), "btn": C(k + "Btn")}], [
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
        d.obj("@_rectCommonPackGroup", at(0, -380, 900, 100), [img([0.3, 0.3, 0.4, 1])], key="packs", active=False)])
    page = {"type": "AdditionalFeaturePopPage_ExtraCash", "LayerName": "Popup", "textCashAmount": C("cashAmount"),
            "textIncomePerSecond": C("income"), "adEventBtn": C("ad"), "btnClose": C("close.btn"),
            "btnDiamond": C("diamond.btn"), "textDiamondCostAmount": C("diamondCost"), "_rectCommonPackGroup": O("packs")}
    write("AdditionalFeaturePopPage_ExtraCash", "5e0c2a71-8d3b-4f6e-9a15-c7b2d4e8f061",
          page_root(d, "AdditionalFeaturePopPage_ExtraCash", page, [d.obj("Shade", stretch(), [img([0, 0, 0, 0.6])]), body]))


if __name__ == "__main__":
    extra_cash_page()
