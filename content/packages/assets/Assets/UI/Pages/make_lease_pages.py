#!/usr/bin/env python3
"""Writes the lease-end pages (renew, new tenant, unsign, maintenance notice), the renewal confirmation with its
stamp page and the two protest pages. Edit the layout here and rerun."""
from palette import BLUE, GOLD, GREEN, GREY
from make_hud_pages import Doc, O, C, T, img, text, at, stretch, write, ad_icon

PANEL = [0.97, 0.94, 0.88, 1]
DARK = (0, 0, 0, 1)


def page_root(d, name, page, children):
    root = d.obj(name, stretch(), [{"type": "Canvas"}, {"type": "CanvasGroup"}, {"type": "GraphicRaycaster"}, page],
                 children)
    d.resolve(root)
    return root


def button(d, name, x, y, w, h, key, label=None, color=GREEN, children=(), active=True):
    kids = [d.obj("Label", stretch(), [text(label, 28)])] if label else []
    return d.obj(name, at(x, y, w, h), [img(color), {"type": "Button", "key": key}], kids + list(children), key=key,
                 active=active)


def shade(d, key=None):
    comps = [img([0, 0, 0, 0.7])] + ([{"type": "Button", "key": key}] if key else [])
    return d.obj("Shade", stretch(), comps)


def ad_button(d, name, x, y, ad_id, key):
    """A rewarded-ad button of the shared kind: loading look, video icon and label."""
    k = key
    return d.obj(name, at(x, y, 300, 100), [img(BLUE), {"type": "Button", "key": k + "Btn"},
                                            {"type": "AdEventBtnCtrlBasic", "key": k, "ID": ad_id,
                                             "goLoadingAd": O(k + "Loading"), "goAd": O(k + "Ad"),
                                             "adIcon": O(k + "Icon"), "Label_Watch": T(k + "Label"), "btn": C(k + "Btn")}], [
        d.obj("Loading", stretch(), [text("...", 28)], key=k + "Loading", active=False),
        d.obj("Ad", stretch(), [], [
            d.obj("Icon", at(-90, 0, 60, 60), [ad_icon()], key=k + "Icon"),
            d.obj("Label", at(30, 0, 180, 60), [text("Free", 28)], key=k + "Label")], key=k + "Ad")])


def currency_pair(d, prefix, key):
    """An icon and its value."""
    return [d.obj(prefix + "Icon", at(-60, 0, 48, 48), [dict(img([1, 1, 1, 1], False), key=key + "Icon")]),
            d.obj(prefix + "Value", at(40, 0, 160, 50), [text("", 30, key=key + "Value")])]


def tenant_summary(d, fields, y=250):
    """Photo, name with quality, level stars and the experience bar in the mood's colour."""
    stars = [d.obj("Star%d" % i, at(-80 + i * 40, 0, 36, 36), [{"type": "TenantStarItem", "key": "tStar%d" % i,
                                                                 "MaxLevelStar": O("tStarMax%d" % i),
                                                                 "CurrentLevelStar": O("tStarCur%d" % i)}], [
        d.obj("Max", stretch(), [img([0.8, 0.8, 0.8, 1], False)], key="tStarMax%d" % i),
        d.obj("Current", stretch(), [img([1, 0.85, 0.2, 1], False)], key="tStarCur%d" % i)]) for i in range(5)]
    fills = [d.obj("ProgressFill%d" % i, stretch(), [dict(img([0.9 - 0.2 * i, 0.5, 0.2 * i, 1], False), key="fill%d" % i,
                                                          type="Image", fillMethod="Horizontal")], active=(i == 3))
             for i in (1, 2, 3, 4)]
    node = d.obj("TenantInfo", at(0, y, 800, 420), [], [
        d.obj("PhotoBg", at(0, 60, 180, 180), [dict(img([0.9, 0.85, 0.75, 1], False), key="photoBg")], [
            d.obj("Icon", stretch(), [dict(img([1, 1, 1, 1], False), key="tenantIcon")])]),
        d.obj("TenantNameQualityItem", at(0, -80, 400, 50), [{"type": "TenantNameQualityItem", "key": "nameItem",
                                                               "TalentName": C("tenantName"),
                                                               "Quality": C("tenantQuality"), "NameRoot": O("nameRoot")}], [
            d.obj("NameRoot", stretch(), [], [
                d.obj("TalentName", at(-30, 0, 300, 50), [text("", 32, key="tenantName", color=DARK)]),
                d.obj("Quality", at(160, 0, 40, 40), [dict(img([1, 1, 1, 1], False), key="tenantQuality")])],
                  key="nameRoot")]),
        d.obj("TenantStarUnit", at(0, -130, 220, 40), [{"type": "TenantStarUnit", "key": "starUnit",
                                                         "talentStarUnitList": [C("tStar%d" % i) for i in range(5)]}], stars),
        d.obj("ExpBar", at(0, -180, 500, 30), [img([0.8, 0.8, 0.8, 1], False)], fills + [
            d.obj("TextProgressText", stretch(), [text("", 22, key="expText", color=DARK)])]),
    ])
    fields.update({"TenantNameQualityItem": C("nameItem"), "TenantStarUnit": C("starUnit"), "Icon": C("tenantIcon"),
                   "PhotoBg": C("photoBg"), "TextProgressText": C("expText"),
                   "ProgressFill1": C("fill1"), "ProgressFill2": C("fill2"), "ProgressFill3": C("fill3"),
                   "ProgressFill4": C("fill4")})
    return node


# --- Lease ends ---------------------------------------------------------------------------------------------

def renew_page():
    d = Doc()
    page = {"type": "TenantRenewContractPage", "LayerName": "Normal", "ReNewContractBtn": C("newTenant"),
            "btnExtend": C("extend"), "IsMaxLevel": C("maxTips"), "CurrentRent": C("rent"), "cameraFocusArea": T("focus")}
    summary = tenant_summary(d, page)
    main = d.obj("MainLayer", {**at(0, 0, 1080, 900, ay=0), "pivot": [0.5, 0]}, [img(PANEL)], [
        d.obj("Title", at(0, 410, 800, 70), [text("Lease expired", 40, color=DARK)]),
        summary,
        d.obj("IsMaxLevel", at(0, -10, 900, 60), [text("", 28, key="maxTips", color=DARK)]),
        d.obj("RentRow", at(0, -80, 600, 60), [], [
            d.obj("Label", at(-100, 0, 300, 60), [text("Rent", 28, color=DARK)]),
            d.obj("CurrentRent", at(120, 0, 200, 60), [text("", 30, key="rent", color=DARK)])]),
        button(d, "ReNewContractBtn", -220, -300, 360, 110, "newTenant", "New tenant", BLUE),
        button(d, "btnExtend", 220, -300, 360, 110, "extend", "Renew"),
    ])
    focus = d.obj("CameraFocusArea", {"anchorMin": [0, 0.45], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, [], key="focus")
    write("TenantRenewContractPage", "5a0e2c41-7b3d-4e8f-9c16-2d4b6a8e1f01", page_root(d, "TenantRenewContractPage", page,
                                                                                        [focus, main]))


def new_page():
    d = Doc()
    page = {"type": "TenantNewPage", "LayerName": "Popup", "btnClose": C("close"), "btnNewTenant": C("newTenant")}
    summary = tenant_summary(d, page)
    main = d.obj("MainLayer", at(0, 0, 900, 1000), [img(PANEL)], [
        d.obj("Title", at(0, 440, 800, 70), [text("Top level reached", 40, color=DARK)]),
        summary,
        d.obj("Tips", at(0, -40, 800, 90), [text("Let this tenant go and sign a new one?", 28, color=DARK)]),
        button(d, "btnClose", -200, -380, 320, 100, "close", "Keep", GREY),
        button(d, "btnNewTenant", 200, -380, 320, 100, "newTenant", "New tenant", BLUE),
    ])
    write("TenantNewPage", "5a0e2c41-7b3d-4e8f-9c16-2d4b6a8e1f02", page_root(d, "TenantNewPage", page, [shade(d), main]))


def unsign_page():
    d = Doc()
    page = {"type": "TenantUnSignPage", "LayerName": "Popup", "btnCloseBg": C("closeBg"), "btnClose": C("close"),
            "timeLeftText": C("timeLeft"), "TimeRoot": T("timeRoot"), "btnFree": C("free"),
            "btnCurrencyPurchase": C("paid"), "imgSingleCurrencyIcon": C("feeIcon"),
            "textSingleCurrencyValue": C("feeValue"), "currencyIconTone": C("feeTone")}
    time_row = d.obj("TimeRoot", at(0, 80, 700, 60), [{"type": "HorizontalLayoutGroup", "spacing": 12,
                                                       "childControlWidth": False, "childControlHeight": False,
                                                       "childForceExpandWidth": False, "childForceExpandHeight": False}], [
        d.obj("Label", at(0, 0, 300, 60), [text("Lease left", 28, color=DARK)]),
        d.obj("timeLeftText", at(0, 0, 300, 60), [text("", 28, key="timeLeft", color=DARK)])], key="timeRoot")
    paid = d.obj("btnCurrencyPurchase", at(0, -200, 360, 110), [img(GREEN), {"type": "Button", "key": "paid"}], [
        d.obj("imgSingleCurrencyIcon", at(-80, 0, 56, 56), [dict(img([1, 1, 1, 1], False), key="feeIcon"),
                                                            {"type": "ToneEffect", "key": "feeTone", "greyScale": True,
                                                             "toneIntensity": 0}]),
        d.obj("textSingleCurrencyValue", at(40, 0, 200, 60), [text("", 32, key="feeValue")])], key="paidObj")
    main = d.obj("MainLayer", at(0, 0, 900, 700), [img(PANEL)], [
        d.obj("Title", at(0, 290, 800, 70), [text("End the lease", 40, color=DARK)]),
        d.obj("Desc", at(0, 180, 800, 90), [text("The tenant moves out now.", 28, color=DARK)]),
        time_row, paid,
        button(d, "btnFree", 0, -200, 360, 110, "free", "Free", BLUE),
        button(d, "btnClose", 400, 300, 80, 80, "close", "X", [0.8, 0.3, 0.3, 1]),
    ])
    write("TenantUnSignPage", "5a0e2c41-7b3d-4e8f-9c16-2d4b6a8e1f03",
          page_root(d, "TenantUnSignPage", page, [shade(d, "closeBg"), main]))


def maintains_page():
    d = Doc()
    page = {"type": "TenantMaintainsPage", "LayerName": "Popup", "btnCloseBg": C("closeBg")}
    main = d.obj("MainLayer", at(0, 0, 800, 400), [img(PANEL, False)], [
        d.obj("Title", at(0, 100, 700, 70), [text("Under maintenance", 40, color=DARK)]),
        d.obj("Desc", at(0, -20, 700, 120), [text("Tap anywhere to close.", 28, color=DARK)])])
    write("TenantMaintainsPage", "5a0e2c41-7b3d-4e8f-9c16-2d4b6a8e1f04",
          page_root(d, "TenantMaintainsPage", page, [shade(d, "closeBg"), main]))


# --- Renewal ------------------------------------------------------------------------------------------------

def confirm_page():
    d = Doc()
    page = {"type": "TenantRenewContractConfirmPage", "LayerName": "Popup", "_btnClose": C("close"), "_btnAd": C("ad"),
            "btnCurrencyPurchase": C("pay"), "imgSingleCurrencyIcon": C("feeIcon"),
            "textSingleCurrencyValue": C("feeValue")}
    plain = d.obj("@_rectNoBuffCostLayer", stretch(), [], [
        d.obj("imgSingleCurrencyIcon", at(-60, 0, 48, 48), [dict(img([1, 1, 1, 1], False), key="feeIcon")]),
        d.obj("textSingleCurrencyValue", at(40, 0, 160, 50), [text("", 30, key="feeValue")])])
    buffed = d.obj("@_rectBuffCostLayer", stretch(), [], [
        d.obj("NormalValue", at(0, 25, 300, 45), [], [
            d.obj("@_imgNormalPropertyIcon", at(-60, 0, 36, 36), [img([1, 1, 1, 0.6], False)]),
            d.obj("@_txtNormalPropertyValue", at(40, 0, 160, 40), [text("", 24, color=(0.9, 0.9, 0.9, 1))])]),
        d.obj("BuffVale", at(0, -22, 300, 50), [], [
            d.obj("@_imgBuffPropertyIcon", at(-60, 0, 44, 44), [img([1, 1, 1, 1], False)]),
            d.obj("@_txtBuffPropertyValue", at(40, 0, 160, 50), [text("", 30)])])], active=False)
    pay = d.obj("BtnCurrencyPurchase", at(-180, 0, 320, 110), [img(GREEN), {"type": "Button", "key": "pay"}],
                [plain, buffed])
    main = d.obj("MainLayer", at(0, 0, 900, 600), [img(PANEL)], [
        d.obj("Title", at(0, 230, 800, 70), [text("Renew the lease", 40, color=DARK)]),
        d.obj("Desc", at(0, 110, 800, 90), [text("The tenant stays for another lease.", 28, color=DARK)]),
        d.obj("BtnRoot", at(0, -150, 800, 120), [], [pay, ad_button(d, "_btnAd", 180, 0, 15, "ad")]),
        button(d, "_btnClose", 400, 250, 80, 80, "close", "X", [0.8, 0.3, 0.3, 1]),
    ])
    write("TenantRenewContractConfirmPage", "5a0e2c41-7b3d-4e8f-9c16-2d4b6a8e1f05",
          page_root(d, "TenantRenewContractConfirmPage", page, [shade(d), main]))


def seal_page():
    d = Doc()
    page = {"type": "TenantSignSealPage", "LayerName": "Top", "SignContractAnim": T("stamp")}
    stamp = d.obj("SignContractAnim", at(0, 0, 260, 260), [img([0.85, 0.2, 0.2, 0.9], False)], [
        d.obj("Label", stretch(), [text("Renewed", 36)])], key="stamp", active=False)
    write("TenantSignSealPage", "5a0e2c41-7b3d-4e8f-9c16-2d4b6a8e1f06",
          page_root(d, "TenantSignSealPage", page, [stamp]))


# --- Protest ------------------------------------------------------------------------------------------------

def protest_page():
    d = Doc()
    page = {"type": "DevZoneRoomReqMoodProtestPage", "LayerName": "Popup", "_btnClose": C("close")}
    main = d.obj("MainLayer", at(0, 0, 900, 700), [img(PANEL)], [
        d.obj("Title", at(0, 280, 800, 70), [text("Protest", 40, color=DARK)]),
        d.obj("BG2", at(0, 90, 800, 220), [img([1, 1, 1, 1], False)], [
            d.obj("@_txtDescText", stretch(), [text("", 28, color=DARK)])]),
        d.obj("@_btnSolve", at(-200, -220, 340, 110), [img(BLUE), {"type": "Button"}],
              [d.obj("Label", stretch(), [text("Go and fix", 28)])]),
        d.obj("@_btnCostMoney", at(200, -220, 340, 110), [img(GREEN), {"type": "Button"}],
              [d.obj("Label", stretch(), [text("Calm now", 28)])]),
        button(d, "_btnClose", 400, 300, 80, 80, "close", "X", [0.8, 0.3, 0.3, 1]),
    ])
    write("DevZoneRoomReqMoodProtestPage", "5a0e2c41-7b3d-4e8f-9c16-2d4b6a8e1f07",
          page_root(d, "DevZoneRoomReqMoodProtestPage", page, [shade(d), main]))


def solve_page():
    d = Doc()
    page = {"type": "TenantRoomReqMoodSolvePage", "LayerName": "Popup", "_btnClose": C("close"), "_btnAd": C("ad"),
            "btnCurrencyPurchase": C("pay"), "imgSingleCurrencyIcon": C("priceIcon"),
            "textSingleCurrencyValue": C("priceValue")}
    pay = d.obj("btnCurrencyPurchase", at(-180, 0, 320, 110), [img(GREEN), {"type": "Button", "key": "pay"}],
                currency_pair(d, "Price", "price"))
    main = d.obj("MainLayer", at(0, 0, 900, 600), [img(PANEL)], [
        d.obj("Title", at(0, 230, 800, 70), [text("Calm the tenant", 40, color=DARK)]),
        d.obj("Desc", at(0, 110, 800, 90), [text("The protest ends at once.", 28, color=DARK)]),
        d.obj("BtnRoot", at(0, -150, 800, 120), [], [pay, ad_button(d, "_btnAd", 180, 0, 22, "ad")]),
        button(d, "_btnClose", 400, 250, 80, 80, "close", "X", [0.8, 0.3, 0.3, 1]),
    ])
    write("TenantRoomReqMoodSolvePage", "5a0e2c41-7b3d-4e8f-9c16-2d4b6a8e1f08",
          page_root(d, "TenantRoomReqMoodSolvePage", page, [shade(d), main]))


if __name__ == "__main__":
    renew_page()
    new_page()
    unsign_page()
    maintains_page()
    confirm_page()
    seal_page()
    protest_page()
    solve_page()
