#!/usr/bin/env python3
"""Gives the hand-written page templates (those no make_*_pages.py writes) the palette's faces, disabled states
and label inks. Rerun after editing one of them."""
import json
import os

from palette import BLUE, GOLD, GREEN, GREY, PANEL_DARK, RED, disabled_states, fix_contrast

HERE = os.path.dirname(os.path.abspath(__file__))

# Each template's faces by object name.
FACES = {
    "CommonPopAdPage": {"bg": PANEL_DARK, "Image (1)": [0.24, 0.29, 0.38, 1], "@AdEventBtn": GREEN, "@BTN_Cancel": BLUE},
    "InfoTipsPage": {"#bg": PANEL_DARK, "@closeBtn": GREY},
    "MessageDialogPage": {"bg": PANEL_DARK, "@TitleIconCheckMark": GREEN, "@TitleTextExclamationMark": GOLD,
                          "@ConfirmButton": GREEN, "@CancelButton": BLUE},
    "TutorialMessageDialogPage": {"bg": PANEL_DARK, "@TitleIconCheckMark": GREEN, "@TitleTextExclamationMark": GOLD,
                                  "@ConfirmButton": GREEN, "@CancelButton": BLUE},
    "NetWorkWaitingPage": {"bg": PANEL_DARK, "@tranSpin": GOLD},
    "OperationPopPage": {"bg": PANEL_DARK, "@button_confirm": GREEN, "@button_cancel": BLUE},
    "SDKOperationPopPage": {"bg": PANEL_DARK, "@button_confirm": GREEN, "@button_cancel": BLUE},
    "WarningPopPage": {"bg": PANEL_DARK, "titleBg": RED, "@Button_confirm": GREEN, "@Button_cancel": BLUE},
    "AccountSelectPage": {"#bg": PANEL_DARK, "_localSaveBtn": BLUE, "_cloudSaveBtn": GREEN},
}


def walk(o):
    yield o
    for c in o.get("children", []):
        yield from walk(c)


def style(name, faces):
    path = os.path.join(HERE, name + ".json")
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    root = doc["objects"][0]
    for o in walk(root):
        if o["name"] in faces:
            for c in o.get("components", []):
                if c["type"] == "Image":
                    c.setdefault("fields", {})["color"] = list(faces[o["name"]])
    disabled_states(root)
    fix_contrast(root)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=2)
        f.write("\n")


if __name__ == "__main__":
    for name, faces in FACES.items():
        style(name, faces)
