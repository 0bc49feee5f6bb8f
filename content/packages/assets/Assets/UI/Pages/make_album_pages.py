#!/usr/bin/env python3
"""Writes the card album's pages: the theme, sub-theme, card and help pages in the phone, the pack shop and the
pack information (in the phone and plain), and the pack-opening show with its result. Edit here and rerun."""
from palette import BLUE, GOLD, GREEN, GREY, INK, PANEL as LIGHT, RED, SHADE
from make_hud_pages import Doc, C, O, T, img, text, at, stretch, write
from make_help_pages import button, loc, page_root
from make_management_pages import filled
import phone_frame
from make_message_pages import ENTER_CLIP
from make_shop_pages import diamond_icon, pack_cell as shop_pack_cell

DARK = [0.14, 0.17, 0.24, 1]
CELL_BG = [0.93, 0.89, 0.8, 1]
LOCKED = [0.55, 0.5, 0.45, 1]


def phone_page(d, name, guid, page, body, k, btn_index=-1):
    page["CloseAnimType"] = "SimpleAnimation"
    page["PhoneUI"] = C(k + "phone")
    root = page_root(d, name, page, [phone_frame.backdrop(d, DARK), body, phone_frame.frame(d, k, btn_index)], extra=[phone_frame.frame_clips()])
    filled(root)
    write(name, guid, root)


def bar(d, name, x, y, w, k):
    return d.obj(name, at(x, y, w, 30), [img([0.08, 0.08, 0.12, 1], False)], [
        d.obj("Fill", stretch(), [dict(img(GOLD, False), key=k + "fill", fillMethod="Horizontal", fillAmount=0)])])


def grid(d, k, x, y, w, h, spacing=(30, 30), vertical=True):
    content = d.obj("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]}, [],
                    key=k + "content")
    return d.obj("Grid", at(x, y, w, h), [
        img([0, 0, 0, 0.01]), {"type": "RectMask2D"},
        {"type": "ScrollRect", "key": k + "scroll", "content": T(k + "content"), "horizontal": False, "vertical": vertical},
        {"type": "RecyclingGrid", "key": k + "grid", "vertical": True, "spacing": list(spacing), "rowAlignment": "Center"}],
                 [content], key=k + "gridObj")


def stars(d, k, x, y, n=6, size=30):
    return d.obj("StarRoot", at(x, y, n * size, size),
                 [{"type": "HorizontalLayoutGroup", "spacing": 2, "childControlWidth": False, "childControlHeight": False,
                   "childForceExpandWidth": False, "childForceExpandHeight": False, "childAlignment": "MiddleCenter"}],
                 [d.obj("Star%d" % i, at(0, 0, size, size), [img(GOLD, False)]) for i in range(n)], key=k + "stars")


def luck_drop_icon(d, k):
    # A box with one star per box level under it.
    stars = d.obj("Stars", at(0, -34, 110, 22), [{"type": "HorizontalLayoutGroup", "spacing": 2, "childControlWidth": False,
                                                   "childControlHeight": False, "childForceExpandWidth": False,
                                                   "childForceExpandHeight": False, "childAlignment": "MiddleCenter"}],
                  [d.obj("Star%d" % i, at(0, 0, 20, 20), [img(GOLD, False)], active=False) for i in range(5)])
    return d.obj("LuckDrop", at(0, 20, 90, 90), [img([1, 1, 1, 1], False)], [stars], key=k + "luck", active=False)


def tenant_reward_icons(d, k):
    """A tenant's portrait in its frame, the tenant-experience icon and the minutes line of a timed cash reward."""
    return [
        d.obj("TenantIcon", at(0, 15, 90, 90), [dict(img([1, 1, 1, 1], False), key=k + "tenant")], [
            d.obj("TenantFrame", at(30, -30, 30, 30), [dict(img(GOLD, False), key=k + "tenantFrame")])], active=False),
        d.obj("TenantExp", at(0, 15, 90, 90), [dict(img([0.4, 0.7, 1, 1], False), key=k + "tenantExp")], active=False),
        d.obj("Minutes", at(0, -18, 150, 26), [text("", 20, key=k + "minutes")]),
    ]


def reward_cell(d, k, active=False):
    comp = {"type": "CardCollectionRewardCell", "key": k, "_imgIcon": C(k + "icon"), "_textValue": C(k + "value"),
            "_objCalimedMask": O(k + "mask"), "_objLuckDrop": O(k + "luck"), "_btnDetail": C(k + "btn"),
            "_imgAircraftIcon": C(k + "tenant"), "_imgAircraftType": C(k + "tenantFrame"),
            "_imgTenantExp": C(k + "tenantExp"), "_textDynMin": C(k + "minutes")}
    return d.obj("RewardCell", at(0, 0, 150, 150), [img([0.3, 0.34, 0.45, 1]), {"type": "Button", "key": k + "btn"}, comp], [
        d.obj("Icon", at(0, 15, 90, 90), [dict(img([0.6, 0.9, 1, 1], False), key=k + "icon")]),
        d.obj("Value", at(0, -50, 150, 44), [text("", 28, key=k + "value")]),
        luck_drop_icon(d, k),
        *tenant_reward_icons(d, k),
        d.obj("ClaimedMask", stretch(), [img([0, 0, 0, 0.55], False)], [
            d.obj("Tick", stretch(), [text("OK", 36, color=(0.6, 1, 0.6, 1))])], key=k + "mask", active=False),
    ], key=k + "obj", active=active)


def reward_row(d, k, x, y, w):
    return d.obj("RewardRoot", at(x, y, w, 150),
                 [{"type": "HorizontalLayoutGroup", "spacing": 14, "childControlWidth": False, "childControlHeight": False,
                   "childForceExpandWidth": False, "childForceExpandHeight": False, "childAlignment": "MiddleCenter"}],
                 [reward_cell(d, k + "r.")], key=k + "rewards")


def sub_theme_cell(d, k, w=420, h=330, with_button=True, active=False):
    comp = {"type": "CardCollectionSubThemeCell", "key": k, "_imgIcon": C(k + "icon"), "_imgProgress": C(k + "fill"),
            "_imgTitleBg": C(k + "title"), "_textName": C(k + "name"), "_textProgress": C(k + "progress"),
            "_objRedPoint": O(k + "dot"), "_objRewardTip": O(k + "tip")}
    comps = [img(CELL_BG), comp]
    if with_button:
        comps.append({"type": "Button", "key": k + "btn"})
        comp["_btnSeeSubTheme"] = C(k + "btn")
    return d.obj("SubThemeCell", at(0, 0, w, h), comps, [
        d.obj("TitleBg", at(0, h / 2 - 40, w - 20, 64), [dict(img(BLUE, False), key=k + "title")], [
            d.obj("Name", stretch(), [text("", 32, key=k + "name")])]),
        d.obj("Icon", at(0, 0, 170, 150), [dict(img([0.75, 0.68, 0.55, 1], False), key=k + "icon")]),
        bar(d, "Progress", 0, -h / 2 + 70, w - 80, k),
        d.obj("ProgressText", at(0, -h / 2 + 30, 200, 44), [text("", 30, color=INK, key=k + "progress")]),
        d.obj("RedPoint", at(w / 2 - 20, h / 2 - 20, 30, 30), [img(RED, False)], key=k + "dot", active=False),
        d.obj("RewardTip", at(-w / 2 + 50, h / 2 - 90, 80, 40), [img(GREEN, False)], [
            d.obj("Label", stretch(), [text("!", 28)])], key=k + "tip", active=False),
    ], key=k + "obj", active=active)


def theme_page():
    d = Doc()
    k = "th."
    pack_btn = d.obj("_btnCardPack", at(-250, -560, 420, 120), [img(GREEN), {"type": "Button", "key": "pack.btn"}], [
        loc(d, "Label", stretch(), "Card_Pack_Shop", 36),
        d.obj("RedPoint", at(195, 45, 30, 30), [img(RED, False)], key="packDot", active=False)])
    body = d.obj("MainLayer", at(0, 0, 1000, 1440), [img(DARK)], [
        d.obj("Banner", at(0, 600, 1000, 180), [dict(img([0.35, 0.3, 0.5, 1], False), key="banner")], [
            d.obj("Title", at(0, 20, 800, 80), [text("", 48, key="title")])]),
        bar(d, "Progress", -120, 470, 600, k),
        d.obj("ProgressText", at(280, 470, 180, 50), [text("", 34, key="progress")]),
        reward_row(d, k, -120, 340, 600),
        button(d, "_btnClaim", 320, 340, 220, 100, key="claim", color=GOLD, active=False,
               children=[loc(d, "Label", stretch(), "Card_Claim", 34)]),
        grid(d, k, 0, -100, 900, 760),
        pack_btn,
        button(d, "_btnHelp", 300, -560, 120, 120, "?", key="help", color=GREY),
    ])
    body["children"][5]["children"][0]["children"] = [sub_theme_cell(d, "cellTmpl")]
    page = {"type": "CardCollectionThemePage", "LayerName": "Normal", "_textTitle": C("title"),
            "_textProgress": C("progress"), "_imgBanner": C("banner"), "_imgProgress": C(k + "fill"),
            "_rewardRoot": T(k + "rewards"), "_rewardCell": C(k + "r."), "_btnClaim": C("claim.btn"),
            "_btnCardPack": C("pack.btn"), "_btnHelp": C("help.btn"), "_objCardPackRedPoint": O("packDot"),
            "_grid": C(k + "grid"), "_subThemeCell": C("cellTmpl")}
    phone_page(d, "CardCollectionThemePage", "c41a7e20-5b3d-4f18-9e62-1d8a3c5b7f01", page, body, "tp.", 5)


def card_cell(d, k, active=False):
    comp = {"type": "CardCollectionCardCell", "key": k, "_objLocked": O(k + "locked"), "_objUnlocked": O(k + "open"),
            "_objNew": O(k + "new"), "_objCount": O(k + "count"), "_textLockedName": C(k + "lockedName"),
            "_textUnlockedName": C(k + "name"), "_textCount": C(k + "countText"), "_imgIcon": C(k + "icon"),
            "_imgBg": C(k + "bg"), "_imgFrame": C(k + "frame"), "_transStarRoot": T(k + "stars"), "_btnCard": C(k + "btn")}
    return d.obj("CardCell", at(0, 0, 260, 360), [dict(img(CELL_BG), key=k + "bg"), {"type": "Button", "key": k + "btn"}, comp], [
        d.obj("Frame", stretch(), [dict(img([1, 1, 1, 0.0], False), key=k + "frame")]),
        d.obj("Locked", stretch(), [], [
            d.obj("Shade", at(0, 20, 220, 250), [img(LOCKED, False)], [d.obj("Mark", stretch(), [text("?", 80)])]),
            d.obj("Name", at(0, -140, 240, 50), [text("", 28, key=k + "lockedName")])], key=k + "locked"),
        d.obj("Unlocked", stretch(), [], [
            d.obj("Icon", at(0, 20, 220, 250), [dict(img([0.55, 0.75, 0.9, 1], False), key=k + "icon")]),
            d.obj("Name", at(0, -140, 240, 50), [text("", 28, color=INK, key=k + "name")]),
            d.obj("Count", at(100, 150, 56, 56), [img(BLUE, False)], [
                d.obj("Text", stretch(), [text("", 28, key=k + "countText")])], key=k + "count", active=False)],
              key=k + "open", active=False),
        stars(d, k, 0, -100, 6, 28),
        d.obj("New", at(-90, 150, 80, 40), [img(RED, False)], [
            d.obj("Label", stretch(), [text("NEW", 24)])], key=k + "new", active=False),
    ], key=k + "obj", active=active)


def sub_theme_page():
    d = Doc()
    k = "st."
    head = sub_theme_cell(d, "head.", 900, 330, with_button=False, active=True)
    head["rect"]["anchoredPosition"] = [0, 520]
    body = d.obj("MainLayer", at(0, 0, 1000, 1440), [img(DARK)], [
        head,
        d.obj("Tip", at(0, 320, 900, 60), [text("", 28, key="tip")]),
        reward_row(d, k, -120, 200, 600),
        button(d, "_btnClaim", 320, 200, 220, 100, key="claim", color=GOLD, active=False,
               children=[loc(d, "Label", stretch(), "Card_Claim", 34)]),
        grid(d, k, 0, -330, 900, 800, (30, 30)),
    ])
    body["children"][4]["children"][0]["children"] = [card_cell(d, "cardTmpl")]
    page = {"type": "CardCollectionSubThemePage", "LayerName": "Normal", "_rewardRoot": T(k + "rewards"),
            "_rewardCell": C(k + "r."), "_headCell": C("head."), "_grid": C(k + "grid"), "_cardCell": C("cardTmpl"),
            "_btnClaim": C("claim.btn"), "_textTip": C("tip")}
    phone_page(d, "CardCollectionSubThemePage", "c41a7e20-5b3d-4f18-9e62-1d8a3c5b7f02", page, body, "sp.")


def card_page():
    d = Doc()
    body = d.obj("MainLayer", at(0, 0, 1000, 1440), [img([0.05, 0.05, 0.08, 0.85])], [
        d.obj("Card", at(0, 150, 600, 820), [img(CELL_BG, False)], [
            d.obj("Image", at(0, 60, 540, 620), [dict(img([0.55, 0.75, 0.9, 1], False), key="image")]),
            d.obj("Frame", stretch(), [dict(img([1, 1, 1, 0], False), key="frame")]),
            stars(d, "cp.", 0, -300, 6, 44),
            d.obj("Name", at(0, -370, 560, 60), [text("", 40, color=INK, key="name")])]),
        d.obj("Desc", at(0, -400, 860, 160), [text("", 32, key="desc")]),
        button(d, "_btnClose", 0, -560, 300, 100, key="close", color=GREY, children=[loc(d, "Label", stretch(), "Card_Close", 32)]),
    ])
    page = {"type": "CardCollectionCardPage", "LayerName": "Normal", "_textName": C("name"), "_textDesc": C("desc"),
            "_imgFrame": C("frame"), "_imgCard": C("image"), "_transStarRoot": T("cp.stars"), "_btnClose": C("close.btn")}
    phone_page(d, "CardCollectionCardPage", "c41a7e20-5b3d-4f18-9e62-1d8a3c5b7f03", page, body, "cp.")


def help_page():
    d = Doc()
    steps = ["Card_Help_Step_%d" % i for i in (1, 2, 3)]
    groups = [d.obj("Step%d" % (i + 1), at(0, 200 - 170 * i, 800, 150), [{"type": "CanvasGroup", "key": "step%d" % i},
                                                                         img([0.22, 0.26, 0.36, 1], False)], [
        d.obj("Number", at(-340, 0, 80, 80), [img(GOLD, False)], [d.obj("Label", stretch(), [text(str(i + 1), 40, color=INK)])]),
        loc(d, "Text", at(50, 0, 640, 130), idt, 30)]) for i, idt in enumerate(steps)]
    body = d.obj("Main", at(0, 0, 900, 900), [img([0.16, 0.2, 0.28, 0.96])], [
        loc(d, "Title", at(0, 370, 700, 80), "Card_Help_Title", 42),
        button(d, "_btnClose", 400, 390, 80, 80, "X", key="close", color=GREY)] + groups)
    page = {"type": "CardCollectionHelpPage", "LayerName": "Popup", "_canvasGroups": [C("step%d" % i) for i in range(3)],
            "_btnClose": C("close.btn")}
    write("CardCollectionHelpPage", "c41a7e20-5b3d-4f18-9e62-1d8a3c5b7f04",
          page_root(d, "CardCollectionHelpPage", page, [d.obj("Shade", stretch(), [img(SHADE)]), body]))


def pack_cell(d, k):
    comp = {"type": "CardPackCell", "key": k, "_textName": C(k + "name"), "_textCardCount": C(k + "count"),
            "_textPrice": C(k + "price"), "_textOpen": C(k + "openText"), "_imgBg": C(k + "bg"), "_imgIcon": C(k + "icon"),
            "_imgPriceIcon": C(k + "priceIcon"), "_btnInfo": C(k + "info.btn"), "_btnBuy": C(k + "buy.btn"),
            "_btnOpen": C(k + "open.btn")}
    return d.obj("CardPackCell", at(0, 0, 900, 260), [dict(img(CELL_BG), key=k + "bg"), comp], [
        d.obj("Icon", at(-330, 0, 180, 220), [dict(img([0.45, 0.7, 0.95, 1], False), key=k + "icon")], [
            d.obj("Count", at(60, -80, 60, 50), [img(DARK, False)], [d.obj("T", stretch(), [text("", 28, key=k + "count")])])]),
        d.obj("Name", at(-30, 50, 360, 60), [text("", 36, "Left", color=INK, key=k + "name")]),
        button(d, "_btnInfo", -200, -50, 70, 70, "i", key=k + "info", color=GREY),
        button(d, "_btnBuy", 280, 0, 260, 110, key=k + "buy", color=BLUE, children=[
            d.obj("PriceIcon", at(-70, 0, 50, 50), [dict(img([0.6, 0.9, 1, 1], False), key=k + "priceIcon")]),
            d.obj("Price", at(30, 0, 150, 60), [text("", 36, key=k + "price")])]),
        button(d, "_btnOpen", 280, 0, 260, 110, key=k + "open", color=GREEN, active=False, children=[
            d.obj("Label", stretch(), [text("", 32, key=k + "openText")])]),
    ], key=k + "obj", active=False)


# The pack page's room for the daily bundle: the page is this tall while the bundle is on sale, shorter without it.
PACK_PAGE_TALL, PACK_PAGE_SHORT = 1440, 1190


def gift_pack_info(d, name, x, y, pack_type, k):
    """The information button of one pack type, where an offer shows packs of that type."""
    return d.obj(name, at(x, y, 48, 48), [img(GREY), {"type": "Button", "key": k + ".btn"},
                                          {"type": "CardPackGiftCardPackInfo", "CardPackType": pack_type,
                                           "_btnInfo": C(k + ".btn")}], [d.obj("Label", stretch(), [text("i", 30)])], key=k)


def daily_pack_offer(d, k):
    """Goods 54, two rare packs and a legend pack for diamonds once a day, at the page's bottom edge; the rare and
    legend cells each carry their pack type's information button."""
    cells = [shop_pack_cell(d, "Cell%d" % i, -130 + 220 * i, k + ".cell%d" % i) for i in range(2)]
    for cell, (label, pack_type) in zip(cells, (("Rare", 1), ("Legend", 2))):
        cell["children"].append(gift_pack_info(d, "GiftPackInfo" + label, 84, 40, pack_type, k + ".info" + label))
    return d.obj("DailyCardPack", at(0, 135, 960, 230, 0.5, 0),
                 [img([0.24, 0.3, 0.42, 1], False), {"type": "GoodsUIContainer_DailyGiftPack", "key": k}], [
        d.obj("@_textTitle", at(-220, 80, 480, 50), [text("", 32, "Left")], key=k + ".title"),
        d.obj("@_textQuota", at(110, 80, 140, 44), [text("", 26)], key=k + ".quota"),
        d.obj("@refreshTip", at(330, 80, 240, 44), [img(DARK, False)], [
            d.obj("@text", stretch(), [text("", 24)], key=k + ".refresh")], key=k + ".refreshTip", active=False),
        d.obj("@_cells", at(-200, -25, 500, 130), [], cells, key=k + ".cells"),
        d.obj("@_btnBuy", at(330, -30, 240, 100), [img(GREEN), {"type": "Button", "key": k + ".buy"}], [
            d.obj("Diamond", at(-60, 0, 56, 56), [diamond_icon()]),
            d.obj("@_txtPrice", at(30, 0, 130, 60), [text("", 34)], key=k + ".price"),
            d.obj("@_textOriginalPrice", at(0, -36, 220, 30), [text("", 22)], key=k + ".full", active=False)],
              key=k + ".btnBuy"),
        d.obj("@_objPurchasedLayer", stretch(), [img([0, 0, 0, 0.5], False)], [
            d.obj("Label", at(330, -30, 240, 80), [text("Bought", 30)])], key=k + ".bought", active=False)],
                 key=k + ".obj", active=False)


def pack_page(phone):
    d = Doc()
    name = "CardCollectionCardPackPage2" if phone else "CardCollectionCardPackPage"
    # Everything but the bundle hangs from the top edge, the bundle from the bottom: the room opens below.
    cells = d.obj("CellRoot", at(0, -510, 900, 810, 0.5, 1),
                  [{"type": "VerticalLayoutGroup", "spacing": 12, "childControlWidth": False, "childControlHeight": False,
                    "childForceExpandWidth": False, "childForceExpandHeight": False, "childAlignment": "UpperCenter"}],
                  [pack_cell(d, "cell.")], key="cells")
    ad = d.obj("AdPack", at(0, -1035, 900, 220, 0.5, 1), [img([0.24, 0.3, 0.42, 1], False)], [
        d.obj("Icon", at(-330, 0, 150, 190), [dict(img([0.45, 0.7, 0.95, 1], False), key="adIcon")], [
            d.obj("Count", at(55, -70, 60, 50), [img(DARK, False)], [d.obj("T", stretch(), [text("", 28, key="adCount")])])]),
        loc(d, "Label", at(-40, 50, 360, 60), "Card_Ad_Pack", 34, "Left"),
        d.obj("Today", at(-10, -40, 200, 50), [text("", 32, "Left", key="adToday")]),
        button(d, "_btnAdPackInfo", -170, -40, 70, 70, "i", key="adInfo", color=GREY),
        d.obj("_btnAd", at(280, 0, 280, 110), [img(GREEN), {"type": "Button", "key": "ad.btn"}], [
            loc(d, "Label", stretch(), "Card_Watch", 32)]),
    ])
    title = loc(d, "Title", at(0, -60, 800, 80), "Card_Pack_Shop", 44)
    title["rect"].update(anchorMin=[0.5, 1], anchorMax=[0.5, 1])
    kids = [title, cells, ad, daily_pack_offer(d, "daily")]
    if not phone:
        kids.append(button(d, "_btnClose", 440, -60, 90, 90, "X", key="close", color=GREY))
        kids[-1]["rect"].update(anchorMin=[0.5, 1], anchorMax=[0.5, 1])
    body = d.obj("MainLayer", at(0, 0, 1000, PACK_PAGE_SHORT), [img(DARK)], kids, key="bg")
    page = {"type": "CardCollectionCardPackPage", "LayerName": "Normal" if phone else "Popup", "_rectBG": T("bg"),
            "_cellRoot": T("cells"), "_textTodayAdTime": C("adToday"), "_textAdCardCount": C("adCount"),
            "_imgAdPackIcon": C("adIcon"), "_btnAd": C("ad.btn"), "_btnAdPackInfo": C("adInfo.btn"), "_cell": C("cell."),
            "_dailyPack": C("daily"), "_shopItemActiveHeight": PACK_PAGE_TALL, "_shopItemInactiveHeight": PACK_PAGE_SHORT}
    guid = "c41a7e20-5b3d-4f18-9e62-1d8a3c5b7f0" + ("6" if phone else "5")
    if phone:
        phone_page(d, name, guid, page, body, "pk.")
    else:
        shade = d.obj("Shade", stretch(), [img(SHADE), {"type": "Button", "key": "bgBtn"}])
        page["_btnClose"] = C("close.btn")
        page["_btnBg"] = C("bgBtn")
        write(name, guid, page_root(d, name, page, [shade, body]))


# The album sheet's base pack: the pack info page's picture until the page is given its pack.
BASE_PACK = {"$asset": {"guid": "5d9c2e71-8a4b-4c36-b0f2-7e1a9d3c6b58", "local": 21300018}}


def pack_info_page(phone):
    d = Doc()
    name = "CardCollectionCardPackInfoPage2" if phone else "CardCollectionCardPackInfoPage"
    rows = [d.obj("Chance%d" % (i + 1), at(0, -40 - 80 * i, 600, 70), [img([0.22, 0.26, 0.36, 1], False)], [
        stars(d, "ch%d." % i, -170, 0, i + 1, 34),
        d.obj("Pct", at(200, 0, 200, 60), [text("", 34, key="pct%d" % i)])]) for i in range(3)]
    body = d.obj("MainLayer", at(0, 0, 800, 800), [img([0.16, 0.2, 0.28, 0.98])], [
        d.obj("Icon", at(0, 250, 180, 220), [dict(img([1, 1, 1, 1], False), key="icon", sprite=BASE_PACK)], [
            d.obj("Count", at(60, -80, 60, 50), [img(DARK, False)], [d.obj("T", stretch(), [text("", 28, key="count")])])]),
        d.obj("Desc", at(0, 80, 720, 110), [text("", 30, key="desc")]),
        button(d, "_btnClose", 360, 360, 80, 80, "X", key="close", color=GREY)] + rows)
    shade = d.obj("Shade", stretch(), [img(SHADE), {"type": "Button", "key": "bgBtn"}])
    page = {"type": "CardCollectionCardPackInfoPage", "LayerName": "Popup", "_textDesc": C("desc"),
            "_textCardCount": C("count"), "_imgIcon": C("icon"), "_textProbilitys": [C("pct%d" % i) for i in range(3)],
            "_btnClose": C("close.btn"), "_btnBg": C("bgBtn")}
    guid = "c41a7e20-5b3d-4f18-9e62-1d8a3c5b7f0" + ("8" if phone else "7")
    if phone:
        page["LayerName"] = "Normal"
        body = d.obj("Wrap", stretch(), [], [shade, body])
        phone_page(d, name, guid, page, body, "pi.")
    else:
        write(name, guid, page_root(d, name, page, [shade, body]))


def result_cell(d, k):
    comp = {"type": "CardCollectionResultCardCell", "key": k, "_textUnLockCardName": C(k + "name"),
            "_imgCardIcon": C(k + "icon"), "_imgCardFrame": C(k + "frame"), "_transUnLockStarRoot": T(k + "stars"),
            "_objNew": O(k + "new")}
    return d.obj("ResultCardCell", at(0, 0, 260, 360), [img(CELL_BG, False), comp], [
        d.obj("Icon", at(0, 20, 220, 250), [dict(img([0.55, 0.75, 0.9, 1], False), key=k + "icon")]),
        d.obj("Frame", stretch(), [dict(img([1, 1, 1, 0], False), key=k + "frame")]),
        stars(d, k, 0, -100, 6, 28),
        d.obj("Name", at(0, -140, 240, 50), [text("", 28, color=INK, key=k + "name")]),
        d.obj("New", at(-90, 150, 80, 40), [img(RED, False)], [d.obj("L", stretch(), [text("NEW", 24)])], key=k + "new",
              active=False),
    ], key=k + "obj", active=False)


def big_card(d, k, y):
    return [d.obj("Image", at(0, y + 40, 500, 600), [dict(img([0.55, 0.75, 0.9, 1], False), key=k + "image")]),
            d.obj("Frame", at(0, y, 560, 760), [dict(img([1, 1, 1, 0], False), key=k + "frame")]),
            stars(d, k, 0, y - 320, 6, 50)]


def result_page():
    d = Doc()
    single = d.obj("SingleCard", stretch(), [], big_card(d, "single.", 150) + [
        d.obj("New", at(-200, 480, 120, 56), [img(RED, False)], [d.obj("L", stretch(), [text("NEW", 32)])],
              key="singleNew", active=False)], key="single", active=False)
    g = grid(d, "res.", 0, 120, 600, 1200, (78, 78), vertical=False)
    g["children"][0]["children"] = [result_cell(d, "resTmpl")]
    plural = d.obj("PluralCards", stretch(), [], [g], key="plural", active=False)
    btn = lambda name, key, color, kids: d.obj(name, at(0, -700, 420, 130), [img(color), {"type": "Button", "key": key + ".btn"}],
                                               kids, key=key, active=False)
    result = d.obj("ResultLayer", stretch(), [{"type": "CanvasGroup", "key": "resultGroup"}], [
        plural, single,
        btn("_btnAdOpenAgain", "adAgain", GREEN, [loc(d, "Label", at(-40, 0, 260, 60), "Card_Watch", 34),
                                                  d.obj("Today", at(140, 0, 100, 60), [text("", 32, key="adToday")])]),
        btn("_btnDiamondOpenAgain", "diaAgain", BLUE, [d.obj("Icon", at(-90, 0, 56, 56), [img([0.6, 0.9, 1, 1], False)]),
                                                       d.obj("Price", at(40, 0, 200, 60), [text("", 36, key="diaPrice")])]),
        btn("_btnOpenAgain", "again", GREEN, [d.obj("Label", stretch(), [text("", 34, key="againText")])]),
        btn("_btnOpenBuyCardPage", "shop", GOLD, [loc(d, "Label", stretch(), "Card_Pack_Shop", 34)]),
        # Low on the screen: the top bar stays over pop-ups.
        button(d, "_btnClose", 420, -850, 100, 100, "X", key="close", color=GREY),
        button(d, "_btnContinue", 0, -850, 300, 90, key="continue", color=GREY, children=[loc(d, "Label", stretch(), "Card_Continue", 30)]),
    ], key="result", active=False)
    show = d.obj("CardPackAnimLayer", stretch(), [], [
        # The pack camera's texture is 1024 x 2340: shown at its own shape, the screen's height tall.
        d.obj("RawImage", at(0, 0, 840, 1920), [{"type": "RawImage", "key": "raw", "color": [1, 1, 1, 1], "raycastTarget": False}]),
        d.obj("Pack", at(0, -100, 420, 560), [dict(img([0.45, 0.7, 0.95, 1], False), key="pack")], [
            loc(d, "Label", at(0, 0, 380, 80), "Card_Pack_Opening", 36)], key="packObj", active=False),
        d.obj("AnimSingleCard", stretch(), [{"type": "CanvasGroup", "key": "animGroup"}],
              big_card(d, "anim.", 200) + [d.obj("Name", at(0, -330, 600, 70), [text("", 40, key="showState")])],
              key="animCard", active=False),
        button(d, "_btnSkipAnim", 380, -820, 200, 90, key="skip", color=GREY, active=False,
               children=[loc(d, "Label", stretch(), "Card_Skip", 30)]),
    ], key="show", active=False)
    page = {"type": "CardCollectionResultPage", "LayerName": "Popup", "_objResultLayer": O("result"),
            "_canvasGroupResultLayer": C("resultGroup"), "_enhancedGrid": C("res.grid"), "_cellTemplate": C("resTmpl"),
            "_btnClose": C("close.btn"), "_textTodayAdTime": C("adToday"), "_btnAdOpenAgain": C("adAgain.btn"),
            "_btnDiamondOpenAgain": C("diaAgain.btn"), "_textDiamondOpenAgainRequire": C("diaPrice"),
            "_btnOpenAgain": C("again.btn"), "_textOpenAgainRequire": C("againText"),
            "_btnOpenBuyCardPage": C("shop.btn"), "_btnContinue": C("continue.btn"), "_btnSkipAnim": C("skip.btn"),
            "_objPluralCardLayer": O("plural"), "_objSingleCardLayer": O("single"), "_imgSingleFrame": C("single.frame"),
            "_imgSingleCardImage": C("single.image"), "_transSingleStarRoot": T("single.stars"), "_objNew": O("singleNew"),
            "_objCardPackAnimLayer": O("show"), "_objAnimSingleCardLayer": O("animCard"),
            "_canvasGroupAnimSingleCardLayer": C("animGroup"), "_imgAnimSingleFrame": C("anim.frame"),
            "_imgAnimSingleCardImage": C("anim.image"), "_transAnimSingleStarRoot": T("anim.stars"),
            "_imgCardPack": C("pack"), "_textShowState": C("showState"), "_rawImageCardPack": C("raw")}
    write("CardCollectionResultPage", "c41a7e20-5b3d-4f18-9e62-1d8a3c5b7f09",
          page_root(d, "CardCollectionResultPage", page, [d.obj("Shade", stretch(), [img([0, 0, 0, 0.85])]), show, result]))


def result_tutorial_page():
    d = Doc()
    # Its opening clip is the moment the album's guide gets to act before the page closes itself.
    page = {"type": "CardCollectionResultTutorialPage", "LayerName": "Popup", "OpenAnimType": "SimpleAnimation"}
    clips = {"type": "SimpleAnimation", "Clips": [{"PlayName": "OpenPage", "Clip": ENTER_CLIP}]}
    write("CardCollectionResultTutorialPage", "c41a7e20-5b3d-4f18-9e62-1d8a3c5b7f0a",
          page_root(d, "CardCollectionResultTutorialPage", page, [d.obj("Clear", stretch(), [img([0, 0, 0, 0.01], False)])],
                    extra=[clips]))


if __name__ == "__main__":
    theme_page()
    sub_theme_page()
    card_page()
    help_page()
    pack_page(False)
    pack_page(True)
    pack_info_page(False)
    pack_info_page(True)
    result_page()
    result_tutorial_page()
