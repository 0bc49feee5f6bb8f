#!/usr/bin/env python3
"""Writes the small pack views the main page's slots and the live-ops pack hosts spawn, and the fund's purchase
confirmation. Edit the layouts here and rerun."""
from palette import GOLD, GREEN, GREY, SHADE
from make_hud_pages import Doc, C, O, T, img, text, at, stretch, write
from make_help_pages import button, loc, page_root
from make_shop_pages import price_button
from make_management_pages import reward_cell

PACK = [0.85, 0.45, 0.2, 1]


def pack_view():
    """The standard view: the pack's name, or its time left while it is on offer for a while; a discount tag."""
    d = Doc()
    root = d.obj("PackView", at(0, 0, 120, 120), [
        img(PACK), {"type": "Button", "key": "btn"},
        {"type": "WeakGuideUiRef", "key": "guide", "IsDynamic": True},
        {"type": "ExternalDisplayShopPackItem", "_btnRedirect": C("btn"), "WeakGuideUiRef": C("guide"),
         "TextPackName": C("name"), "_objTimeLeft": O("timeLeft"), "_textTimeLeft": C("time"),
         "_textDiscount": C("discount")}], [
        d.obj("Gift", at(0, 12, 70, 70), [img(GOLD, False)], [d.obj("Mark", stretch(), [text("Gift", 22, color=(0, 0, 0, 1))])]),
        d.obj("TextPackName", at(0, -50, 150, 30), [text("", 20, key="name")], active=False),
        d.obj("TimeLeft", at(0, -50, 150, 30), [img([0, 0, 0, 0.6], False)], [
            d.obj("Text", stretch(), [text("", 20, key="time")])], key="timeLeft", active=False),
        d.obj("Discount", at(40, 45, 70, 30), [img([0.85, 0.1, 0.1, 1], False)], [
            d.obj("Text", stretch(), [text("", 20, key="discount")])], active=False)])
    d.resolve(root)
    write("PackView_pack_view", "8c4e2a17-5d3b-4f60-9e21-7a1b3c5d7e01", root)


def three_day_entry(name, kind, label, guid):
    d = Doc()
    root = d.obj(name, at(0, 0, 120, 120), [
        img(GREEN), {"type": "Button", "key": "btn"},
        {"type": "WeakGuideUiRef", "key": "guide", "IsDynamic": True},
        {"type": kind, "_btn": C("btn"), "WeakGuideUiRef": C("guide")}], [
        d.obj("Mark", at(0, 12, 100, 60), [text("3", 44)]),
        d.obj("Label", at(0, -50, 150, 30), [text(label, 20)])])
    d.resolve(root)
    write(name, guid, root)


def confirm_buy_growth_fund_page():
    d = Doc()
    main = d.obj("Main", at(0, 0, 840, 900), [img([0.2, 0.3, 0.5, 1])], [
        loc(d, "Title", at(0, 370, 700, 80), "GrowthFund_Confirm_Title", 42),
        button(d, "closeBtn", 370, 400, 90, 90, "X", color=GREY, key="close"),
        loc(d, "Desc", at(0, 220, 720, 120), "GrowthFund_Confirm_Desc", 28),
        d.obj("Diamonds", at(0, 60, 600, 100), [], [
            d.obj("diamondNum", at(-120, 0, 300, 100), [text("", 56, key="diamondNum", color=GOLD)]),
            d.obj("totalTxt", at(160, 0, 220, 100), [text("", 40, key="totalTxt")])]),
        d.obj("TextOriginPrice", at(-200, -120, 260, 50), [text("", 28, key="origin")]),
        d.obj("Discount", at(200, -120, 200, 50), [img([0.85, 0.1, 0.1, 1], False)], [
            d.obj("TextDiscountStr", stretch(), [text("", 28, key="discount")])]),
        d.obj("buyBtn", at(0, -300, 420, 130), [img(GREEN), {"type": "Button", "key": "buy"}], [
            d.obj("TextPurchasePrice", stretch(), [text("", 42, key="price")])])])
    page = {"type": "ConfirmBuyGrowthFundPage", "LayerName": "Popup", "diamondNum": C("diamondNum"),
            "totalTxt": C("totalTxt"), "buyBtn": C("buy"), "closeBtn": C("close.btn"), "closeBtn_bg": C("shade"),
            "TextPurchasePrice": C("price"), "TextOriginPrice": C("origin"), "TextDiscountStr": C("discount")}
    shade = d.obj("Shade", stretch(), [img(SHADE), {"type": "Button", "key": "shade"}])
    write("ConfirmBuyGrowthFundPage", "8c4e2a17-5d3b-4f60-9e21-7a1b3c5d7e04",
          page_root(d, "ConfirmBuyGrowthFundPage", page, [shade, main]))


def novice_offer_page():
    """The novice pack's offer: diamonds and cash it grants now, its tenant with the tenant's buff, the price
    button."""
    d = Doc()
    box = [0.15, 0.3, 0.25, 1]
    sign_in = d.obj("SignInLayer", stretch(), [], [
        d.obj("diamond_root", at(-200, 230, 320, 140), [img(box, False)], [
            loc(d, "Label", at(0, 35, 300, 50), "NoviceOffer_Diamonds", 28),
            d.obj("@diamond_txt", at(0, -25, 300, 60), [text("", 44, key="diamonds", color=GOLD)])]),
        d.obj("cash_root", at(200, 230, 320, 140), [img(box, False)], [
            loc(d, "Label", at(0, 35, 300, 50), "NoviceOffer_Cash", 28),
            d.obj("@cash_txt", at(0, -25, 300, 60), [text("", 44, key="cash", color=GOLD)])]),
        reward_cell(d, "ZevedizAdozRewardCell", at(-230, -40, 240, 260), "tenantCell"),
        d.obj("Image", at(150, 30, 420, 110), [img(box, False)], [
            d.obj("@_txtBuffDesc", stretch(), [text("", 26)])]),
        d.obj("@_rectBuffRoot", at(150, -90, 100, 100), [], [
            d.obj("@_imgBuffIconBg1", stretch(), [img([0.3, 0.5, 0.95, 1], False)], active=False),
            d.obj("@_imgBuffIconBg2", stretch(), [img([0.6, 0.35, 0.85, 1], False)], active=False),
            d.obj("@_imgBuffIconBg3", stretch(), [img(GOLD, False)], active=False),
            d.obj("@_imgBuffIcon", at(0, 0, 80, 80), [img([1, 1, 1, 1], False)])]),
        d.obj("_textDesc", at(0, -250, 760, 100), [text("", 30, key="desc")])])
    root = d.obj("root", stretch(), [], [
        d.obj("top_bg", at(0, 380, 760, 90), [img([0.15, 0.3, 0.25, 1], False)], [
            loc(d, "Label", at(-40, 0, 600, 70), "NoviceOffer_Tenant", 30),
            button(d, "@redPoint", 330, 0, 70, 70, "?", color=GOLD, key="tip")]),
        d.obj("@wolf", at(-330, 380, 10, 10)),
        sign_in])
    main = d.obj("MainLayer", at(0, 0, 880, 1160), [img([0.25, 0.45, 0.35, 1])], [
        d.obj("BG", stretch(), [], [
            loc(d, "Title", at(0, 500, 700, 80), "NoviceOffer_Title", 44),
            button(d, "@Btn_Close", 390, 510, 90, 90, "X", color=GREY, key="close"),
            d.obj("rotate_root", stretch(), [], [
                d.obj("@tenant_page_pivot", at(-230, 100, 10, 10)),
                d.obj("rect_mask", stretch(), [], [root])])]),
        d.obj("BtnLayer", at(0, -470, 400, 140), [], [
            d.obj("@AdsBtnPurchaseIap2", at(0, 0, 360, 120), [], [price_button(d, "p", 0, 0)])])])
    page = {"type": "NoviceThreeDaySignInNewPage", "LayerName": "Popup", "ModelId": 53, "_textDesc": C("desc"),
            "cash_txt": C("cash"), "diamond_txt": C("diamonds"), "Btn_Close": C("close.btn"),
            "AdsBtnPurchaseIap2": C("p.iap"), "ZevedizAdozRewardCell": C("tenantCell")}
    write("NoviceThreeDaySignInNewPage", "8c4e2a17-5d3b-4f60-9e21-7a1b3c5d7e05",
          page_root(d, "NoviceThreeDaySignInNewPage", page, [d.obj("Shade", stretch(), [img(SHADE)]), main]))


if __name__ == "__main__":
    pack_view()
    three_day_entry("PackView_pack_novice", "ExternalShopPackItem_ThreeDaySignIn", "Novice",
                    "8c4e2a17-5d3b-4f60-9e21-7a1b3c5d7e02")
    three_day_entry("PackView_pack_pet", "ExternalShopPackItem_PetThreeDaySignIn", "Pet pack",
                    "8c4e2a17-5d3b-4f60-9e21-7a1b3c5d7e03")
    confirm_buy_growth_fund_page()
    novice_offer_page()
