#!/usr/bin/env python3
"""Writes the toast pages (hint toast with the pet-coin panel and the bullet bars, accomplished toast), the
tutorial dialog, the reward pages and the tenant experience pages. Edit the layout here and rerun."""
import copy
import json
import os

from make_hud_pages import Doc, O, T, C, img, text, at, stretch, write, HERE

PANEL = [0.16, 0.2, 0.28, 0.96]
BTN = [0.3, 0.6, 0.9, 1]
ENTER_CLIP = {"$asset": {"guid": "6b0d2c1e-41a7-4c55-9e1a-0d7f3a9c2e11", "local": 0}}
EXIT_CLIP = {"$asset": {"guid": "6b0d2c1e-41a7-4c55-9e1a-0d7f3a9c2e12", "local": 0}}


def page_root(d, name, page, children, raycast=True):
    comps = [{"type": "Canvas"}, {"type": "CanvasGroup"}] + ([{"type": "GraphicRaycaster"}] if raycast else []) + [page]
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
    view = d.obj("AccomplishedToast", {**at(0, -3, 900, 180, ay=1), "pivot": [0.5, 1]},
                 [{"type": "CanvasGroup"}, toast_clips(), {"type": "AccomplishedToast"}], [
        d.obj("Bg", stretch(), [img([0.95, 0.78, 0.35, 0.95], False)]),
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


if __name__ == "__main__":
    hint_toast_page()
    accomplished_toast_page()
    tutorial_dialog_page()
