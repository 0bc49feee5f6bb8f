#!/usr/bin/env python3
"""Writes the item tooltip and the tenant buff tooltip. Edit the layouts here and rerun."""
from palette import GOLD, GREY, PANEL_DARK
from make_hud_pages import Doc, C, O, T, img, text, at, stretch, write
from make_help_pages import button, loc, page_root

CARD = [0.22, 0.26, 0.36, 1]
BUFF_BG = [[0.25, 0.45, 0.85, 1], [0.55, 0.3, 0.8, 1], [0.9, 0.7, 0.25, 1]]


def tips_root(d, k, tenant_children, extra_fields, pet=True):
    """The anchor at the tapped entry with the name panel, the pet panel and the tenant panel."""
    other = d.obj("@m_rectOtherTips", at(0, 60, 420, 100), [img(PANEL_DARK)], [
        d.obj("tipsItemName", stretch(), [text("", 30, key=k + ".name")])], active=False)
    pet_panel = d.obj("@m_rectPetRoot", at(0, 200, 600, 300), [img(PANEL_DARK)], [
        d.obj("PhotoIcon", at(-200, 40, 140, 140), [dict(img([1, 1, 1, 1], False), key=k + ".petPhoto")]),
        d.obj("TalentName", at(60, 80, 360, 50), [text("", 32, "Left", key=k + ".petName")]),
        d.obj("QualityIcon", at(230, 80, 50, 50), [img(GOLD, False)], key=k + ".quality", active=False),
        d.obj("Info_Pet_Desc", at(60, -40, 360, 140), [text("", 24, "TopLeft")], key=k + ".petDesc", active=False),
        d.obj("Info_Tenant_Desc_01", at(60, -40, 360, 140), [text("", 24, "TopLeft")], key=k + ".tenantDesc01",
              active=False)], active=False)
    tenant = d.obj("@m_rectTenantRoot", at(0, 260, 700, 460), [], [
        button(d, "@m_btnTenantClose", 310, 190, 70, 70, "X", color=GREY, key=k + ".tenantClose"),
        d.obj("TenantName", at(40, 170, 440, 50), [text("", 32, "Left", key=k + ".tenantName")])] + tenant_children,
        active=False)
    root = d.obj("ItemTipsRoot", at(0, 0, 10, 10), [], [other, pet_panel, tenant], key=k + ".root")
    fields = {"btnClose": C(k + ".close.btn"), "btnClosebg": C(k + ".bg.btn"), "TalentName": C(k + ".petName"),
              "TenantName": C(k + ".tenantName"), "QualityIcon": O(k + ".quality"), "PhotoIcon": C(k + ".petPhoto"),
              "ItemTipsRoot": T(k + ".root"), "tipsItemName": C(k + ".name"), "Info_Pet_Desc": O(k + ".petDesc"),
              "Info_Tenant_Desc_01": O(k + ".tenantDesc01")}
    fields.update(extra_fields)
    return root, fields


def buff_icon(d):
    return [d.obj("@m_imgBuffIconBg%d" % (q + 1), at(-250, 0, 90, 90), [img(BUFF_BG[q], False)], active=False)
            for q in range(3)] + [d.obj("@m_imgBuffIcon", at(-250, 0, 70, 70), [img([1, 1, 1, 1], False)])]


def background(d, k):
    # A tap anywhere off the tooltip closes it.
    return button(d, "btnClosebg", 0, 0, 1080, 1920, color=[0, 0, 0, 0.35], key=k + ".bg")


def items_tips_page():
    d = Doc()
    k = "tips"
    buff = d.obj("Buff", at(0, -60, 680, 130), [], [
        d.obj("@m_rectBuffQuality%d" % (q + 1), stretch(), [img(BUFF_BG[q], False)], active=False) for q in range(3)
    ] + [d.obj("Face", at(0, 0, 670, 120), [img(CARD, False)])] + buff_icon(d) + [
        d.obj("@m_txtBuffDesc", at(30, 0, 360, 100), [text("", 26, "Left")]),
        button(d, "@m_btnBuffDetail", 250, 0, 140, 80, children=[loc(d, "Label", stretch(), "ItemTips_Buff_Detail", 26)],
               key=k + ".detail")], active=False)
    tenant = [
        d.obj("@m_rectNormalTenantBg", stretch(), [img(PANEL_DARK)], active=False),
        d.obj("@m_rectVipTenantBg", stretch(), [img([0.3, 0.24, 0.12, 0.98])], active=False),
        d.obj("@m_imgTenantPhoto", at(-240, 120, 150, 150), [img([1, 1, 1, 1], False)]),
        d.obj("@m_txtTenantDesc", at(60, 90, 440, 90), [text("", 24, "TopLeft")]),
        buff]
    # The backgrounds sit under the rest of the panel.
    root, fields = tips_root(d, k, [], {})
    panel = root["children"][2]
    panel["children"] = tenant[:2] + panel["children"] + tenant[2:]
    page = dict({"type": "ItemsTipsPage", "LayerName": "Popup"}, **fields)
    body = d.obj("Main", stretch(), [], [background(d, k), root,
                                         button(d, "btnClose", 470, 850, 90, 90, "X", color=GREY, key=k + ".close")])
    write("ItemsTipsPage", "5b1c7e20-4a3d-4f19-9c02-6d8e1f2a3d97", page_root(d, "ItemsTipsPage", page, [body]))


def tenant_buff_page():
    d = Doc()
    k = "buff"
    rows = [d.obj("TenantBuffDescItem%d" % i, at(0, 40 - 70 * i, 640, 60), [
        img(CARD), {"type": "TenantBuffDescItem", "key": "%s.row%d" % (k, i), "TenantStarUnit": C("%s.row%d.stars" % (k, i)),
                    "_txtBuffValueText": C("%s.row%d.value" % (k, i))}], [
        d.obj("Stars", at(-180, 0, 260, 50), [text("", 26, "Left", key="%s.row%d.stars" % (k, i), color=GOLD)]),
        d.obj("Value", at(160, 0, 300, 50), [text("", 26, "Right", key="%s.row%d.value" % (k, i))])], active=False)
        for i in range(4)]
    buff = d.obj("Buff", at(0, -60, 680, 330), [], buff_icon(d) + [
        d.obj("@m_txtInfoTenantBuffDesc", at(60, 100, 500, 60), [text("", 26, "Left")]),
        loc(d, "Title", at(0, 70, 600, 40), "ItemTips_Buff_Levels", 24)] + rows)
    for o in buff["children"][:4]:
        o["rect"]["anchoredPosition"] = [-250, 100]
    tenant = [
        d.obj("Bg", stretch(), [img(PANEL_DARK)]),
        d.obj("@m_imgTenantIcon", at(-260, 170, 110, 110), [img([1, 1, 1, 1], False)]),
        d.obj("TenantStarUnit", at(40, 120, 440, 40), [text("", 28, "Left", key=k + ".stars", color=GOLD)]),
        buff]
    root, fields = tips_root(d, k, [], {"TenantStarUnit": C(k + ".stars"),
                                        "TenantBuffDescItemList": [C("%s.row%d" % (k, i)) for i in range(4)]})
    panel = root["children"][2]
    panel["children"] = tenant[:1] + panel["children"] + tenant[1:]
    page = dict({"type": "TenantBuffPage", "LayerName": "Popup"}, **fields)
    body = d.obj("Main", stretch(), [], [background(d, k), root,
                                         button(d, "btnClose", 470, 850, 90, 90, "X", color=GREY, key=k + ".close")])
    write("TenantBuffPage", "5b1c7e20-4a3d-4f19-9c02-6d8e1f2a3f02", page_root(d, "TenantBuffPage", page, [body]))


if __name__ == "__main__":
    items_tips_page()
    tenant_buff_page()
