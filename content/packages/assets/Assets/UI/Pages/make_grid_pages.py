#!/usr/bin/env python3
"""Writes the tenant grid page: a room's tenant positions as a fixed row of cells, with the refresh buttons.
Edit the layout here and rerun."""
from palette import BLUE, GOLD, GREEN
from make_hud_pages import Doc, O, T, C, img, text, at, stretch, write, ad_icon
from make_listing_pages import name_item, stars
from make_message_pages import ENTER_CLIP, page_root

PANEL = [0.97, 0.94, 0.88, 1]
CELL = [1, 1, 1, 1]
GREY = [0.75, 0.75, 0.75, 1]
DARK = (0, 0, 0, 1)
CELLS = 12           # one per position of the sample's grid rows
COLUMNS = 3
CELL_W, CELL_H = 310, 300


def label(d, name, rect, t="", size=22, key=None, color=DARK, active=True):
    return d.obj(name, rect, [text(t, size, key=key, color=color)], key=key and key + "Obj", active=active)


def button(d, name, rect, caption, color, key, children=(), active=True):
    kids = [d.obj("Label", stretch(), [text(caption, 22)])] if caption else []
    return d.obj(name, rect, [img(color), {"type": "Button", "key": key}], kids + list(children), key=key + "Obj",
                 active=active)


def cell(d, i):
    k = "c%d_" % i
    x = (i % COLUMNS - (COLUMNS - 1) / 2) * (CELL_W + 16)
    y = 440 - (i // COLUMNS) * (CELL_H + 16)
    unreach = d.obj("ConditionUnreachRoot", at(0, -110, 300, 60), [], [
        label(d, "ConditionUnreachText", at(-60, 0, 160, 40), "", 22, key=k + "condText"),
        button(d, "btnJump", at(80, 0, 110, 50), "Go", BLUE, k + "jump", [
            # The finger hint of a tenant short of fame points here.
            d.obj("TenantUnReachBtn", stretch(), [], key=k + "hint")])], key=k + "unreach", active=False)
    unlocked = d.obj("UnlockState", stretch(), [], [
        d.obj("PhotoBg", at(-90, 60, 110, 110), [dict(img([0.9, 0.85, 0.75, 1], False), key=k + "photo")]),
        d.obj("Icon", at(-90, 60, 96, 96), [dict(img([1, 1, 1, 1], False), key=k + "icon")]),
        d.obj("Name", at(55, 110, 190, 40), [], [name_item(d, k)]),
        d.obj("Stars", at(55, 70, 190, 40), [], [stars(d, k)]),
        label(d, "Rent", at(55, 30, 190, 34), "", 22, key=k + "rent"),
        label(d, "TalentJob", at(-90, -15, 120, 30), "", 18, key=k + "job"),
        label(d, "ShortDesc", at(0, -55, 290, 40), "", 18, key=k + "desc"),
        d.obj("SignRoot", at(0, -110, 300, 60), [], [label(d, "Label", stretch(), "Signed", 22)], key=k + "signed",
              active=False),
        d.obj("UnSignRoot", at(0, -110, 300, 60), [], [
            button(d, "SignButton", at(0, 0, 200, 54), "Sign", GREEN, k + "sign")], key=k + "unsigned", active=False),
        unreach,
        d.obj("RoomTypeConditionUnreach", at(0, -110, 300, 60), [], [
            label(d, "RoomTypeConditionUnreachIdt", stretch(), "", 18, key=k + "roomText")], key=k + "roomType",
              active=False)], key=k + "unlocked", active=False)
    unlock = d.obj("UnlockAnimation", stretch(), [], [
        label(d, "Label", at(0, 80, 280, 40), "Open this position", 22),
        button(d, "BtnUnlock", at(0, -40, 220, 70), None, GOLD, k + "unlock", [
            label(d, "UnlockDiamond_TXT", stretch(), "", 26, key=k + "price", color=(1, 1, 1, 1))]),
        d.obj("PurchasePack", at(0, -40, 240, 70), [], [
            button(d, "PurchaseBtn", stretch(), "Get the pack", BLUE, k + "pack")], key=k + "packRoot", active=False),
        button(d, "BtnDirectUnlock", at(0, -40, 240, 70), "Open for free", GREEN, k + "direct", active=False)],
        key=k + "toUnlock", active=False)
    open_fx = d.obj("OpenState", stretch(), [img([1, 0.95, 0.6, 0.6], False),
                                           {"type": "SimpleAnimation", "key": k + "openAnim", "UseRealTime": False,
                                            "Clips": [{"PlayName": "Unlock", "Clip": ENTER_CLIP}]}],
                    key=k + "open", active=False)
    blocker = d.obj("LockRoot", stretch(), [img([0, 0, 0, 0.15])], key=k + "block", active=False)
    comp = {"type": "TenantGridCell", "key": k + "cell", "UnlockState": O(k + "unlocked"),
            "PreviewState": O(k + "preview"), "LockState": O(k + "locked"), "UnlockAnimation": O(k + "toUnlock"),
            "TenantNameQualityItem": C(k + "name"), "TalentStarUnit": C(k + "stars"),
            "gridCellSimpleAnimation": C(k + "anim"), "Icon": C(k + "icon"), "PhotoBg": C(k + "photo"),
            "Rent": C(k + "rent"), "TalentJob": C(k + "job"), "ShortDesc": C(k + "desc"),
            "SignRoot": O(k + "signed"), "UnSignRoot": O(k + "unsigned"), "ConditionUnreachRoot": O(k + "unreach"),
            "RoomTypeConditionUnreach": O(k + "roomType"), "ConditionUnreachText": C(k + "condText"),
            "RoomTypeConditionUnreachIdt": C(k + "roomText"), "SignButton": C(k + "sign"), "btnJump": C(k + "jump"),
            "BtnUnlock": C(k + "unlock"), "UnlockDiamond_TXT": C(k + "price"), "PurchasePack": O(k + "packRoot"),
            "PurchaseBtn": C(k + "pack"), "BtnDirectUnlock": C(k + "direct"), "LockRoot": O(k + "block"),
            "OpenState": O(k + "open"), "UnlockSimpleAnimation": C(k + "openAnim"),
            "WeakGuideUiRefUnReach": T(k + "hint")}
    return d.obj("TenantGridCell%d" % i, at(x, y, CELL_W, CELL_H), [
        img(CELL, False), comp,
        {"type": "SimpleAnimation", "key": k + "anim", "UseRealTime": False,
         "Clips": [{"PlayName": "TenantGridCellAnim", "Clip": ENTER_CLIP}]}], [
        unlocked,
        d.obj("PreviewState", stretch(), [], [label(d, "Label", stretch(), "Coming soon", 24)], key=k + "preview",
              active=False),
        d.obj("LockState", stretch(), [img(GREY, False)], [label(d, "Label", stretch(), "Locked", 24)],
              key=k + "locked", active=False),
        unlock, open_fx, blocker], key=k + "obj")


def grid_page():
    d = Doc()
    ad = d.obj("AdEventBtn", at(-200, -715, 300, 100), [
        img(GOLD), {"type": "Button", "key": "adBtn"}, {"type": "WeakGuideUiRef", "Id": "TenantGridAdRefreshBtn"},
        {"type": "AdEventBtnCtrlBasic", "key": "adCtrl", "ID": 3, "btn": C("adBtn"), "goAd": O("adReady"),
         "goLoadingAd": O("adLoading"), "adIcon": O("adIcon")}], [
        d.obj("GoAd", stretch(), [], [label(d, "Label", at(25, 0, 200, 60), "Refresh with an ad", 22)], key="adReady"),
        d.obj("GoLoadingAd", stretch(), [], [label(d, "Label", stretch(), "Loading...", 24)], key="adLoading",
              active=False),
        d.obj("AdIcon", at(-100, 0, 36, 36), [ad_icon()], key="adIcon"),
        label(d, "TimeLeft", at(0, -70, 300, 34), "", 22, key="timeLeft")], key="adObj")
    free = button(d, "BtnFreeFreshTenant", at(-200, -715, 300, 100), "Refresh for free", GREEN, "free", active=False)
    pay = button(d, "btnCurrencyPurchase", at(200, -715, 300, 100), None, BLUE, "pay", [
        d.obj("imgSingleCurrencyIcon", at(-90, 0, 50, 50), [dict(img([1, 1, 1, 1], False), key="payIcon")]),
        label(d, "textSingleCurrencyValue", at(30, 0, 180, 50), "", 28, key="payValue", color=(1, 1, 1, 1))])
    power = d.obj("Power", at(-300, 650, 360, 50), [], [
        label(d, "Label", at(-80, 0, 180, 44), "Spare power", 24),
        d.obj("powerHaveText", at(90, 0, 140, 44), [{"type": "NumberRoller", "key": "power", "format": "NoFormat",
                                                     "valueText": C("powerText")}], [
            d.obj("Value", stretch(), [text("0", 26, key="powerText", color=DARK)])])])
    cells = [cell(d, i) for i in range(CELLS)]
    # The top bar stays in view above the panel.
    main = d.obj("Main", at(0, -100, 1040, 1560), [img(PANEL)], [
        label(d, "Title", at(0, 720, 800, 70), "Tenant positions", 40),
        power,
        label(d, "nextday_refresh_TXT", at(250, 650, 400, 44), "", 22, key="nextDay"),
        d.obj("Cells", at(0, 0, 1000, 1300), [], cells),
        free, ad, pay,
        button(d, "btnClose", at(470, 720, 80, 80), "X", [0.8, 0.3, 0.3, 1], "close")])
    shade = d.obj("btnCloseng", stretch(), [img([0, 0, 0, 0.7]), {"type": "Button", "key": "closeBg"}])
    page = {"type": "TenantGridPage", "LayerName": "Popup", "btnClose": C("close"), "btnCloseng": C("closeBg"),
            "adEventBtn": C("adCtrl"), "TimeLeft": C("timeLeft"), "BtnFreeFreshTenant": C("free"),
            "TenantGridCellList": [C("c%d_cell" % i) for i in range(CELLS)], "powerHaveText": C("power"),
            "btnCurrencyPurchase": C("pay"), "imgSingleCurrencyIcon": C("payIcon"),
            "textSingleCurrencyValue": C("payValue"), "nextday_refresh_TXT": C("nextDay")}
    write("TenantGridPage", "7d3a9e15-2c4b-4f61-8a07-1b5e9c2d4f05", page_root(d, "TenantGridPage", page, [shade, main]))


if __name__ == "__main__":
    grid_page()
