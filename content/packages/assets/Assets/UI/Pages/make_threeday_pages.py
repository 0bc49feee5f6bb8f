#!/usr/bin/env python3
"""Writes the two three-day packs' claim pages: a day group per row with its reward cells, the price button
before the purchase, the claim button while a row waits, and the time to the next day. Edit here and rerun."""
from palette import CARD, GOLD, GREEN, GREY, INK, PANEL, SHADE
from make_hud_pages import Doc, C, O, T, img, text, at, stretch, write
from make_help_pages import button, loc, page_root

ROWS = 3
FRAME = [0.9, 0.85, 0.75, 1]


def novice_cell(d, k, key=None):
    """A novice reward: an icon with its amount, or the tenant's portrait and name."""
    return d.obj("RewardCell", at(0, 0, 170, 200), [
        img(CARD), {"type": "Button", "key": k + ".btn"},
        {"type": "NoviceThreeDaySignInRewardCell", "_imgIcon": C(k + ".icon"), "_imgAircraftIcon": C(k + ".air"),
         "_imgAircraftType": C(k + ".airType"), "_imgTenantExp": C(k + ".exp"), "_textRewardValue": C(k + ".value"),
         "_textDynMin": C(k + ".min"), "btnItemDetail": C(k + ".btn")}], key=key, active=False, children=[
        d.obj("_imgIcon", at(0, 25, 100, 100), [dict(img([1, 1, 1, 1], False), key=k + ".icon")], [
            d.obj("_textDynMin", at(0, -62, 160, 26), [text("", 18, key=k + ".min", color=INK)])], active=False),
        d.obj("_imgTenantExp", at(0, 25, 100, 100), [dict(img([0.45, 0.7, 0.95, 1], False), key=k + ".exp")],
              active=False),
        d.obj("_imgAircraftIcon", at(0, 25, 120, 120), [dict(img([1, 1, 1, 0.01], False), key=k + ".air")], [
            d.obj("_imgAircraftType", at(45, -45, 30, 30), [dict(img(GOLD, False), key=k + ".airType")])],
              active=False),
        d.obj("@_rectTenant_IconRoot", at(0, 25, 140, 140), [], [
            d.obj("@special_bg", stretch(), [img(FRAME, False)]),
            d.obj("@TenantIcon", at(0, 10, 110, 110), [img([1, 1, 1, 1], False)]),
            d.obj("Image", at(0, -58, 160, 30), [img([0.16, 0.2, 0.28, 0.9], False)], [
                d.obj("@Tenant_Name", stretch(), [text("", 18)])])], active=False),
        d.obj("_textRewardValue", at(0, -72, 160, 40), [text("", 26, key=k + ".value", color=INK)])])


def pet_cell(d, k, key=None):
    """A pet-pack reward: an icon with its amount, a tenant's portrait, or the pet's card framed by rarity."""
    return d.obj("RewardCell", at(0, 0, 170, 200), [
        img(CARD),
        {"type": "NovicePetThreeDaySignInRewardCell", "_imgIcon": C(k + ".icon"), "_imgAircraftIcon": C(k + ".air"),
         "_imgAircraftType": C(k + ".airType"), "_imgTenantExp": C(k + ".exp"), "_textRewardValue": C(k + ".value"),
         "_textDynMin": C(k + ".min"), "btnItemDetail": C(k + ".btn")}], key=key, active=False, children=[
        d.obj("@_RewardBtn", stretch(), [img([1, 1, 1, 0.01]), {"type": "Button", "key": k + ".btn"}]),
        d.obj("@_IMG_CurrencyIcon", at(0, 25, 100, 100), [dict(img([1, 1, 1, 1], False), key=k + ".icon")], [
            d.obj("@_TMP_DynamicsCashMin", at(0, -62, 160, 26), [text("", 18, key=k + ".min", color=INK)])],
              active=False),
        d.obj("@_IMG_TenantExp", at(0, 25, 100, 100), [dict(img([0.45, 0.7, 0.95, 1], False), key=k + ".exp")],
              active=False),
        d.obj("@_IMG_AircarftIcon", at(0, 25, 120, 120), [dict(img([1, 1, 1, 1], False), key=k + ".air")], [
            d.obj("@_IMG_AircarftType", at(45, -45, 30, 30), [dict(img(GOLD, False), key=k + ".airType")])],
              active=False),
        d.obj("@_rectpet_IconRoot", at(0, 25, 140, 140), [], [
            d.obj("@special_bg", stretch(), [img(FRAME, False)]),
            d.obj("@PetIcon", at(0, 10, 110, 110), [img([1, 1, 1, 1], False)]),
            d.obj("Image", at(0, -58, 160, 30), [img([0.16, 0.2, 0.28, 0.9], False)], [
                d.obj("@pet_name", stretch(), [text("", 18)])])], active=False),
        d.obj("@_TMP_RewardValue", at(0, -72, 160, 40), [text("", 26, key=k + ".value", color=INK)])])


def day_group(d, kind, cell, i, y):
    k = "g%d" % i
    tmpl = cell(d, k + "c", k + ".tmpl")
    return d.obj("DayGroup%d" % i, at(0, y, 860, 270), [
        img(PANEL, False),
        {"type": kind, "key": k, "_rewardCell": O(k + ".tmpl"), "_transCellRoot": T(k + ".cells"),
         "TMP_DayTitle_Lock": C(k + ".lock"), "TMP_DayTitle_UnLock": C(k + ".unlock"),
         "_objCanClaimed": O(k + ".can"), "_objClaimedMask": O(k + ".claimed"), "_btnClaim": C(k + ".claim.btn")}], [
        d.obj("TMP_DayTitle_UnLock", at(-230, 105, 360, 44), [text("", 28, "Left", key=k + ".unlock", color=INK)]),
        d.obj("TMP_DayTitle_Lock", at(-230, 105, 360, 44), [text("", 28, "Left", key=k + ".lock", color=INK)],
              active=False),
        d.obj("CellRoot", at(-120, -20, 560, 210), [
            {"type": "HorizontalLayoutGroup", "spacing": 16, "childControlWidth": False, "childControlHeight": False,
             "childForceExpandWidth": False, "childForceExpandHeight": False, "childAlignment": "MiddleLeft"}],
              [], key=k + ".cells"),
        tmpl,
        d.obj("CanClaim", at(310, -20, 200, 100), [], [
            button(d, "BtnClaim", 0, 0, 190, 90, color=GREEN, key=k + ".claim",
                   children=[loc(d, "Label", stretch(), "ThreeDay_Claim", 30)])], key=k + ".can", active=False),
        d.obj("ClaimedMask", stretch(), [img([0, 0, 0, 0.45], False)], [
            loc(d, "Label", at(310, -20, 220, 60), "Claimed IDT", 32)], key=k + ".claimed", active=False)])


def claim_page(name, page_kind, group_kind, cell, title, guid):
    d = Doc()
    groups = [day_group(d, group_kind, cell, i + 1, 330 - 300 * i) for i in range(ROWS)]
    main = d.obj("MainLayer", at(0, -40, 940, 1420), [img([0.25, 0.4, 0.55, 1])], [
        loc(d, "Title", at(0, 630, 700, 80), title, 44),
        button(d, "BtnClose", 420, 640, 90, 90, "X", color=GREY, key="close"),
        d.obj("Groups", stretch(), [], groups),
        button(d, "BtnPurchase", 0, -590, 420, 130, color=GREEN, key="purchase", children=[
            d.obj("TextPurchase", stretch(), [text("", 40, key="price")]),
            d.obj("Discount", at(190, 60, 120, 50), [img([0.85, 0.1, 0.1, 1], False)], [
                d.obj("TextOff", stretch(), [text("", 26, key="off")])])]),
        button(d, "BtnClaimAll", 0, -590, 420, 130, color=GREEN, key="claim", active=False,
               children=[loc(d, "Label", stretch(), "ThreeDay_Claim", 40)]),
        d.obj("ClaimCD", at(0, -590, 600, 130), [img([0, 0, 0, 0.35], False)], [
            loc(d, "Label", at(0, 30, 580, 44), "ThreeDay_NextDay", 28),
            d.obj("TextClaimCD", at(0, -25, 580, 50), [text("", 36, key="cd", color=GOLD)])],
              key="cd.obj", active=False)])
    page = {"type": page_kind, "LayerName": "Popup", "_btnClose": C("close.btn"), "_btnPurchase": C("purchase.btn"),
            "_btnClaim": C("claim.btn"), "_objClaimCD": O("cd.obj"), "_textClaimCD": C("cd"),
            "_textPurchase": C("price"), "_textPurchaseOFF": C("off"),
            "_noviceThreeDaySignInRewardGroupList": [C("g%d" % (i + 1)) for i in range(ROWS)]}
    write(name, guid, page_root(d, name, page, [d.obj("Shade", stretch(), [img(SHADE)]), main]))


def three_day_claim_pages():
    claim_page("NoviceThreeDaySignInPage", "NoviceThreeDaySignInPage", "NoviceThreeDaySignInRewardGroup", novice_cell,
               "ThreeDay_Title", "5b2f7e1c-3a9d-4c61-8e07-2d4f6a8b1c01")
    claim_page("NovicePetThreeDaySignInPage", "NovicePetThreeDaySignInPage", "NovicePetThreeDaySignInRewardGroup",
               pet_cell, "PetThreeDay_Title", "5b2f7e1c-3a9d-4c61-8e07-2d4f6a8b1c02")


if __name__ == "__main__":
    three_day_claim_pages()
