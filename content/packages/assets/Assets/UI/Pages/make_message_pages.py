#!/usr/bin/env python3
"""Writes the toast pages (hint toast with the pet-coin panel and the bullet bars, accomplished toast), the
tutorial dialog, the reward pages and the tenant experience pages. Edit the layout here and rerun."""
from palette import BLUE, GOLD, GREEN
import copy
import json
import os

from make_hud_pages import Doc, O, T, C, img, text, at, stretch, write, HERE

PANEL = [0.16, 0.2, 0.28, 0.96]
BTN = BLUE
ENTER_CLIP = {"$asset": {"guid": "6b0d2c1e-41a7-4c55-9e1a-0d7f3a9c2e11", "local": 0}}
EXIT_CLIP = {"$asset": {"guid": "6b0d2c1e-41a7-4c55-9e1a-0d7f3a9c2e12", "local": 0}}


def page_root(d, name, page, children, raycast=True, extra=()):
    comps = [{"type": "Canvas"}, {"type": "CanvasGroup"}] + ([{"type": "GraphicRaycaster"}] if raycast else []) + \
        list(extra) + [page]
    root = d.obj(name, stretch(), comps, children)
    d.resolve(root)
    return root


def toast_clips():
    return {"type": "SimpleAnimation", "Clips": [{"PlayName": "进入", "Clip": ENTER_CLIP},
                                                 {"PlayName": "退出", "Clip": EXIT_CLIP}]}


def button(d, name, x, y, w, h, label=None, color=BTN, active=True, children=()):
    kids = [d.obj("Label", stretch(), [text(label, 30)])] if label else []
    return d.obj(name, at(x, y, w, h), [img(color), {"type": "Button"}], kids + list(children), active=active)


# --- Toast pages ----------------------------------------------------------------------------------------------

def pet_coin_panel(d):
    return d.obj("GetPetCoinToast", at(300, 600, 360, 140), [{"type": "CanvasGroup"}, {"type": "GetPetCoinToast"}], [
        d.obj("Bg", stretch(), [img(PANEL, False)]),
        d.obj("@_normalBoxImage", at(-120, 0, 100, 100), [img([0.6, 0.4, 0.9, 1], False)]),
        d.obj("@_advaneBoxImage", at(-120, 0, 100, 100), [img([0.95, 0.78, 0.35, 1], False)], active=False),
        d.obj("@Shiny", at(-120, 0, 130, 130), [img([1, 1, 0.8, 0.4], False)], active=False),
        # The bar grows from its left edge: the pivot sits there.
        d.obj("@_progressRect", {**at(-50, -30, 220, 24), "pivot": [0, 0.5]}, [img([0.3, 0.8, 0.4, 1], False)]),
        d.obj("@_coinImage", at(150, -30, 48, 48), [img([1, 1, 1, 1], False)]),
        d.obj("@_numText", at(60, 20, 220, 50), [text("", 30)]),
    ])


def bullet_bar(d, i):
    main = d.obj("@Tip_MainUi", stretch(), [img(PANEL, False)], [
        d.obj("@Tip_PropertyIcon", at(-190, 0, 50, 50), [img([1, 1, 1, 1], False)]),
        d.obj("@Tip_DescriptionText", at(-20, 0, 280, 60), [text("", 24, "Left")]),
        d.obj("@Tip_PropertyValueText", at(170, 0, 120, 60), [text("", 26, "Right")]),
    ])
    root = d.obj("@animationRoot", at(-400, 0, 460, 70), [], [main])
    return d.obj(f"BulletBar_{i}", at(260, 300 - 80 * i, 460, 70, ax=0, ay=0.5), [{"type": "BulletBar", "key": f"bar{i}"}],
                 [root])


def hint_toast_page():
    d = Doc()
    view = d.obj("HintToast", at(0, 300, 800, 110), [{"type": "CanvasGroup"}, toast_clips(), {"type": "HintToast"}], [
        d.obj("@Mask", stretch(), [img([0, 0, 0, 0.0], True)], active=False),
        d.obj("Bg", stretch(), [img([0.1, 0.1, 0.12, 0.85], False)]),
        d.obj("@PropertyIcon", at(-340, 0, 70, 70), [img([1, 1, 1, 1], False)], active=False),
        d.obj("@DescriptionText", at(40, 0, 680, 90), [text("", 32)]),
    ])
    bars = [bullet_bar(d, i) for i in range(5)]
    controller = d.obj("BulletBarController", stretch(),
                       [{"type": "BulletBarController", "BulletBars_Tips": [C(f"bar{i}") for i in range(5)]}], bars)
    page = {"type": "HintToastPage", "LayerName": "Top"}
    write("HintToastPage", "9d41c7e2-5a3b-4f08-8e6c-1b7a2f5d3c21",
          page_root(d, "HintToastPage", page, [controller, pet_coin_panel(d), view], raycast=False))


def accomplished_toast_page():
    d = Doc()
    view = d.obj("AccomplishedToast", {**at(0, -290, 900, 180, ay=1), "pivot": [0.5, 1]},
                 [{"type": "CanvasGroup"}, toast_clips(), {"type": "AccomplishedToast", "_defaultPosY": -290}], [
        # Below the top bar; a dark face under white texts: the toast reads over any page.
        d.obj("Bg", stretch(), [img([0.16, 0.42, 0.25, 0.95], False)]),
        d.obj("@TitleText", at(0, 40, 820, 60), [text("", 38)]),
        d.obj("@DescriptionText", at(0, -35, 820, 70), [text("", 28)]),
    ])
    page = {"type": "AccomplishedToastPage", "LayerName": "Top"}
    with open(os.path.join(HERE, "AccomplishedToastPage.json"), encoding="utf-8") as f:
        guid = json.load(f)["guid"]
    write("AccomplishedToastPage", guid, page_root(d, "AccomplishedToastPage", page, [view], raycast=False))


# --- Tutorial dialog: the message dialog with a tip line ------------------------------------------------------

def tutorial_dialog_page():
    with open(os.path.join(HERE, "MessageDialogPage.json"), encoding="utf-8") as f:
        doc = json.load(f)
    root = copy.deepcopy(doc["objects"][0])
    top = [0]

    def walk(o):
        top[0] = max(top[0], o["id"], o["rect"].get("id", 0), *[c["id"] for c in o.get("components", [])])
        for c in o.get("children", []):
            walk(c)
    walk(root)
    root["name"] = "TutorialMessageDialogPage"
    for c in root["components"]:
        if c["type"] == "MessageDialogPage":
            c["type"] = "TutorialMessageDialogPage"
    main = next(c for c in root["children"] if c["name"] == "MainLayer")
    content = next(c for c in main["children"] if c["name"] == "@ContentText")
    content["rect"]["anchoredPosition"] = [0, 70]
    content["rect"]["sizeDelta"] = [760, 220]
    tip = {"id": top[0] + 1, "name": "@TipText", "rect": at(0, -90, 760, 60),
           "components": [{"id": top[0] + 2, "type": "Text",
                           "fields": {"text": "", "fontSize": 26, "alignment": "Center", "raycastTarget": False,
                                      "color": [0.95, 0.78, 0.35, 1]}}]}
    main["children"].insert(main["children"].index(content) + 1, tip)
    write("TutorialMessageDialogPage", "3c7f1e52-8a0d-4b9e-a1f3-5d2c6e7b9a40", root)


# --- Reward pages ---------------------------------------------------------------------------------------------

def single_reward_page():
    d = Doc()
    buff_root = d.obj("@m_rectBuffRoot", at(0, -330, 700, 140), [img(PANEL, False)], [
        d.obj("@m_rectBuffQuality1", stretch(), [img([0.3, 0.5, 0.95, 0.5], False)], active=False),
        d.obj("@m_rectBuffQuality2", stretch(), [img([0.6, 0.35, 0.9, 0.5], False)], active=False),
        d.obj("@m_rectBuffQuality3", stretch(), [img([0.95, 0.75, 0.3, 0.5], False)], active=False),
        d.obj("@m_imgBuffIconBg1", at(-270, 0, 110, 110), [img([0.3, 0.5, 0.95, 1], False)], active=False),
        d.obj("@m_imgBuffIconBg2", at(-270, 0, 110, 110), [img([0.6, 0.35, 0.9, 1], False)], active=False),
        d.obj("@m_imgBuffIconBg3", at(-270, 0, 110, 110), [img([0.95, 0.75, 0.3, 1], False)], active=False),
        d.obj("@m_imgBuffIcon", at(-270, 0, 90, 90), [img([1, 1, 1, 1], False)]),
        d.obj("@m_txtBuffDesc", at(40, 30, 460, 50), [text("", 30, "Left")]),
        d.obj("@m_rectBuffGroup", at(40, -30, 460, 50), [], [
            d.obj("@m_txtBuffOldValue", at(-100, 0, 240, 50), [text("", 30, "Left")]),
            d.obj("@m_txtBuffNewValue", at(130, 0, 200, 50), [text("", 30, "Left")], active=False),
        ]),
    ])
    tenant_layer = d.obj("@MiddleTenantLayer", at(0, 0, 900, 900), [], [
        d.obj("@TenantIcon", at(0, 120, 420, 420), [img([1, 1, 1, 1], False)]),
        d.obj("@PhotoTenantText", at(0, -170, 800, 70), [text("", 34)]),
        d.obj("Bg", at(0, 0, 900, 900), [], [buff_root]),
    ], active=False)
    photo_bg = d.obj("@PhotoBg", at(0, 100, 420, 420), [img([0.9, 0.85, 0.75, 1], False)], [
        d.obj("@PhotoIcon", at(0, 0, 380, 380), [img([1, 1, 1, 1], False)], active=False),
        d.obj("@PetPhotoIcon", at(0, 0, 380, 380), [img([1, 1, 1, 1], False)], active=False),
    ], active=False)
    middle = d.obj("@MiddleLayer", at(0, 0, 900, 900), [], [
        photo_bg,
        d.obj("@PhotoText", at(0, -170, 800, 70), [text("", 34)], active=False),
        d.obj("@ItemIcon", at(0, 100, 300, 300), [img([1, 1, 1, 1], False)]),
        d.obj("@CarIcon", at(0, 100, 480, 300), [img([1, 1, 1, 1], False)], active=False),
        d.obj("@DefaultRewardTextRoot", at(0, -160, 800, 140), [], [
            d.obj("@NameText", at(0, 40, 800, 60), [text("", 32)]),
            d.obj("@ItemTextRoot", at(0, -30, 800, 70), [], [
                d.obj("@AmountText", at(30, 0, 500, 70), [text("", 44)]),
            ]),
        ]),
        d.obj("@IconImage2", at(-220, -190, 60, 60), [img([1, 1, 1, 1], False)]),
        d.obj("@WealthRewardTextRoot", at(0, -190, 800, 70), [], [
            d.obj("@WealthText", at(30, 0, 600, 70), [text("", 34)]),
        ], active=False),
        d.obj("@CarNameText", at(0, -110, 800, 60), [text("", 36)], active=False),
        d.obj("@m_rectParkedCarValue", at(0, -260, 600, 60), [], [
            d.obj("@m_txtParkedCarValueType", stretch(), [text("", 28)]),
        ], active=False),
    ])
    main = d.obj("MainLayer", at(0, 0, 900, 1000), [], [
        d.obj("@NormalShiny", at(0, 100, 700, 700), [img([1, 1, 0.8, 0.25], False)]),
        d.obj("@TenantShiny", at(0, 100, 800, 800), [img([0.8, 0.9, 1, 0.25], False)], active=False),
        middle, tenant_layer,
        button(d, "@BtnClose", 0, -430, 360, 100, "OK"),
    ])
    bg = d.obj("Shade", stretch(), [img([0, 0, 0, 0.7])])
    page = {"type": "SingleRewardDialogPage", "LayerName": "Popup"}
    write("SingleRewardDialogPage", "3c7f1e52-8a0d-4b9e-a1f3-5d2c6e7b9a41",
          page_root(d, "SingleRewardDialogPage", page, [bg, main]))


def rewards_page():
    d = Doc()
    cell = d.obj("CurrencyCell", at(0, 0, 200, 220), [{"type": "RewardsDialogPageCell_Currency"}], [
        d.obj("Bg", stretch(), [img(PANEL, False)]),
        d.obj("@imgCurrencyIcon", at(0, 30, 120, 120), [img([1, 1, 1, 1], False)]),
        d.obj("@textValue", at(0, -70, 190, 50), [text("", 30)]),
    ], key="cell", active=False)
    content = d.obj("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
                    [], key="content")
    scroller = d.obj("@ItemOrCurrencyScroller", at(0, 0, 860, 460),
                     [img([0, 0, 0, 0.2]), {"type": "RectMask2D"},
                      {"type": "ScrollRect", "content": T("content"), "horizontal": False, "inertia": False},
                      {"type": "RecyclingGrid", "vertical": True, "rowAlignment": "Center"},
                      {"type": "RewardsDialogPageGrid", "CurrencyCellTemplate": O("cell")}], [content])
    view = d.obj("@RectAllRewardView", at(0, 40, 860, 460), [], [scroller])
    main = d.obj("MainLayer", at(0, 0, 900, 800), [img(PANEL)], [
        d.obj("Title", at(0, 330, 600, 70), [text("Rewards", 44)]),
        view, cell,
        button(d, "@BtnConfirm", 0, -320, 360, 100, "OK"),
    ])
    bg = d.obj("Shade", stretch(), [img([0, 0, 0, 0.7])])
    page = {"type": "RewardsDialogPage", "LayerName": "Popup"}
    write("RewardsDialogPage", "3c7f1e52-8a0d-4b9e-a1f3-5d2c6e7b9a42", page_root(d, "RewardsDialogPage", page, [bg, main]))


# --- Tenant experience pages: rows 238 high in a view 940 wide ------------------------------------------------

def exp_row(d):
    def slider(name, color, key, extra=()):
        fill = d.obj("Fill", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, [img(color, False)], key=key)
        return d.obj(name, at(80, -20, 560, 36), [img([0.1, 0.1, 0.1, 1], False), {"type": "Slider", "fillRect": T(key),
                                                                           "interactable": False}],
                     [fill] + list(extra))
    return d.obj("TenantExpRow", at(0, 0, 940, 238), [{"type": "TenantExpIncreasePanel"}], [
        d.obj("Bg", at(0, 0, 920, 220), [img(PANEL, False)]),
        d.obj("@avatar", at(-360, 0, 170, 170), [img([1, 1, 1, 1], False)]),
        d.obj("@TenantNameQualityItem", at(-30, 60, 420, 60), [], [d.obj("@nameText", stretch(), [text("", 32, "Left")])]),
        d.obj("@gainText", at(280, 60, 260, 60), [text("", 32, "Right", color=(0.3, 0.85, 0.4, 1))]),
        # The running bar's text shows with the bars, the full bar's with its layer.
        slider("@afterSlider", [0.5, 0.9, 0.5, 1], "afterFill",
               [d.obj("@upgradeProgressText", at(0, -50, 560, 44), [text("", 26)])]),
        slider("@beforeSlider", [0.3, 0.7, 0.95, 1], "beforeFill"),
        d.obj("@maxLayer", at(80, -20, 560, 36), [img([0.95, 0.78, 0.35, 1], False)],
              [d.obj("@upgradeProgressText2", at(0, -50, 560, 44), [text("", 26)])], active=False),
        d.obj("@upgradeMarkImage", at(390, -20, 60, 60), [img([0.3, 0.9, 0.3, 1], False)], active=False),
        d.obj("@fxStart", at(-200, -20, 10, 10)),
        d.obj("@fxEnd", at(360, -20, 10, 10)),
        d.obj("@fx", at(-200, -20, 10, 10), [{"type": "ParticleSystem", "playOnAwake": False, "unscaled": True}]),
    ], key="row", active=False)


def exp_page(name, page_type, guid, title):
    d = Doc()
    row = exp_row(d)
    content = d.obj("@Content", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": [940, 0]},
                    [{"type": "VerticalLayoutGroup", "childControlWidth": False, "childControlHeight": False,
                      "childForceExpandWidth": False, "childForceExpandHeight": False},
                     {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], key="content")
    view = d.obj("@ScrollView", at(0, 0, 940, 927),
                 [img([0, 0, 0, 0.2]), {"type": "RectMask2D"},
                  {"type": "ScrollRect", "content": T("content"), "horizontal": False, "inertia": False},
                  {"type": "TenantExpScrollView", "RowTemplate": O("row"), "ContentRoot": T("content"),
                   "OuterParent": T("main"), "ScrollViewRect": T("view")}], [content], key="view")
    main = d.obj("MainLayer", at(0, 0, 1000, 1300), [img(PANEL), {"type": "VerticalLayoutGroup", "spacing": 20,
                                                                  "childControlWidth": False, "childControlHeight": False,
                                                                  "childForceExpandWidth": False,
                                                                  "childForceExpandHeight": False,
                                                                  "childAlignment": "UpperCenter"}], [
        d.obj("Title", at(0, 0, 900, 90), [text(title, 44)]),
        view,
        button(d, "@btnClose", 0, 0, 360, 100, "OK"),
    ], key="main")
    bg = button(d, "@btnBg", 0, 0, 1080, 1920, color=[0, 0, 0, 0.7])
    bg["rect"].update(stretch())
    page = {"type": page_type, "LayerName": "Popup"}
    write(name, guid, page_root(d, name, page, [bg, main, row]))


def no_tenant_page():
    d = Doc()
    main = d.obj("MainLayer", at(0, 0, 900, 500), [img(PANEL)], [
        d.obj("@Title", at(0, 170, 800, 70), [text("", 40)]),
        d.obj("@Content", at(0, 40, 800, 120), [text("", 32)]),
        button(d, "@btnClose", 0, -160, 360, 100, "OK"),
    ])
    bg = button(d, "@btnBg", 0, 0, 1080, 1920, color=[0, 0, 0, 0.7])
    bg["rect"].update(stretch())
    page = {"type": "TenantExpIncreasePreviewNoTenantPage", "LayerName": "Popup"}
    write("TenantExpIncreasePreviewNoTenantPage", "3c7f1e52-8a0d-4b9e-a1f3-5d2c6e7b9a45",
          page_root(d, "TenantExpIncreasePreviewNoTenantPage", page, [bg, main]))


if __name__ == "__main__":
    hint_toast_page()
    accomplished_toast_page()
    tutorial_dialog_page()
    single_reward_page()
    rewards_page()
    exp_page("TenantExpIncreasePage", "ExpIncreasePage", "3c7f1e52-8a0d-4b9e-a1f3-5d2c6e7b9a43", "Tenants")
    exp_page("TenantExpIncreasePreviewPage", "TenantExpIncreasePreviewPage", "3c7f1e52-8a0d-4b9e-a1f3-5d2c6e7b9a44",
             "Tenants")
    no_tenant_page()
