#!/usr/bin/env python3
"""Writes the shop page (tabs, six category cells) and the goods containers the shop spawns by their
TbGoodsUIContainer paths. Edit the layouts here and rerun."""
from palette import BLUE, GOLD, GREEN, GREY, PANEL_DARK
from make_hud_pages import Doc, C, O, T, ad_icon, img, pic, text, at, stretch, write
from make_help_pages import button, card, page_root

CARD_BG = [0.22, 0.26, 0.36, 1]
WIDTH = 998

# Container template by TbGoodsUIContainer path (prefix Prefabs/Shop/): its kind and height.
CONTAINERS = {
    "shop/item_1": ("GoodsUIContainer_DiamondPurchase", 220),
    "shop/item_11": ("GoodsUIContainer_DiamondPurchase", 220),
    "shop/item_10": ("GoodsUIContainer_CashPurchase", 220),
    "shop/item_12": ("GoodsUIContainer_ContractPurchase", 220),
    "shop/item_13": ("GoodsUIContainer_TenantExpNewPurchase", 220),
    "shop/item_18": ("GoodsUIContainer_CommonPack", 220),
    "shop/item_3": ("GoodsUIContainer_CommonPack", 360),
    "shop/item_fund": ("GoodsUIContainer_CommonPack", 360),
    "shop/banner": ("GoodsUIContainer_CommonPack", 360),
    "shop/item_luckdrop": ("GoodsUIContainer_LuckDropPurchase", 220),
}


def pack_cell(d, name, x, key):
    """One entry of a pack's contents; a tap on it shows the entry's tooltip."""
    return d.obj(name, at(x, 0, 110, 120), [{"type": "ShopPackItemCell", "btnItemDetail": C(key + ".detail")},
                                            img([1, 1, 1, 0.01]), {"type": "Button", "key": key + ".detail"}], [
        # The template's picture is the one shown for an experience card; a currency shows its own.
        d.obj("@_imgIcon", at(0, 14, 70, 70), [pic("expcard")], key=key + ".icon"),
        amount_plate(d, key),
        d.obj("@_txtAmount", at(0, -44, 110, 34), [text("", 24)], key=key + ".amount")], key=key)


def amount_plate(d, key):
    """A dark plate under the amount: every currency's colour (the brown too) reads on it."""
    return d.obj("AmountPlate", at(0, -44, 110, 34), [img([0.02, 0.02, 0.03, 1], False)], key=key + ".plate")


def pack_card(d, name, h, key):
    """A pack in a row: title, contents, stock, price with the full price and the discount tag, bought layer."""
    return d.obj(name, at(0, 0, WIDTH, h), [img(CARD_BG), {"type": "GoodsUIContainer_CommonPack", "key": key}], [
        d.obj("@_textTitle", at(-250, h / 2 - 40, 460, 50), [text("", 32, "Left")], key=key + ".title"),
        d.obj("@_textQuota", at(120, h / 2 - 40, 200, 44), [text("", 26)], key=key + ".quota"),
        d.obj("@_cells", at(-180, -10, 560, 130), [], [pack_cell(d, "Cell%d" % i, -220 + 110 * i, key + ".cell%d" % i)
                                                     for i in range(5)], key=key + ".cells"),
        d.obj("@_objOffTipLayer", at(390, h / 2 - 40, 150, 50), [img(GOLD)], [
            d.obj("@_textOffTipRate", stretch(), [text("", 26)], key=key + ".rate")], key=key + ".off", active=False),
        d.obj("@_btnBuy", at(330, -40, 260, 110), [img(GREEN), {"type": "Button", "key": key + ".buy"}], [
            d.obj("@_txtPrice", at(0, 10, 240, 60), [text("", 32)], key=key + ".price"),
            d.obj("@_textOriginalPrice", at(0, -36, 240, 34), [text("", 22)], key=key + ".full", active=False)],
              key=key + ".btnBuy"),
        d.obj("@_objPurchasedLayer", stretch(), [img([0, 0, 0, 0.5], False)], [
            d.obj("Label", at(330, -40, 260, 80), [text("Bought", 30)])], key=key + ".bought", active=False)],
                 key=key)


# Where a currency card's parts sit once the card is one row of the shop: labels left, the price right.
ROW_PLACES = {"@NameIdt": (-250, 55), "@textCashTimeValue": (-250, 55), "@textGiftDiamondsValue": (-250, 0),
              "@textCashValue": (-250, 0), "@HinDiscountRoottObj": (-250, -60), "@textDisplayBonus": (0, 60),
              "@objOff": (110, 60), "@_btnBuy": (330, 0), "@_btnPreview": (110, -40)}


def row_card(d, kind, name, h, key):
    """A currency card laid out as one row of the shop."""
    c = card(d, kind, name, 0, key)
    c["rect"].update(at(0, 0, WIDTH, h))
    d.comps[key] = next(comp["id"] for comp in c["components"] if comp["type"] == kind)
    for child in c.get("children", []):
        child["rect"]["anchoredPosition"] = list(ROW_PLACES.get(child["name"], child["rect"]["anchoredPosition"]))
    return c


def container_templates():
    for path, (kind, h) in CONTAINERS.items():
        d = Doc()
        name = "ShopContainer_" + path.split("/")[-1]
        if kind == "GoodsUIContainer_CommonPack":
            root = pack_card(d, name, h, "c")
        elif kind == "GoodsUIContainer_LuckDropPurchase":
            root = luckdrop_card(d, name, h, "c")
        else:
            root = row_card(d, kind, name, h, "c")
        d.resolve(root)
        write(name, "5b1c7e20-4a3d-4f19-9c02-%012d" % sum(ord(ch) * (i + 1) for i, ch in enumerate(path)), root)


def header(d, k, h, tint=True):
    """The title strip at the cell's top: tinted with the category's colour at run time, so dark ink."""
    ink = (0.08, 0.08, 0.12, 1)
    return [d.obj("titleBg", at(0, -50, WIDTH + 40, 100, 0.5, 1), [dict(img(GOLD, False), key=k + ".titleBg")], [
        d.obj("textCategoryName", at(-220, 16, 560, 50), [text("", 36, "Left", key=k + ".name", color=ink)]),
        d.obj("textCategoryContent", at(-220, -26, 560, 30), [text("", 24, "Left", key=k + ".desc", color=ink)])])]


def cell_comp(kind, k, extra=None):
    return dict({"type": kind, "key": k, "textCategoryName": C(k + ".name"),
                 "textCategoryContent": C(k + ".desc"), "titleBg": C(k + ".titleBg")}, **(extra or {}))


def slots(d, prefix, kind, ys, k, h=220):
    return [row_card(d, kind, "%s%d" % (prefix, i), h, "%s%d" % (k, i)) for i in range(len(ys))], \
           [C("%s%d" % (k, i)) for i in range(len(ys))]


def place(objs, ys):
    for o, y in zip(objs, ys):
        o["rect"]["anchoredPosition"] = [0, y]
    return objs


def offer_button(d, name, x, y, w, h, label, color, key, comp, hint_name):
    """A shop offer button: its label, the video icon, a loading mark and the hint (uses left or time left)."""
    comp = dict(comp, key=key + ".ad", btnClick=C(key + ".btn"), imgAdIcon=O(key + ".icon"),
                rectLoadingStyle=O(key + ".loading"), textFree=C(key + ".free"), greyScaleEffect=C(key + ".grey"))
    return d.obj(name, at(x, y, w, h), [img(color), {"type": "Button", "key": key + ".btn"},
                                        {"type": "ToneEffect", "key": key + ".grey"}, comp], [
        d.obj("Label", at(20, 14, w - 80, 50), [text(label, 30, key=key + ".free")]),
        d.obj("AdIcon", at(-w / 2 + 40, 14, 50, 50), [ad_icon()], key=key + ".icon"),
        d.obj("Loading", at(0, 14, 120, 50), [text("...", 30)], key=key + ".loading", active=False),
        d.obj(hint_name, at(0, -30, w - 40, 36), [text("", 24, key=key + ".hint")])], key=key)


def pet_draw_button(d, name, x, label, key, free_label=False):
    """A draw button: its label (and the guide's free label), the cost icon and text, the affordability bar."""
    kids = [d.obj("Label", at(0, 24, 200, 40), [text(label, 28)], key=key + ".label"),
            d.obj("CostIcon", at(-60, -20, 40, 40), [dict(img([1, 1, 1, 1], False), key=key + ".icon.img")]),
            d.obj("Cost", at(20, -20, 120, 40), [text("", 26, key=key + ".cost")]),
            d.obj("BarBg", at(0, -52, 200, 12), [img([0, 0, 0, 0.4], False)], [
                d.obj("Bar", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                              "anchoredPosition": [0, 0], "sizeDelta": [200, 12]}, [img(GREEN, False)], key=key + ".bar")])]
    if free_label:
        kids.append(d.obj("FreeLabel", at(0, 24, 200, 40), [text("Free", 28)], key=key + ".freeLabel", active=False))
    return button(d, name, x, -160, 210, 130, color=BLUE, key=key, children=kids)


def pet_box(d, i, label, key):
    """One pod box: its name, the odds button, the one-draw and ten-draw buttons and the ten-draw discount."""
    one, ten = key + ".one", key + ".ten"
    comp = {"type": "PetCommonGachaItem", "key": key, "_infoBtn": C(key + ".info.btn"),
            "_oneGachaBtn": C(one + ".btn"), "_tenGachaBtn": C(ten + ".btn"),
            "_oneGachaBtnText": O(one + ".label"), "_oneGachaBtnFreeText": O(one + ".freeLabel"),
            "_oneGachaCostIcon": C(one + ".icon.img"), "_tenGachaCostIcon": C(ten + ".icon.img"),
            "_oneGachaCostText": C(one + ".cost"), "_tenGachaCostText": C(ten + ".cost"),
            "_oneGachaProgressRectTransform": T(one + ".bar"), "_tenGachaProgressRectTransform": T(ten + ".bar"),
            "_tenGachaDiscountObj": O(key + ".discount"), "_tenGachaDiscountText": C(key + ".discount.text")}
    return d.obj("PodBox%d" % i, at(-250 + 500 * i, 50, 460, 500), [img(CARD_BG), comp], [
        d.obj("Label", at(0, 180, 400, 60), [text(label, 32)]),
        button(d, "InfoBtn", 180, 180, 60, 60, "?", color=GREY, key=key + ".info"),
        pet_draw_button(d, "OneGacha", -110, "Draw 1", one, free_label=True),
        pet_draw_button(d, "TenGacha", 110, "Draw 10", ten),
        d.obj("Discount", at(170, -70, 100, 44), [img(GOLD)], [
            d.obj("Text", stretch(), [text("", 24, key=key + ".discount.text")])], key=key + ".discount", active=False)],
                 key=key + ".obj")


def pet_ad_part(d, k):
    """The ad draw: its button with the draws left, the red dot, the greyed odds button and the run-out clock."""
    ad = button(d, "_adGachaBtn", 0, -330, 400, 110, "Watch", color=GREEN, key=k + ".ad", children=[
        d.obj("Times", at(0, -40, 200, 30), [text("", 24, key=k + ".times")]),
        d.obj("RedPoint", at(190, 45, 30, 30), [img([0.9, 0.2, 0.2, 1], False)], key=k + ".dot")])
    free = button(d, "_btnTutorialFree", 0, -330, 400, 110, "Free", color=GOLD, key=k + ".free", active=False)
    info = button(d, "_adGachaInfoBtn", 260, -330, 80, 80, "?", color=GREY, key=k + ".adInfo")
    grey = d.obj("_greyAdGachaInfoBtn", at(0, -330, 400, 110), [img(GREY)], [
        d.obj("RunOut", at(0, 0, 380, 60), [text("", 30, key=k + ".runOut")])], key=k + ".grey", active=False)
    refs = {"_adGachaBtn": O(k + ".ad"), "_btnTutorialFree": O(k + ".free"), "_adGachaInfoBtn": C(k + ".adInfo.btn"),
            "_greyAdGachaInfoBtn": O(k + ".grey"), "_adGachaRedPoint": O(k + ".dot"),
            "_adGachaTimesText": C(k + ".times"), "_adGachaRunOutText": C(k + ".runOut")}
    return [ad, free, info, grey], refs


def cells(d):
    out = {}
    # List: the containers stack under the title.
    k = "list"
    root = d.obj("ContainerRoot", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                   "anchoredPosition": [0, -110], "sizeDelta": [WIDTH, 0]},
                 [{"type": "VerticalLayoutGroup", "spacing": 1, "childAlignment": "UpperCenter",
                   "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
                   "childForceExpandHeight": False}], key=k + ".root")
    out["List"] = d.obj("ShopPageCell_List", at(0, 0, 1060, 600), [cell_comp("ShopPageCell_List", k, {
        "_containerRoot": T(k + ".root")})], header(d, k, 600) + [root], key=k + ".obj", active=False)
    # Diamonds: the head carousel and its page dots, the recharging free diamonds, then the diamond cards.
    k = "dia"
    h = 1794
    dia, dia_refs = slots(d, "Diamond", "GoodsUIContainer_DiamondPurchase", [0, 1, 2, 3], k + ".dia")
    place(dia, [-60, -285, -510, -735])
    carousel, knots, knot_template = diamond_carousel(d, k)
    out["Diamonds"] = d.obj("ShopPageCell_Diamonds", at(0, 0, 1060, h), [cell_comp("ShopPageCell_Diamonds", k, {
        "diamondAreaUIContainers": dia_refs, "_diamondsParkGroupGrid": C(k + ".carousel"),
        "_transPageKnot": T(k + ".knots"), "_knotUnitTemplate": O(k + ".knot")})],
        header(d, k, h) + [carousel, knots, knot_template, free_diamond_card(d, k + ".freeCard")] + dia,
        key=k + ".obj", active=False)
    # Cash: the extra-cash offer, then the cash cards.
    k = "cash"
    h = 878
    cash, cash_refs = slots(d, "Cash", "GoodsUIContainer_CashPurchase", [0, 1], k + ".c")
    place(cash, [-100, -330])
    extra = d.obj("ExtraCash", at(0, 200, WIDTH, 160), [img(CARD_BG)], [
        d.obj("textExtraCashValue", at(-200, 0, 500, 60), [text("", 36, key=k + ".extra")]),
        offer_button(d, "btnAdEventShopExtraCash", 300, 0, 300, 110, "Watch", GREEN, k + ".ad",
                     {"type": "AdEventBtnShopExtraCash", "ID": 11, "textHint": C(k + ".ad.hint")},
                     "textHint")])
    out["Cash"] = d.obj("ShopPageCell_Cash", at(0, 0, 1060, h), [cell_comp("ShopPageCell_Cash", k, {
        "textExtraCashValue": C(k + ".extra"), "btnAdEventShopExtraCash": C(k + ".ad.ad"),
        "cashAreaUIContainers": cash_refs})], header(d, k, h) + [extra] + cash, key=k + ".obj", active=False)
    # Tenant experience: the experience cards; the contract group stays hidden.
    k = "exp"
    exp, exp_refs = slots(d, "Exp", "GoodsUIContainer_TenantExpNewPurchase", [0, 1], k + ".c")
    place(exp, [150, -100])
    group = d.obj("ContracturchaseGroup", at(0, -330, WIDTH, 220), [], key=k + ".group", active=False)
    out["TenantExp"] = d.obj("ShopPageCell_TenantExp", at(0, 0, 1060, h), [cell_comp("ShopPageCell_TenantExp", k, {
        "expAreaUIContainers": exp_refs, "ContracturchaseGroup": O(k + ".group")})],
        header(d, k, h) + exp + [group], key=k + ".obj", active=False)
    # Pets: the two pod boxes come with the pets; the ad draw and the guide's free draw.
    k = "pet"
    h = 1000
    boxes = [pet_box(d, i, label, "%s.pod%d" % (k, i)) for i, label in enumerate(["Pet pod", "Advanced pod"])]
    ad_part, ad_refs = pet_ad_part(d, k)
    out["Pet"] = d.obj("ShopPageCell_Pet", at(0, 0, 1060, h), [cell_comp("ShopPageCell_Pet", k, dict(ad_refs, **{
        "_normalGachaItem": C(k + ".pod0"), "_advanceGachaItem": C(k + ".pod1")}))],
        header(d, k, h) + boxes + ad_part, key=k + ".obj", active=False)
    # Luck drops: the boxes.
    k = "luck"
    h = 871
    boxes = [luckdrop_card(d, "Box%d" % i, 220, "%s.c%d" % (k, i)) for i in range(3)]
    box_refs = [C("%s.c%d" % (k, i)) for i in range(3)]
    place(boxes, [200, -25, -250])
    out["LuckDrop"] = d.obj("ShopPageCell_LuckDrop", at(0, 0, 1060, h), [cell_comp("ShopPageCell_LuckDrop", k, {
        "luckDropUIContainers": box_refs})], header(d, k, h) + boxes, key=k + ".obj", active=False)
    return out


def luckdrop_card(d, name, h, key):
    """A luck-drop box for sale: its name, price and bonus badge, the buy button, the preview and its stars."""
    c = row_card(d, "GoodsUIContainer_LuckDropPurchase", name, h, key)
    stars = [d.obj("Star%d" % i, at(-330 + 50 * i, -60, 40, 40), [img(GOLD, False)]) for i in range(3)]
    c["children"] += [d.obj("@_btnRewardPreverw", at(110, -40, 150, 70), [img(GREY), {"type": "Button"}], [
        d.obj("Label", stretch(), [text("Odds", 26)])], key=key + ".preview")] + stars
    return c


def diamond_pack_page(d, name, k, ident):
    """One carousel page of a diamond pack: title, corner tip, discount tag, quota, contents, price, bought layer."""
    entry = pack_cell(d, "Entry", 0, k + ".entry")
    entry["active"] = False
    content = d.obj("Content", {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]}, [
        {"type": "HorizontalLayoutGroup", "spacing": 16, "childAlignment": "MiddleLeft", "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False},
        {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}], key=k + ".content")
    view = d.obj("ScrollView", at(-150, -20, 560, 150), [img([0, 0, 0, 0.15]), {"type": "RectMask2D"}, {
        "type": "ScrollRect", "content": T(k + ".content"), "horizontal": False, "vertical": False,
        "key": k + ".scroll"}], [content])
    tip = lambda tname, label, tkey=None: d.obj(tname, at(300, 170, 300, 50), [img([0, 0, 0, 0.35], False)], [
        d.obj("Text", stretch(), [text(label, 24, key=tkey)])], key=k + "." + tname, active=False)
    comp = {"type": "DiamondsPackGroupCell_DiamondsPack", "CellTypeIdentifier": ident, "_diamondSpriteType": 1,
            "_textTitle": C(k + ".title"), "_objOffTipLayer": O(k + ".off"), "_textOffTipRate": C(k + ".rate"),
            "_objPermanentTip": O(k + ".permanentTip"), "_objExpiryTip": O(k + ".expiryTip"),
            "_textExpiryTime": C(k + ".expiry"), "_objRefreshTip": O(k + ".refreshTip"),
            "_textRefreshTime": C(k + ".refresh"), "_textQuota": C(k + ".quota"), "_btnPurchase": C(k + ".buy"),
            "_rectPriceGroup": T(k + ".btnBuy"), "_textDiscountPrice": C(k + ".price"),
            "_textOriginalPrice": C(k + ".full"), "_objPurchasedLayer": O(k + ".bought"),
            "_scrollView": C(k + ".scroll"), "_rectContent": T(k + ".content"), "_contentTemplate": O(k + ".entry")}
    return d.obj(name, at(0, 0, 968, 438), [img([0.16, 0.3, 0.5, 1]), comp], [
        d.obj("Title", at(-200, 170, 520, 60), [text("", 36, "Left", key=k + ".title")]),
        tip("permanentTip", "Always on sale"),
        tip("refreshTip", "", k + ".refresh"),
        tip("expiryTip", "", k + ".expiry"),
        d.obj("OffTip", at(370, 100, 150, 50), [img(GOLD)], [
            d.obj("Rate", stretch(), [text("", 28, key=k + ".rate")])], key=k + ".off", active=False),
        d.obj("Quota", at(-200, 110, 300, 40), [text("", 26, "Left", key=k + ".quota")]),
        view,
        d.obj("BtnBuy", at(300, -90, 280, 130), [img(GREEN), {"type": "Button", "key": k + ".buy"}], [
            d.obj("Price", at(0, 14, 260, 60), [text("", 36, key=k + ".price")]),
            d.obj("OriginalPrice", at(0, -38, 260, 34), [text("", 24, key=k + ".full")], active=False)],
              key=k + ".btnBuy"),
        d.obj("Bought", stretch(), [img([0, 0, 0, 0.5], False)], [
            d.obj("Label", at(300, -90, 280, 80), [text("Bought", 32)])], key=k + ".bought", active=False),
        entry], key=k + ".obj", active=False)


def diamond_icon():
    return {"type": "Image", "sprite": {"$asset": {"guid": "7d3a5c91-2e84-4b6f-a0d1-9c8e7f6b5a43", "local": 21300002}},
            "raycastTarget": False}


def ad_diamonds_page(d, k):
    """The day's free diamonds as the carousel's first page."""
    comp = {"type": "DiamondsPackGroupCell_AdDiamonds", "_textDiamondsValue": C(k + ".count"),
            "_btnClaim": C(k + ".claim.btn")}
    return d.obj("AdDiamondsPage", at(0, 0, 968, 438), [img([0.2, 0.42, 0.3, 1]), comp], [
        d.obj("Title", at(0, 140, 700, 60), [text("Free diamonds today", 38)]),
        d.obj("Icon", at(-120, 10, 110, 110), [diamond_icon()]),
        d.obj("Count", at(60, 10, 240, 80), [text("", 56, key=k + ".count")]),
        button(d, "BtnClaim", 0, -140, 320, 110, "Claim", color=GOLD, key=k + ".claim")], key=k + ".obj", active=False)


def knot_unit(d, k):
    """A page dot: lit when its page shows; the first also glows while the free diamonds wait."""
    return d.obj("KnotUnit", at(0, 0, 36, 36), [img([1, 1, 1, 0.35]), {"type": "Button", "key": k + ".btn"}, {
        "type": "KnotUnit", "_button": C(k + ".btn"), "_imgHighLight": O(k + ".lit"),
        "_imgDiamondClaimHighLight": O(k + ".claim")}], [
        d.obj("HighLight", at(0, 0, 24, 24), [pic("light")], key=k + ".lit", active=False),
        d.obj("ClaimHighLight", at(0, 0, 44, 44), [pic("shine")], key=k + ".claim",
              active=False)], key=k, active=False)


def diamond_carousel(d, k):
    """The snapping carousel of diamond-pack pages with its page templates, the dot row and the dot template."""
    content = d.obj("Content", {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]}, [],
                    key=k + ".carousel.content")
    pages = [diamond_pack_page(d, "DiamondPack%d" % i, "%s.pack%d" % (k, i), "DiamondPack%d" % i) for i in (1, 2, 3)]
    grid = d.obj("DiamondsParkGroupGrid", at(0, 555, 968, 438), [
        img([0, 0, 0, 0.05]), {"type": "RectMask2D"},
        {"type": "ScrollRect", "content": T(k + ".carousel.content"), "horizontal": True, "vertical": False,
         "key": k + ".carousel.scroll"},
        {"type": "RecyclingGrid", "key": k + ".carousel.grid", "vertical": False, "spacing": [0, 0]},
        {"type": "DiamondsParkGroupGrid", "key": k + ".carousel", "scrollRect": C(k + ".carousel.scroll"),
         "mainScroller": C(k + ".carousel.grid"), "diamondsPackGroupCellDiamondsPack1": O(k + ".pack1.obj"),
         "diamondsPackGroupCellDiamondsPack2": O(k + ".pack2.obj"), "diamondsPackGroupCellDiamondsPack3": O(k + ".pack3.obj"),
         "diamondsPackGroupCellAdDiamonds": O(k + ".adPage.obj")}], [content])
    templates = d.obj("PageTemplates", at(0, 555, 968, 438), [], pages + [ad_diamonds_page(d, k + ".adPage")])
    knots = d.obj("PageKnots", at(0, 310, 600, 44), [
        {"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": "MiddleCenter", "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}], key=k + ".knots")
    return d.obj("Carousel", stretch(), [], [grid, templates]), knots, knot_unit(d, k + ".knot")


def free_diamond_card(d, k):
    """The shop's free diamonds: a claim button while ready, else a greyed one with the time left."""
    comp = {"type": "DiamondPackGroupCell_FreeDiamond", "_textDiamondsValue": C(k + ".count"),
            "_textTime": C(k + ".time"), "_btnClaim": C(k + ".claim.btn"), "_objGreyBtn": O(k + ".grey")}
    return d.obj("FreeDiamondCard", at(0, 165, WIDTH, 160), [img(CARD_BG), comp], [
        d.obj("Icon", at(-440, 0, 80, 80), [diamond_icon()]),
        d.obj("Label", at(-190, 30, 400, 50), [text("Free diamonds", 32, "Left")]),
        d.obj("Count", at(-190, -30, 400, 50), [text("", 30, "Left", key=k + ".count")]),
        button(d, "BtnClaim", 330, 0, 260, 110, "Claim", color=GOLD, key=k + ".claim"),
        d.obj("GreyBtn", at(330, 0, 260, 110), [img(GREY)], [
            d.obj("Time", stretch(), [text("", 28, key=k + ".time")])], key=k + ".grey", active=False)])


def shop_page():
    d = Doc()
    kinds = cells(d)
    tab = d.obj("ShopPageTab", at(0, 0, 170, 110), [img(PANEL_DARK), {"type": "Button", "key": "tab.btn"},
                                                    {"type": "ShopPageTab", "ImgSelectBg": O("tab.sel"),
                                                     "ImgIcon": C("tab.icon"), "ImgIconHighLight": C("tab.lit"),
                                                     "uiHintPermanentRedPoint": O("tab.red"), "BtnClick": C("tab.btn"),
                                                     "TextName": C("tab.name")}], [
        d.obj("ImgIcon", at(0, 16, 64, 64), [dict(img([1, 1, 1, 1], False), key="tab.icon")]),
        # The lit look (background and tinted icon) shows only on the tab of the category in view.
        d.obj("ImgSelectBg", stretch(), [img(GOLD, False)], [
            d.obj("ImgIconHighLight", at(0, 16, 64, 64), [dict(img([1, 1, 1, 1], False), key="tab.lit")])],
              key="tab.sel", active=False),
        # The category's name on a dark band, read in both looks.
        d.obj("NameBand", at(0, -36, 166, 34), [img([0.1, 0.12, 0.18, 0.85], False, "panel")], [
            d.obj("TextName", stretch(), [text("", 17, key="tab.name")])]),
        d.obj("RedPoint", at(70, 40, 24, 24), [img([0.9, 0.2, 0.2, 1], False)], key="tab.red", active=False)],
                key="tab.obj", active=False)
    tabs = d.obj("rectTabContainer", at(0, 650, 1040, 110), [
        {"type": "HorizontalLayoutGroup", "spacing": 12, "childAlignment": "MiddleCenter", "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}], key="tabs")
    content = d.obj("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
                    [], key="content")
    grid = d.obj("mainScroller", at(0, -110, 1060, 1390), [img([0, 0, 0, 0.05]), {"type": "RectMask2D"},
                                                        {"type": "ScrollRect", "content": T("content"),
                                                         "horizontal": False},
                                                        {"type": "RecyclingGrid", "key": "grid", "vertical": True,
                                                         "spacing": [0, 24]}], [content])
    templates = d.obj("CellTemplates", at(0, 0, 1060, 100), [], [tab] + list(kinds.values()))
    body = d.obj("Main", stretch(), [img([0.1, 0.12, 0.18, 1])], [
        d.obj("Title", at(0, 755, 600, 80), [text("Shop", 48)]),
        button(d, "btnClose", 470, 755, 100, 100, "X", color=GREY, key="close"),
        tabs, grid,
        d.obj("DiamondsEffectTrans", at(0, 600, 10, 10), [], key="fly"),
        templates])
    page = {"type": "ShopPage", "LayerName": "Normal", "btnClose": C("close.btn"), "mainScroller": C("grid"),
            "tabTemplate": O("tab.obj"), "rectTabContainer": T("tabs"), "DiamondsEffectTrans": T("fly"),
            "cellTemplateList": O("list.obj"), "cellTemplateDiamonds": O("dia.obj"), "cellTemplateCash": O("cash.obj"),
            "cellTemplateTenantExp": O("exp.obj"), "cellTemplatePet": O("pet.obj"),
            "cellTemplateLuckDrop": O("luck.obj")}
    write("ShopPage", "5b1c7e20-4a3d-4f19-9c02-6d8e1f2a3b01", page_root(d, "ShopPage", page, [body]))


if __name__ == "__main__":
    container_templates()
    shop_page()


def price_button(d, k, x, y):
    """The store price button: the price, or a loading mark while the store has not answered, the discount badge
    and the undiscounted price."""
    return d.obj("CommonBtnPurchaseIap", at(x, y, 360, 120), [
        img(GREEN), {"type": "Button", "key": k + ".buy"},
        {"type": "CommonBtnPurchaseIap", "key": k + ".iap", "btnBuy": C(k + ".buy"), "buyText": C(k + ".price"),
         "buyAnim": O(k + ".loading"), "textDiscount": C(k + ".rate"), "discountPriceText": C(k + ".full")}], [
        d.obj("buyText", at(0, 14, 320, 60), [text("", 36, key=k + ".price")]),
        d.obj("discountPriceText", at(0, -36, 320, 36), [text("", 24, key=k + ".full")], active=False),
        d.obj("buyAnim", at(0, 0, 120, 60), [text("...", 36)], key=k + ".loading", active=False),
        d.obj("Badge", at(170, 60, 110, 50), [img([0.8, 0.2, 0.2, 1])], [
            d.obj("textDiscount", stretch(), [text("", 26, key=k + ".rate")])], active=False)])


def pop_page():
    """The pack pop-up: the default panel (stock, timer, corner tip, contents, price button)."""
    d = Doc()
    k = "pop"
    cells = [pack_cell(d, "Cell%d" % i, 0, "%s.cell%d" % (k, i)) for i in range(5)]
    content = d.obj("_rectCellContent", at(0, 40, 800, 140), [
        {"type": "HorizontalLayoutGroup", "spacing": 16, "childAlignment": "MiddleCenter", "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}], cells,
        key=k + ".cells")
    price = price_button(d, k, 0, -250)
    tip = lambda name, label, tkey=None: d.obj(name, at(0, -120, 600, 50), [], [
        d.obj("Label", at(-120, 0, 300, 50), [text(label, 26)]),
        d.obj("Value", at(160, 0, 260, 50), [text("", 26, key=tkey)] if tkey else [])], key=k + "." + name,
        active=False)
    panel = d.obj("GoodsItemPopCommom", at(0, 0, 900, 800), [img(PANEL_DARK), {
        "type": "GoodsItemPopCommom", "ModelId": -1, "btnClose": C(k + ".close.btn"),
        "CommonBtnPurchaseIap": C(k + ".iap"), "titleText": C(k + ".title"),
        "quantityLeftLayer": O(k + ".stock"), "quantityLeftText": C(k + ".stockText"),
        "timeLayer": O(k + ".time"), "timeText": C(k + ".timeText"),
        "_objPermanentlyTip": O(k + "._objPermanentlyTip"), "_objRefreshTimeTip": O(k + "._objRefreshTimeTip"),
        "_textRefreshTime": C(k + ".refresh"), "_objExpiresTimeTip": O(k + "._objExpiresTimeTip"),
        "_textExpiresTime": C(k + ".expires"), "_rectCellContent": T(k + ".cells"),
        "_shopPackItemCell": O(k + ".cell0")}], [
        d.obj("titleText", at(0, 330, 700, 70), [text("", 40, key=k + ".title")]),
        button(d, "btnClose", 400, 340, 90, 90, "X", color=GREY, key=k + ".close"),
        d.obj("quantityLeftLayer", at(-250, 240, 300, 50), [], [
            d.obj("quantityLeftText", stretch(), [text("", 28, key=k + ".stockText")])], key=k + ".stock"),
        d.obj("timeLayer", at(250, 240, 300, 50), [], [
            d.obj("timeText", stretch(), [text("", 28, key=k + ".timeText")])], key=k + ".time", active=False),
        content,
        tip("_objPermanentlyTip", "Always on sale"),
        tip("_objRefreshTimeTip", "New stock in", k + ".refresh"),
        tip("_objExpiresTimeTip", "", k + ".expires"),
        price])
    page = {"type": "GoodsItemPopCommomPage", "LayerName": "Popup"}
    write("GoodsItemPopCommomPage", "5b1c7e20-4a3d-4f19-9c02-6d8e1f2a3b80",
          page_root(d, "GoodsItemPopCommomPage", page, [d.obj("Shade", stretch(), [img([0, 0, 0, 0.6])]), panel,
                                                        vip_panel(d)] + more_panels(d)))


def vip_panel(d):
    """The daily VIP pack (goods 2): three fixed cells, its diamonds and cash, the experience preview."""
    k = "vip"
    cells = [pack_cell(d, "Cell%d" % i, -150 + 150 * i, "%s.cell%d" % (k, i)) for i in range(3)]
    for i, c in enumerate(cells):
        d.comps["%s.c%d" % (k, i)] = c["components"][0]["id"]
    return d.obj("DailyPackVIP", at(0, 0, 900, 800), [img([0.3, 0.22, 0.12, 0.98]), {
        "type": "DailyPackVIP", "ModelId": 2, "btnClose": C(k + ".close.btn"), "CommonBtnPurchaseIap": C(k + ".iap"),
        "titleText": C(k + ".title"), "GiftShopPackItemCell": [C("%s.c%d" % (k, i)) for i in range(3)],
        "btnPreview": C(k + ".preview.btn"), "GemsText": C(k + ".gems"), "CashText": C(k + ".cash")}], [
        d.obj("titleText", at(0, 330, 700, 70), [text("", 40, key=k + ".title")]),
        button(d, "btnClose", 400, 340, 90, 90, "X", color=GREY, key=k + ".close"),
        d.obj("Cells", at(0, 120, 600, 140), [], cells),
        d.obj("GemsText", at(-160, -40, 280, 50), [text("", 30, key=k + ".gems")]),
        d.obj("CashText", at(160, -40, 280, 50), [text("", 30, key=k + ".cash")]),
        button(d, "btnPreview", 0, -120, 280, 80, "Preview", color=BLUE, key=k + ".preview"),
        price_button(d, k, 0, -250)], active=False)


# The goods each special panel is registered for: the pick-one packs' all-in-one pack is 52 by the rules; the
# others take ids no sample goods row uses yet.
PANEL_GOODS = {"Level3Pack": 91, "DailyPackVIPLimit": 92, "ManagerNoads": 93, "DailyGiftPackThreePage": 94,
               "BeginnersChooseOneMoreGiftPack": 52}


def panel_frame(d, kind, k, color, fields, children, h=800):
    """A special panel: its backdrop, title, close button and price button around its own parts."""
    comp = {"type": kind, "ModelId": PANEL_GOODS[kind], "btnClose": C(k + ".close.btn"),
            "CommonBtnPurchaseIap": C(k + ".iap"), "titleText": C(k + ".title")}
    comp.update(fields)
    return d.obj(kind, at(0, 0, 900, h), [img(color), comp], [
        d.obj("titleText", at(0, h / 2 - 70, 700, 70), [text("", 40, key=k + ".title")]),
        button(d, "btnClose", 400, h / 2 - 60, 90, 90, "X", color=GREY, key=k + ".close")] + children +
        [price_button(d, k, 0, -h / 2 + 150)], active=False)


def more_panels(d):
    """The panels of the special packs, each shown only for the goods of its ModelId."""
    panels = []
    # The level-3 pack: the daily VIP pack's cells and totals, and the time its own goods stays on sale.
    k = "lv3"
    cells = [pack_cell(d, "Cell%d" % i, -150 + 150 * i, "%s.cell%d" % (k, i)) for i in range(3)]
    for i, c in enumerate(cells):
        d.comps["%s.c%d" % (k, i)] = c["components"][0]["id"]
    panels.append(panel_frame(d, "Level3Pack", k, [0.16, 0.3, 0.2, 0.98], {
        "GiftShopPackItemCell": [C("%s.c%d" % (k, i)) for i in range(3)], "btnPreview": C(k + ".preview.btn"),
        "GemsText": C(k + ".gems"), "CashText": C(k + ".cash"), "timedown": C(k + ".time")}, [
        d.obj("timedown", at(0, 250, 500, 50), [text("", 28, key=k + ".time")]),
        d.obj("Cells", at(0, 120, 600, 140), [], cells),
        d.obj("GemsText", at(-160, -40, 280, 50), [text("", 30, key=k + ".gems")]),
        d.obj("CashText", at(160, -40, 280, 50), [text("", 30, key=k + ".cash")]),
        button(d, "btnPreview", 0, -120, 280, 80, "Preview", color=BLUE, key=k + ".preview")]))
    # The limited VIP pack: rows that open one after another, a live timer, the price before both discounts.
    k = "vipLimit"
    row = lambda name, label, tkey: d.obj(name, at(0, 0, 600, 70), [{"type": "CanvasGroup"}], [
        d.obj("Label", at(-150, 0, 280, 60), [text(label, 28, "Left")]),
        d.obj(name + "Text", at(150, 0, 280, 60), [text("", 30, key=tkey)])])
    panels.append(panel_frame(d, "DailyPackVIPLimit", k, [0.32, 0.16, 0.3, 0.98], {
        "_transDailyPackVIPContentRoot": T(k + ".rows"), "TimeText": C(k + ".time"), "GemsText": C(k + ".gems"),
        "CashText": C(k + ".cash"), "ByTwoDiscountText": C(k + ".twoOff"),
        "ByTwoDiscountValueText": C(k + ".twoOffValue")}, [
        d.obj("TimeText", at(0, 250, 500, 50), [text("", 28, key=k + ".time")]),
        d.obj("Rows", at(0, 60, 600, 240), [
            {"type": "VerticalLayoutGroup", "spacing": 10, "childAlignment": "MiddleCenter",
             "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
             "childForceExpandHeight": False}], [
            row("Gems", "Diamonds", k + ".gems"), row("Cash", "Cash", k + ".cash")], key=k + ".rows"),
        d.obj("ByTwoDiscountValueText", at(250, -90, 160, 50), [text("", 28, key=k + ".twoOffValue")]),
        d.obj("ByTwoDiscountText", at(0, -90, 300, 50), [text("", 28, key=k + ".twoOff")])]))
    # The pick-one packs: three cards side by side under the all-in-one pack's timer and price.
    k = "pickOne"
    cards = []
    for i in range(3):
        card_ = pack_card(d, "GoodsUIContainer_OneMoreGiftPack%d" % (i + 1), 260, "%s.pack%d" % (k, i + 1))
        # A shop row narrowed to the panel: every part keeps its place in proportion.
        card_["rect"].update(at(0, 0, 880, 260))
        for child in card_["children"]:
            child["rect"]["anchoredPosition"][0] *= 880 / WIDTH
        card_["components"][1]["type"] = "GoodsUIContainer_OneMoreGiftPack"
        cards.append(card_)
    panels.append(panel_frame(d, "BeginnersChooseOneMoreGiftPack", k, [0.2, 0.22, 0.34, 0.98], dict(
        {"GoodsUIContainer_OneMoreGiftPack%d" % (i + 1): C("%s.pack%d" % (k, i + 1)) for i in range(3)},
        TextTimeLeft=C(k + ".time")), [
        d.obj("TextTimeLeft", at(0, 530, 500, 50), [text("", 28, key=k + ".time")]),
        d.obj("Packs", at(0, 70, 880, 820), [
            {"type": "VerticalLayoutGroup", "spacing": 20, "childAlignment": "MiddleCenter",
             "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
             "childForceExpandHeight": False}], cards)], h=1300))
    # The manager pack without ads and the three-day daily pack: their looks are all their own.
    for kind, k, color, lines in (("ManagerNoads", "mgrNoAds", [0.18, 0.24, 0.36, 0.98],
                                   ["A manager for your building", "No more ads"]),
                                  ("DailyGiftPackThreePage", "daily3", [0.34, 0.26, 0.12, 0.98],
                                   ["Three days of gifts", "Claim a part each day"])):
        panels.append(panel_frame(d, kind, k, color, {}, [
            d.obj("Line%d" % i, at(0, 120 - 90 * i, 700, 70), [text(line, 34)]) for i, line in enumerate(lines)]))
    return panels


if __name__ == "__main__":
    pop_page()
