#!/usr/bin/env python3
"""Writes the help page, the rating prompt and the six quick-purchase pages. Edit the layout here and
rerun."""
from palette import BLUE, GOLD, GREEN
from make_hud_pages import Doc, C, img, text, at, stretch, write
import phone_frame

PANEL = [0.16, 0.2, 0.28, 0.96]
BTN = BLUE
GREY = [0.5, 0.5, 0.55, 1]


def loc(d, name, rect, idt, size=30, align="Center"):
    return d.obj(name, rect, [text("", size, align), {"type": "LocalizationTMP", "IDT": idt, "FontTypeName": "Default",
                                                      "FontStyleName": "Normal"}])


def button(d, name, x, y, w, h, label=None, color=BTN, key=None, active=True, children=()):
    kids = [d.obj("Label", stretch(), [text(label, 30)])] if label else []
    return d.obj(name, at(x, y, w, h), [img(color), {"type": "Button", "key": (key or name) + ".btn"}],
                 kids + list(children), key=key, active=active)


def page_root(d, name, page, children, extra=()):
    root = d.obj(name, stretch(), [{"type": "Canvas"}, {"type": "CanvasGroup"}, {"type": "GraphicRaycaster"}] +
                 list(extra) + [page], children)
    d.resolve(root)
    return root


def game_help_page():
    d = Doc()
    cells = []
    for i in range(1, 5):
        cells.append(d.obj(f"HelpEntry{i}", at(0, 0, 860, 1200), [img(PANEL), {"type": "GameHelpItem"}], [
            loc(d, "Title", at(0, 520, 760, 80), f"GameHelp_Title_{i}", 40),
            loc(d, "Desc", at(0, 60, 760, 700), f"GameHelp_Desc_{i}", 30, "TopLeft"),
            button(d, "@_btnReward", 0, -480, 360, 110, children=[loc(d, "Label", stretch(), "GameHelp_Reward", 32)],
                   key=f"reward{i}"),
        ], key=f"cell{i}"))
    templates = d.obj("@_cellTemplates", at(0, 0, 860, 1200), [], cells, key="templates")
    content = d.obj("Content", {"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0], "pivot": [0, 1]},
                    [], key="content")
    scroller = d.obj("@_scroller", at(0, 20, 860, 1200), [
        img([0, 0, 0, 0.01]),
        {"type": "ScrollRect", "content": {"@rect": "content"}, "horizontal": True, "vertical": False},
        {"type": "RecyclingScroller", "vertical": False},
        {"type": "GameHelpScroller"},
    ], [content, templates], key="scroller")
    point = d.obj("@_indexPointTemplate", at(0, 0, 28, 28), [img(GREY, False)],
                  [d.obj("@_imgActive", stretch(), [img(GOLD, False)], key="pointOn")], key="point")
    points = d.obj("@_indexPointLayer", at(0, -640, 600, 40), [
        {"type": "HorizontalLayoutGroup", "spacing": 16, "childAlignment": "MiddleCenter", "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}], [point],
                   key="points")
    body = d.obj("MainLayer", at(0, 0, 1000, 1600), [img([0.1, 0.12, 0.18, 1])], [
        loc(d, "Title", at(0, 740, 700, 80), "GameHelp_Page_Title", 44),
        scroller,
        button(d, "@_btnLeft", -450, 20, 80, 160, "<", key="left"),
        button(d, "@_btnRight", 450, 20, 80, 160, ">", key="right"),
        points,
    ])
    page = {"type": "GameHelpPage", "LayerName": "Normal", "PhoneUI": {"@comp": "help.phone"},
            "CloseAnimType": "SimpleAnimation"}
    write("GameHelpPage", "3b8f0d5e-6a41-4c0e-9f3a-5d2c7e9a1120",
          page_root(d, "GameHelpPage", page, [phone_frame.backdrop(d, [0.1, 0.12, 0.18, 1]), body,
                                              phone_frame.frame(d, "help.", 3)], extra=[phone_frame.frame_clips()]))


def rating_page():
    d = Doc()
    stars = []
    for k in range(1, 6):
        stars.append(d.obj(f"Star{k}", at(-300 + 150 * (k - 1), 40, 120, 120), [
            img(GOLD), {"type": "Button", "key": f"star{k}.btn"},
            {"type": "RatingStar", "key": f"star{k}", "btnStar": C(f"star{k}.btn"), "imgStar": C(f"star{k}.img")}],
            [d.obj("Image", stretch(), [dict(img(GOLD, False), key=f"star{k}.img")])], key=f"star{k}.obj"))
    body = d.obj("MainLayer", at(0, 0, 900, 700), [img(PANEL)], [
        loc(d, "Title", at(0, 270, 700, 70), "Rating_Title", 42),
        loc(d, "Desc", at(0, 170, 760, 90), "Rating_Desc", 30),
        d.obj("Stars", at(0, 0, 800, 200), [], stars),
        button(d, "btnClose", 400, 300, 80, 80, "X"),
        button(d, "btnConfirm", 0, -240, 360, 100, children=[loc(d, "Label", stretch(), "Rating_Confirm", 32)]),
    ])
    page = {"type": "RatingPage", "LayerName": "Popup", "btnClose": C("btnClose.btn"),
            "btnConfirm": C("btnConfirm.btn"), "ratingStars": [C(f"star{k}") for k in range(1, 6)]}
    shade = d.obj("Shade", stretch(), [img([0, 0, 0, 0.6])])
    write("RatingPage", "3b8f0d5e-6a41-4c0e-9f3a-5d2c7e9a1311", page_root(d, "RatingPage", page, [shade, body]))


def card(d, kind, name, x, key, preview=False):
    if kind == "GoodsUIContainer_DiamondPurchase":
        top = [
            d.obj("@NameIdt", at(0, 160, 280, 50), [text("", 26)], key=key + ".name"),
            d.obj("@textGiftDiamondsValue", at(0, 100, 280, 60), [text("", 34)], key=key + ".value"),
            d.obj("@textDisplayBonus", at(100, 190, 110, 44), [text("", 24)], key=key + ".bonus", active=False),
            d.obj("@HinDiscountRoottObj", at(0, 40, 220, 44), [img(GOLD)], [
                d.obj("@TextDiscountDiamondsValue", stretch(), [text("", 24)], key=key + ".extra")],
                  key=key + ".extraRoot", active=False),
        ]
    else:
        top = [
            d.obj("@textCashTimeValue", at(0, 150, 280, 50), [text("", 26)], key=key + ".name"),
            d.obj("@textCashValue", at(0, 90, 280, 50), [text("", 28)], key=key + ".value"),
        ]
    kids = top + [
        d.obj("@objOff", at(110, 190, 100, 50), [img(GOLD)],
              [d.obj("@textRate", stretch(), [text("", 24)], key=key + ".rate")], key=key + ".off", active=False),
        d.obj("@_btnBuy", at(0, -140, 240, 100), [img(BTN), {"type": "Button", "key": key + ".buy"}], [
            d.obj("@_imgCurrency", at(-80, 0, 50, 50), [img(GOLD, False)], key=key + ".icon"),
            d.obj("@_txtPrice", at(20, 0, 160, 80), [text("", 30)], key=key + ".price")], key=key + ".btnBuy"),
    ]
    if preview:
        kids.append(d.obj("@_btnPreview", at(110, 40, 70, 70), [img(GREY), {"type": "Button", "key": key + ".prev"}],
                          key=key + ".preview"))
    return d.obj(name, at(x, 0, 300, 420), [img([0.22, 0.26, 0.36, 1]), {"type": kind}], kids, key=key)


def quick_page(name, page_type, title, cards, guid, pack_group=True, extra=()):
    d = Doc()
    row = d.obj("@_goodsContainerList", at(0, 60, 320 * len(cards), 420), [],
                [card(d, kind, f"card{i + 1}", (i - (len(cards) - 1) / 2) * 320, f"c{i}", preview)
                 for i, (kind, preview) in enumerate(cards)], key="list")
    kids = [d.obj("bg", at(0, 0, 1000, 900), [img(PANEL)]),
            d.obj("@Text_title", at(0, 380, 800, 90), [text(title, 40)], key="title"),
            button(d, "@_btnClose", 450, 390, 90, 90, "X", key="close"), row]
    if pack_group:
        kids.append(d.obj("@_rectCommonPackGroup", at(0, -300, 900, 220), [img([0.3, 0.3, 0.4, 1])], key="packs"))
    kids += list(extra(d)) if extra else []
    body = d.obj("MainLayer", at(0, 0, 1000, 900), [], kids)
    write(name, guid, page_root(d, name, dict(page_type, LayerName="Popup"), [body]))


def quick_pages():
    quick_page("QuickDiamondPage", {"type": "QuickDiamondPage"}, "Diamonds",
               [("GoodsUIContainer_DiamondPurchase", False)] * 2, "74182206-4db2-5415-b078-d339ebd8978e",
               pack_group=False)
    quick_page("QuickCashPage", {"type": "QuickCashPage"}, "Cash", [("GoodsUIContainer_CashPurchase", False)],
               "d87c9d76-748c-5a58-8a8d-1c98c1b2bc46")
    quick_page("QuickContractPage", {"type": "QuickContractPage"}, "Contracts",
               [("GoodsUIContainer_ContractPurchase", False)], "41bb1bff-9d7d-56e5-90fb-c75eaed1cac8",
               pack_group=False)
    quick_page("QuickTenantExpNewPage", {"type": "QuickTenantExpNewPage"}, "Tenant experience",
               [("GoodsUIContainer_TenantExpNewPurchase", False)], "2d856253-53b9-5eca-9b7e-b2609bdeb898")


if __name__ == "__main__":
    quick_pages()
    game_help_page()
    rating_page()
    quick_page("QuickTenantExpPage", {"type": "QuickTenantExpPage"}, "Tenant experience",
               [("GoodsUIContainer_TenantExpPurchase", True)], "3b8f0d5e-6a41-4c0e-9f3a-5d2c7e9a1086")
    quick_page("QuickPurchasePage", {"type": "QuickPurchasePage"}, "", [], "3b8f0d5e-6a41-4c0e-9f3a-5d2c7e9a1096",
               pack_group=False,
               extra=lambda d: [d.obj("@parent", at(0, 60, 960, 420), [], key="parent")])
