#!/usr/bin/env python3
"""Writes the pig bank's page and its help page. Edit the layouts here and rerun."""
from palette import GOLD, GREEN, GREY, PANEL_DARK, SHADE
from make_hud_pages import Doc, C, O, T, img, text, at, stretch, write
from make_help_pages import button, loc, page_root
from make_shop_pages import pack_cell, price_button

INK = (0.08, 0.08, 0.12, 1)


def fill_bar(d):
    """The bank's fill: a horizontally filled image."""
    bar = d.obj("@m_slicedProcess", at(0, -110, 700, 40), [img(GOLD, False)])
    bar["components"][0]["fields"].update({"type": "Filled", "fillMethod": "Horizontal", "fillAmount": 0})
    return bar


def reward_row(d, i, y):
    k = "row%d" % i
    return d.obj("PigBankExtraRewardItem%d" % i, at(0, y, 820, 130), [
        img([0.22, 0.26, 0.36, 1]),
        {"type": "PigBankExtraRewardItem", "key": k, "m_btnCanReward": C(k + ".claim.btn"),
         "m_btnCantReward": C(k + ".locked.btn"), "m_txtLevel": C(k + ".level"), "RewardCell": C(k + ".cell")}], [
        dict(pack_cell(d, "RewardCell", -250, k + ".cellObj")),
        button(d, "ClaimButton", 250, 0, 260, 100, color=GREEN, key=k + ".claim", active=False,
               children=[loc(d, "Label", stretch(), "PiggyBank_Claim", 30)]),
        button(d, "LockedButton", 250, 0, 260, 100, color=GREY, key=k + ".locked",
               children=[d.obj("Level", stretch(), [text("", 30, key=k + ".level")])]),
    ], key=k + ".obj")


def pig_bank_page():
    d = Doc()
    rows = [reward_row(d, i, 50 - 150 * i) for i in range(2)]
    # The cell components of the rows are found by their own keys.
    for i in range(2):
        d.comps["row%d.cell" % i] = next(c["id"] for c in rows[i]["children"][0]["components"]
                                         if c["type"] == "ShopPackItemCell")
    bank = d.obj("@m_rectBankMainRoot", at(0, 200, 860, 760), [], [
        # The 3D pig drawn into the page's texture; pink where the texture cannot be drawn.
        d.obj("Pig", at(0, 170, 300, 300), [{"type": "RawImage", "key": "pig", "color": [0.96, 0.62, 0.72, 1],
                                             "raycastTarget": False}], key="pigObj"),
        d.obj("@m_txtCurrentLevel", at(-300, 330, 220, 50), [text("", 30, "Left")]),
        button(d, "@m_btnTips", 370, 330, 80, 80, "?", color=GREY, key="tips"),
        d.obj("@m_txtCurrentGemNum", at(0, -30, 400, 70), [text("", 52)]),
        d.obj("ProcessBg", at(0, -110, 700, 40), [img([0.1, 0.1, 0.14, 1], False)]),
        fill_bar(d),
        d.obj("@m_txtMinStoreNum", at(-280, -160, 200, 40), [text("", 26, "Left")]),
        d.obj("@m_txtMaxStoreNum", at(280, -160, 200, 40), [text("", 26, "Right")]),
        loc(d, "Desc", at(0, -220, 760, 50), "PiggyBank_Desc", 28),
        d.obj("@m_rectCantbuy", at(0, -310, 360, 120), [img(GREY)], [
            d.obj("@m_txtCantbuyPriceText", at(0, 0, 320, 60), [text("", 36)]),
            d.obj("@m_rectCantBuyLoading", at(0, 0, 120, 60), [text("...", 36)], active=False)]),
        price_button(d, "bank", 0, -310),
    ])
    preview = d.obj("@m_rectNextLevelPreviewRoot", at(0, -230, 860, 100), [img([0.22, 0.26, 0.36, 1])], [
        loc(d, "Label", at(-290, 0, 240, 50), "PiggyBank_NextLevel", 28),
        d.obj("@m_txtNextLevelText", at(-60, 0, 200, 50), [text("", 28)]),
        d.obj("@m_txtNextLevelMinStore", at(140, 0, 160, 50), [text("", 28)]),
        d.obj("@m_txtNextLevelMaxStore", at(320, 0, 160, 50), [text("", 28)])])
    extra = d.obj("@m_rectExtraRewardRoot", at(0, -480, 860, 360), [], [
        loc(d, "Title", at(0, 150, 600, 50), "PiggyBank_ExtraReward", 32)] + rows)
    main = d.obj("Main", at(0, -80, 940, 1420), [img(PANEL_DARK)], [
        loc(d, "Title", at(0, 640, 600, 70), "PiggyBank_Title", 44),
        button(d, "@m_btnClose", 420, 640, 90, 90, "X", color=GREY, key="close"),
        bank, preview, extra])
    page = {"type": "PigBankPage", "LayerName": "Popup", "CommonBtnPurchaseIap": C("bank.iap"),
            "_rawImagePigBank": C("pig"), "PigBankExtraRewardItemList": [C("row0"), C("row1")]}
    write("PigBankPage", "5b1c7e20-4a3d-4f19-9c02-6d8e1f2a3c04",
          page_root(d, "PigBankPage", page, [d.obj("Shade", stretch(), [img(SHADE)]), main]))


def pig_bank_help_page():
    d = Doc()
    panels = [d.obj("Panel%d" % i, at(0, 250 - 260 * i, 800, 220), [img([0.22, 0.26, 0.36, 1]),
                                                                   {"type": "CanvasGroup", "key": "g%d" % i}], [
        loc(d, "Text", at(0, 0, 740, 180), "PiggyBank_Help_%d" % (i + 1), 30)]) for i in range(3)]
    main = d.obj("Main", at(0, -40, 900, 1000), [img(PANEL_DARK)], [
        loc(d, "Title", at(0, 430, 700, 70), "PiggyBank_Help_Title", 40),
        button(d, "btnClose", 390, 430, 90, 90, "X", color=GREY, key="close")] + panels)
    page = {"type": "PigBankHelpPage", "LayerName": "Popup", "_btnClose": C("close.btn"),
            "_canvasGroups": [C("g%d" % i) for i in range(3)]}
    write("PigBankHelpPage", "5b1c7e20-4a3d-4f19-9c02-6d8e1f2a3c07",
          page_root(d, "PigBankHelpPage", page, [d.obj("Shade", stretch(), [img(SHADE)]), main]))


if __name__ == "__main__":
    pig_bank_page()
    pig_bank_help_page()
