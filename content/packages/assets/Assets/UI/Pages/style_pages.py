#!/usr/bin/env python3
"""Gives the hand-written page templates (those no make_*_pages.py writes) the palette's faces, disabled states
and label inks. Rerun after editing one of them."""
import json
import os

from palette import BLUE, GOLD, GREEN, GREY, PANEL_DARK, RED, declare_shapes, disabled_states, fix_contrast, hit_areas, ids, shape_components

from make_hud_pages import give_pictures

HERE = os.path.dirname(os.path.abspath(__file__))

# Each template's faces by object name.
FACES = {
    "CommonPopAdPage": {"bg": PANEL_DARK, "Image (1)": [0.24, 0.29, 0.38, 1], "@AdEventBtn": GREEN, "@BTN_Cancel": BLUE},
    "InfoTipsPage": {"#bg": PANEL_DARK, "@closeBtn": GREY},
    "MessageDialogPage": {"bg": PANEL_DARK,
                          "@ConfirmButton": GREEN, "@CancelButton": BLUE},
    "TutorialMessageDialogPage": {"bg": PANEL_DARK,
                                  "@ConfirmButton": GREEN, "@CancelButton": BLUE},
    "NetWorkWaitingPage": {"bg": PANEL_DARK},
    "OperationPopPage": {"bg": PANEL_DARK, "@button_confirm": GREEN, "@button_cancel": BLUE},
    "SDKOperationPopPage": {"bg": PANEL_DARK, "@button_confirm": GREEN, "@button_cancel": BLUE},
    "WarningPopPage": {"bg": PANEL_DARK, "titleBg": RED, "@Button_confirm": GREEN, "@Button_cancel": BLUE},
    "AccountSelectPage": {"#bg": PANEL_DARK, "_localSaveBtn": BLUE, "_cloudSaveBtn": GREEN},
    "PetToastPage": {},
    "TransitionPage": {},
}


# Labels that show a localisation key's text, by parent and object name.
LABELS = {
    "OperationPopPage": {"@button_confirm/label": "Ui_MessageDialog_Confirm", "@button_cancel/label": "Ui_MessageDialog_Cancel"},
    "WarningPopPage": {"@Button_confirm/label": "Ui_MessageDialog_Confirm", "@Button_cancel/label": "Ui_MessageDialog_Cancel"},
}


def walk(o, parent=None):
    yield o, parent
    for c in o.get("children", []):
        yield from walk(c, o)


def style(name, faces, labels):
    path = os.path.join(HERE, name + ".json")
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    root = doc["objects"][0]
    next_id = max(ids(doc)) + 1
    for o, parent in walk(root):
        idt = labels.get((parent["name"] if parent else "") + "/" + o["name"])
        if idt and not any(c["type"] == "LocalizationTMP" for c in o.get("components", [])):
            o["components"].append({"id": next_id, "type": "LocalizationTMP",
                                    "fields": {"IDT": idt, "FontTypeName": "Default", "FontStyleName": "Normal"}})
            next_id += 1
        if o["name"] in faces:
            for c in o.get("components", []):
                if c["type"] == "Image":
                    c.setdefault("fields", {})["color"] = list(faces[o["name"]])
    disabled_states(root)
    hit_areas(root)
    give_pictures(root)
    fix_contrast(root)
    declare_shapes(root)
    shape_components(root)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=2)
        f.write("\n")


if __name__ == "__main__":
    for name, faces in FACES.items():
        style(name, faces, LABELS.get(name, {}))
