#!/usr/bin/env python3
"""Writes the settings page, the account page and the four deletion pages. Edit the layout here and rerun."""
from palette import ACCENT, BLUE, GOLD, GREEN
from make_hud_pages import Doc, O, T, C, img, text, at, stretch, write

PANEL = [0.16, 0.2, 0.28, 0.96]
BTN = BLUE
GREY = [0.5, 0.5, 0.55, 1]
# A switch's options not chosen: a light face, the code greys their labels.
OPTION = [0.92, 0.92, 0.94, 1]


def page_root(d, name, page, children):
    root = d.obj(name, stretch(), [{"type": "Canvas"}, {"type": "CanvasGroup"}, {"type": "GraphicRaycaster"}, page],
                 children)
    d.resolve(root)
    return root


def button(d, name, x, y, w, h, label=None, color=BTN, key=None, active=True, children=()):
    kids = [d.obj("Label", stretch(), [text(label, 30)])] if label else []
    return d.obj(name, at(x, y, w, h), [img(color), {"type": "Button", "key": (key or name) + ".btn"}],
                 kids + list(children), key=key, active=active)


def switch2(d, name, y, label):
    knob = d.obj("ImgMuteIcon", at(60.8, 0, 56, 56), [img([1, 1, 1, 1], False)], key=name + ".knob")
    green = d.obj("BgGreen", stretch(), [img([0.3, 0.8, 0.4, 1], False), {"type": "CanvasGroup", "key": name + ".green"}])
    sw = d.obj("_btnSwitch", at(200, 0, 124, 64), [img(GREY), {"type": "Button", "key": name + ".sw"}], [green, knob])
    cell = {"type": "OptionSwitch2Cell", "key": name + ".cell", "_btnSwitch": C(name + ".sw"),
            "ImgMuteIcon": T(name + ".knob"), "BgGreen": C(name + ".green")}
    return d.obj(name, at(0, y, 700, 90), [cell], [d.obj("Label", at(-180, 0, 300, 60), [text(label, 32, "Left")]), sw])


def switch3(d, name, y, labels):
    cell = {"type": "OptionSwitch3Cell", "key": name + ".cell"}
    kids = [d.obj("Label", at(-260, 0, 200, 60), [text("Quality", 32, "Left")])]
    for i, label in enumerate(labels):
        k = f"{name}.{i}"
        hl = d.obj(f"_imgHighLightBg_{i}", stretch(), [img(ACCENT, False)], key=k + ".hl", active=False)
        # The option's icon left of its label.
        icon = d.obj(f"_imgBtnIcom_{i}", at(-58, 0, 30, 30), [img([1, 1, 1, 1], False)], key=k + ".icon")
        lab = d.obj(f"_textBtn_{i}", at(16, 0, 120, 60), [text(label, 26, key=k + ".text")], key=k + ".label")
        kids.append(d.obj(f"_btn_{i}", at(-60 + 170 * i, 0, 160, 70), [img(OPTION), {"type": "Button", "key": k + ".btn"}],
                          [hl, icon, lab]))
        cell[f"_btn_{i}"] = C(k + ".btn")
        cell[f"_imgHighLightBg_{i}"] = O(k + ".hl")
        cell[f"_imgBtnIcom_{i}"] = O(k + ".icon")
        cell[f"_textBtn_{i}"] = C(k + ".text")
    return d.obj(name, at(0, y, 800, 90), [cell], kids)


def setting_page():
    d = Doc()
    lang_label = lambda key: [text("", 30, key=key + ".t"),
                              {"type": "LocalizationTMP", "key": key, "IDT": "Setting_Language_Name"}]
    normal = d.obj("_localNormal", stretch(), lang_label("lang.normal"))
    select = d.obj("_localSelect", stretch(), lang_label("lang.select"))
    hl = d.obj("_objHighLight", stretch(), [img([0.95, 0.78, 0.35, 0.6], False)], key="lang.hl", active=False)
    lang_tmpl = d.obj("LanguageBtnTemplate", at(0, 0, 500, 90),
                      [img(GREY), {"type": "Button", "key": "lang.btn"},
                       {"type": "LanguageBtn", "_localNormal": C("lang.normal"), "_localSelect": C("lang.select"),
                        "_objHighLight": O("lang.hl"), "_btn": C("lang.btn")}], [hl, normal, select], key="langTmpl",
                      active=False)
    btns = d.obj("_transLanguageBtns", at(0, 40, 520, 400),
                 [{"type": "VerticalLayoutGroup", "spacing": 16, "childControlWidth": False, "childControlHeight": False,
                   "childForceExpandWidth": False, "childForceExpandHeight": False}], key="langBtns")
    panel = d.obj("_objLanguagePanel", at(0, 0, 640, 640), [img(PANEL)],
                  [btns, button(d, "_btnCloseLanguage", 0, -260, 240, 80, "Close")], key="langPanel", active=False)
    version = d.obj("_txtVersion", at(0, -400, 600, 50), [text("", 26, key="version")])
    body = d.obj("#bg", at(0, -120, 900, 1100), [img(PANEL)], [
        d.obj("Title", at(0, 490, 600, 70), [text("Settings", 44)]),
        button(d, "_btnClose", 400, 490, 80, 80, "X"),
        switch2(d, "_optionMusic", 360, "Music"),
        switch2(d, "_optionSounds", 250, "Sound"),
        switch3(d, "_optionPerformance", 140, ["Low", "Middle", "High"]),
        button(d, "_btnAccount", 0, 20, 500, 90, "Account"),
        button(d, "_btnLanguage", 0, -90, 500, 90, "Language"),
        button(d, "_btnService", -130, -200, 240, 80, "Terms"),
        button(d, "_btnPrivacy", 130, -200, 240, 80, "Privacy"),
        button(d, "_btnConsentRevocation", 0, -300, 500, 80, "Privacy choices", active=False),
        version,
        button(d, "_btnClose2", 0, -480, 300, 80, "Close"),
        lang_tmpl,
        panel,
    ])
    page = {"type": "SettingPage", "LayerName": "Popup",
            "_btnClose": C("_btnClose.btn"), "_btnClose2": C("_btnClose2.btn"),
            "_optionMusic": C("_optionMusic.cell"), "_optionSounds": C("_optionSounds.cell"),
            "_optionPerformance": C("_optionPerformance.cell"), "_btnAccount": C("_btnAccount.btn"),
            "_btnService": C("_btnService.btn"), "_btnPrivacy": C("_btnPrivacy.btn"),
            "_btnConsentRevocation": C("_btnConsentRevocation.btn"), "_txtVersion": C("version"),
            "_btnLanguage": C("_btnLanguage.btn"), "_objLanguagePanel": O("langPanel"),
            "_transLanguageBtns": T("langBtns"), "_btnCloseLanguage": C("_btnCloseLanguage.btn"),
            "_languageBtnTemplate": O("langTmpl")}
    bg = d.obj("Shade", stretch(), [img([0, 0, 0, 0.6])])
    write("SettingPage", "5e771e1a-2c1b-4f0e-9d01-7a0c5e7b1807", page_root(d, "SettingPage", page, [bg, body]))


def account_page():
    d = Doc()
    before = d.obj("paneBeforeBind", at(0, -60, 700, 110), [], [
        button(d, "btnLoginGoogle", 0, 0, 500, 90, "Google", active=False),
        button(d, "btnLoginApple", 0, 0, 500, 90, "Apple", active=False)], key="before", active=False)
    after = d.obj("paneAfterBind", at(0, -60, 700, 110), [], [
        d.obj("googleBind", at(0, 0, 500, 90), [text("Google", 30)], key="gBind", active=False),
        d.obj("appleBind", at(0, 0, 500, 90), [text("Apple", 30)], key="aBind", active=False)], key="after", active=False)
    body = d.obj("#bg", at(0, -120, 900, 900), [img(PANEL)], [
        d.obj("Title", at(0, 390, 600, 70), [text("Account", 44)]),
        button(d, "btnClose", 400, 390, 80, 80, "X"),
        d.obj("txtUid", at(-60, 260, 700, 60), [text("", 30, "Left", key="uid")]),
        button(d, "btnCopyUid", 360, 260, 120, 60, "Copy"),
        d.obj("txtLastUpload", at(-60, 160, 700, 60), [text("", 30, "Left", key="last")]),
        button(d, "btnUpload", 0, 60, 500, 90, "Upload"),
        before, after,
        button(d, "btnDelete", 0, -300, 500, 90, "Delete account", color=[0.85, 0.3, 0.3, 1]),
    ])
    page = {"type": "AccountPage", "LayerName": "Popup", "btnClose": C("btnClose.btn"), "txtUid": C("uid"),
            "btnCopyUid": C("btnCopyUid.btn"), "txtLastUpload": C("last"), "btnUpload": C("btnUpload.btn"),
            "paneBeforeBind": O("before"), "btnLoginGoogle": C("btnLoginGoogle.btn"),
            "btnLoginApple": C("btnLoginApple.btn"), "paneAfterBind": O("after"), "googleBind": O("gBind"),
            "appleBind": O("aBind"), "btnDelete": C("btnDelete.btn")}
    bg = d.obj("Shade", stretch(), [img([0, 0, 0, 0.6])])
    write("AccountPage", "5e771e1a-2c1b-4f0e-9d01-7a0c5e7b1800", page_root(d, "AccountPage", page, [bg, body]))


def delete_page(n, title, extra, fields, confirm_label="Confirm"):
    d = Doc()
    confirm = d.obj("btnConfirm", at(0, -300, 500, 100),
                    [img(BTN), {"type": "Button", "key": "confirm"},
                     {"type": "ActiveButtonItem", "key": "confirmItem", "btn": C("confirm")}],
                    [d.obj("txtConfirm", stretch(), [text(confirm_label, 32, key="txtConfirm")])])
    body = d.obj("#bg", at(0, -60, 900, 800), [img(PANEL)], [
        d.obj("Title", at(0, 330, 700, 70), [text(title, 40)]),
        button(d, "btnClose", 400, 330, 80, 80, "X"),
    ] + extra(d) + [confirm], key="content")
    page = {"type": f"AccountDeletePage{n}", "LayerName": "Popup", "btnClose": C("btnClose.btn"),
            "btnConfirm": C("confirm"), "activeButtonItemConfirm": C("confirmItem")}
    page.update(fields)
    bg = d.obj("Shade", stretch(), [img([0, 0, 0, 0.6])])
    write(f"AccountDeletePage{n}", f"5e771e1a-2c1b-4f0e-9d01-7a0c5e7b180{n}",
          page_root(d, f"AccountDeletePage{n}", page, [bg, body]))


def delete_pages():
    delete_page(1, "Delete your account?", lambda d: [
        d.obj("Warning", at(0, 180, 800, 120), [text("Everything below is lost for good.", 30)]),
        d.obj("txtDiamond", at(0, 60, 600, 60), [text("", 32, key="diamond")]),
        d.obj("txtCash", at(0, -30, 600, 60), [text("", 32, key="cash")])],
        {"txtConfirm": C("txtConfirm"), "txtDiamond": C("diamond"), "txtCash": C("cash")})
    delete_page(2, "Are you sure?", lambda d: [
        d.obj("btnCheck", at(-300, 60, 80, 80), [img(GREY), {"type": "Button", "key": "check"}],
              [d.obj("imageCheck", at(0, 0, 60, 60), [img([0.3, 0.8, 0.4, 1], False)], key="tick", active=False)]),
        d.obj("CheckLabel", at(60, 60, 600, 80), [text("I understand my progress is deleted.", 28, "Left")])],
        {"btnCheck": C("check"), "imageCheck": O("tick"), "contentRect": T("content")})
    delete_page(3, "Type Confirm", lambda d: [
        d.obj("inputField", at(0, 60, 600, 90), [img([1, 1, 1, 1]), {"type": "InputField", "key": "input",
                                                                      "textComponent": C("inputText"),
                                                                      "placeholder": C("inputHint")}],
              [d.obj("Text", stretch(), [text("", 32, key="inputText", color=(0, 0, 0, 1))]),
               d.obj("Placeholder", stretch(), [text("Confirm", 32, key="inputHint", color=(0.5, 0.5, 0.5, 1))])]),
        d.obj("txtError", at(0, -40, 600, 60), [text("Type the word as shown.", 28, color=(1, 0.4, 0.4, 1))], key="err",
              active=False)],
        {"inputField": C("input"), "txtError": O("err")})
    delete_page(4, "Delete now?", lambda d: [
        d.obj("Warning", at(0, 100, 800, 160), [text("The cloud save and every save on this device go.", 30)])], {})


if __name__ == "__main__":
    setting_page()
    account_page()
    delete_pages()
