#!/usr/bin/env python3
"""Writes the guide's pages: the dialog with its speaker, the input blocker, the dark mask with holes and
bubbles, the click areas with their fingers, and the finger hint's overlay. Edit the layout here and rerun."""
import json
import os

from palette import GOLD, GREY, PANEL_DARK, SHADE
from make_hud_pages import Doc, O, T, C, img, pic, text, at, stretch, write
from make_management_pages import page_root

HERE = os.path.dirname(os.path.abspath(__file__))
LIGHT = (1, 1, 1, 1)
DARK = (0.1, 0.1, 0.12, 1)
CLEAR = [0, 0, 0, 0]
BUBBLE = [1, 0.97, 0.86, 1]
HALO = [1, 0.9, 0.35, 0.45]


def bottom(x, y, w, h):
    return {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "anchoredPosition": [x, y],
            "sizeDelta": [w, h]}


def guid_of(name, fallback):
    path = os.path.join(HERE, name + ".json")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            return json.load(f)["guid"]
    return fallback


CLIPS = os.path.join(HERE, "..", "Clips")
DIALOG_OPEN_CLIP = {"$asset": {"guid": "8e41c2d7-3a5b-4f96-b0e8-1d7c9a2f4b01", "local": 0}}
BUBBLE_OPEN_CLIP = {"$asset": {"guid": "8e41c2d7-3a5b-4f96-b0e8-1d7c9a2f4b02", "local": 0}}


def clip(name, ref, length, keys):
    """A clip that scales its object through the keys, written under UI/Clips."""
    curves = [{"path": "", "component": "Transform", "property": "localScale." + a,
               "keys": [[t, v, 0, 0] for t, v in keys]} for a in "xy"]
    with open(os.path.join(CLIPS, name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"format": "engine.clip/1", "guid": ref["$asset"]["guid"], "name": name, "length": length,
                   "frameRate": 60, "wrap": "Once", "curves": curves, "events": []}, f, ensure_ascii=False, indent=2)
        f.write("\n")


def tutorial_clips():
    # The talk panel grows into place (and shrinks away played backward); the speaker bubble pops.
    clip("Tutorial_DialogOpen", DIALOG_OPEN_CLIP, 0.25, [(0, 0.85), (0.25, 1)])
    clip("Tutorial_BubbleOpen", BUBBLE_OPEN_CLIP, 0.3, [(0, 0), (0.2, 1.1), (0.3, 1)])


def open_anim(key, ref):
    return {"type": "SimpleAnimation", "key": key, "Clips": [{"PlayName": "Open", "Clip": ref}]}


def audio_clip(name):
    with open(os.path.join(HERE, "..", "..", "Audio", name + ".json"), encoding="utf-8") as f:
        return {"$asset": {"guid": json.load(f)["guid"]}}


def fade_in(seconds=0.3):
    """Fades its object in each time it shows."""
    return {"type": "TweenAnimController", "PlayOnEnable": True,
            "TweenAnims": [{"$type": "AlphaTweenAnim", "Duration": seconds, "From": 0, "To": 1}]}


# --- Dialog ---------------------------------------------------------------------------------------------------

def dialog_page():
    d = Doc()
    low = d.obj("BlackOverlay_Low", stretch(), [dict(img([0, 0, 0, 0.35], False), key="lowI")], active=False)
    high = d.obj("BlackOverlay_High", stretch(), [dict(img([0, 0, 0, 0.7], False), key="highI")], active=False)
    # The whole screen advances the talk; the panel does too.
    catcher = d.obj("NextButton", stretch(), [img([0, 0, 0, 0.01]), {"type": "Button", "key": "next"}])
    # The speaker scene's texture is square; the raw image shows it unstretched.
    speaker = d.obj("dialogModelRawImage", bottom(-290, 400, 560, 560),
                    [{"type": "RawImage", "key": "raw", "color": [1, 1, 1, 1], "raycastTarget": False}],
                    key="speaker", active=False)
    bubble = d.obj("BubbleRoot", bottom(-120, 880, 180, 180), [img(BUBBLE, False), open_anim("bubbleAnim", BUBBLE_OPEN_CLIP)], [
        d.obj("ImgNPCIcon", at(0, 0, 140, 140), [dict(img([1, 1, 1, 1], False), key="npcIcon")])],
        key="bubbleRoot", active=False)
    skip = d.obj("endDialogButton", at(430, 150, 130, 60), [img(GREY), {"type": "Button", "key": "skip",
                 "onClick": [{"target": C("page"), "method": "OnBtnSkipClick"}]}],
                 [d.obj("Label", stretch(), [text("Skip", 26)])], key="skipObj", active=False)
    panel = d.obj("DialogContent", bottom(0, 40, 1020, 380), [img(PANEL_DARK), {"type": "Button", "key": "next2"},
                                                             open_anim("openAnim", DIALOG_OPEN_CLIP)], [
        d.obj("SpeakerName", at(-330, 140, 300, 56), [img(GOLD, False)], [
            d.obj("speakerNameText", stretch(), [text("", 30, key="nameT", color=DARK)])]),
        d.obj("DialogueText", at(0, -30, 940, 240), [text("", 34, "TopLeft", key="dialogT")]),
        d.obj("NextHint", at(440, -150, 60, 40), [text(">", 30)]),
        skip], key="content")
    page = {"type": "Tutorial_Dialog", "key": "page", "LayerName": "Top", "DialogContent": T("content"),
            "NextButton": C("next"), "NextButton2": C("next2"), "DialogueText": C("dialogT"),
            "speakerNameText": C("nameT"), "endDialogButton": C("skip"), "BlackOverlay_Low": C("lowI"),
            "BlackOverlay_High": C("highI"), "dialogModelRawImage": C("raw"), "BubbleRoot": O("bubbleRoot"),
            "ImgNPCIcon": C("npcIcon"), "DialogOpenAnim": C("openAnim"), "BubbleAnim": C("bubbleAnim")}
    write("Tutorial_Dialog", guid_of("Tutorial_Dialog", "b1e0c7a2-5d34-4f8e-9a61-2c7d3e8f0a11"),
          page_root(d, "Tutorial_Dialog", page, [low, high, catcher, speaker, bubble, panel]))


# --- Blocker --------------------------------------------------------------------------------------------------

def blocker_page():
    d = Doc()
    cover = d.obj("Blocker", stretch(), [img(CLEAR), {"type": "Button", "key": "btn", "transition": "None"}])
    page = {"type": "Tutorial_DisableUIInput", "LayerName": "Top", "_button": C("btn"),
            "_clickAudio": audio_clip("sfx_ui_common_click")}
    write("Tutorial_DisableUIInput", guid_of("Tutorial_DisableUIInput", "995c0447-eb13-a16d-a7a6-019b8a654967"),
          page_root(d, "Tutorial_DisableUIInput", page, [cover]))


# --- Mask -----------------------------------------------------------------------------------------------------

BUBBLES = [("Left", -1, 0), ("TopLeft", -1, 1), ("DownLeft", -1, -1), ("Right", 1, 0), ("TopRight", 1, 1),
           ("DownRight", 1, -1), ("Top", 0, 1), ("Down", 0, -1)]


def hole(d, name, key):
    # A faint frame marks the hole; the cutout leaves the element under it undimmed.
    return d.obj(name, at(0, 0, 200, 120), [img([1, 0.95, 0.6, 0.12], False),
                                              {"type": "TutorialMaskArea", "key": key}], key=key + "Obj", active=False)


def mask_page():
    d = Doc()
    holes = [hole(d, "MaskArea", "area0"), hole(d, "MaskArea2", "area1")]
    mask = d.obj("MaskUi", stretch(), [{"type": "CutoutMask", "color": SHADE, "raycastTarget": False}], holes,
                 key="maskUi")
    labels = []
    for side, sx, sy in BUBBLES:
        labels.append(d.obj("Bubble" + side, {"anchorMin": [0.5 + sx * 0.5, 0.5 + sy * 0.5],
                                              "anchorMax": [0.5 + sx * 0.5, 0.5 + sy * 0.5],
                                              "pivot": [0.5 - sx * 0.5, 0.5 - sy * 0.5],
                                              "anchoredPosition": [sx * 20, sy * 20], "sizeDelta": [420, 120]},
                            [img(BUBBLE, False)],
                            [d.obj("Text" + side, at(0, 0, 390, 100), [text("", 28, key="t" + side, color=DARK)])],
                            key="b" + side, active=False))
    bubble_root = d.obj("BubbleRoot", at(0, 0, 200, 120), [{"type": "CanvasGroup"}, fade_in()], labels,
                        key="bubbleRoot", active=False)
    page = {"type": "Tutorial_Mask", "LayerName": "Top", "MaskUi": O("maskUi"), "MaskAreaAsset": C("area0"),
            "BubbleRoot": T("bubbleRoot"), "_guideAreas": [C("area0"), C("area1")]}
    for side, _, _ in BUBBLES:
        page["Bubble" + side] = O("b" + side)
        page["Text" + side] = C("t" + side)
    write("Tutorial_Mask", guid_of("Tutorial_Mask", "b1e0c7a2-5d34-4f8e-9a61-2c7d3e8f0a12"),
          page_root(d, "Tutorial_Mask", page, [mask, bubble_root]))


# --- Click areas ----------------------------------------------------------------------------------------------

def finger(d, name, x, y, picture, key):
    """A finger beside its target, its tip towards it."""
    return d.obj(name, at(x, y, 110, 110), [pic(picture)], key=key, active=False)


def input_page():
    d = Doc()
    root = d.obj("FingerRoot", stretch(), [], [
        finger(d, "FingerUi_Up", 0, -120, "finger", "up"), finger(d, "FingerUi_Down", 0, 120, "finger_down", "down"),
        finger(d, "FingerUi_Left", 120, 0, "finger_left", "left"),
        finger(d, "FingerUi_Right", -120, 0, "finger_right", "right")],
        key="fingerRoot", active=False)
    halo = d.obj("FingerUi_Effect", at(0, 0, 120, 120), [img(HALO, False)], key="halo", active=False)
    outline = d.obj("FingerUiBlueOutline_Effect", at(0, 0, 1, 1), [img([0.3, 0.6, 1, 0.5], False)], key="outline",
                    active=False)
    area = d.obj("TutorialClickArea", at(0, 0, 200, 120), [
        img([1, 1, 1, 0.01]),
        {"type": "TutorialButton", "key": "area", "transition": "None", "FingerUi_Root": O("fingerRoot"),
         "FingerUi_Effect": O("halo"), "FingerUiBlueOutline_Effect": T("outline"), "FingerUi_Up": O("up"),
         "FingerUi_Down": O("down"), "FingerUi_Left": O("left"), "FingerUi_Right": O("right")}],
        [halo, outline, root], key="areaObj", active=False)
    page = {"type": "Tutorial_Input", "LayerName": "Top", "ButtonAsset": C("area"), "_buttons": [C("area")]}
    write("Tutorial_Input", guid_of("Tutorial_Input", "b1e0c7a2-5d34-4f8e-9a61-2c7d3e8f0a13"),
          page_root(d, "Tutorial_Input", page, [area]))


# --- Finger hint ----------------------------------------------------------------------------------------------

def weak_guide_page():
    d = Doc()
    bg = d.obj("BgCloseBtn", stretch(), [dict(img(CLEAR), key="bgI"), {"type": "Button", "key": "bg",
                                                                          "transition": "None", "interactable": False}])

    def layer(name, key, kids):
        return d.obj(name, stretch(), [], kids, key=key, active=False)

    # Neither button takes a tap itself: the page judges each new finger against the frame.
    frame = d.obj("CopiedBtn", at(0, 0, 200, 120), [img(CLEAR), {"type": "Button", "key": "copied",
                                                                  "transition": "None", "interactable": False}], [
        # Beside the target, its tip just inside the target's edge: the entry's label (under or on it) stays clear.
        layer("FingerLayer_1", "f1", [d.obj("Finger", {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [0, 0.5],
                                                       "anchoredPosition": [-6, 0], "sizeDelta": [100, 100]},
                                            [pic("finger_left")]),
                                      d.obj("FingerWeakGuide", stretch(), [{"type": "CanvasGroup", "key": "fcg"},
                                                                           {"type": "FingerWeakGuide",
                                                                            "_canvasGroup": C("fcg")}])]),
        layer("FingerLayer_2", "f2", [d.obj("Finger", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [1, 0.5],
                                                       "anchoredPosition": [6, 0], "sizeDelta": [100, 100]},
                                            [pic("finger_right")])]),
        layer("LightCircleLayer", "lc", [d.obj("Circle", at(0, 0, 260, 260), [img(HALO, False)])]),
        layer("OpenLayer", "open", [d.obj("Glow", stretch(), [img([1, 0.95, 0.6, 0.3], False)])])],
        key="copiedObj", active=False)
    page = {"type": "WeakGuidePage", "LayerName": "Top", "BgCloseBtn": C("bg"), "CopiedBtn": C("copied"),
            "FingerLayer_1": O("f1"), "FingerLayer_2": O("f2"), "LightCircleLayer": O("lc"), "OpenLayer": O("open")}
    write("WeakGuidePage", guid_of("WeakGuidePage", "b1e0c7a2-5d34-4f8e-9a61-2c7d3e8f0a14"),
          page_root(d, "WeakGuidePage", page, [bg, frame]))


if __name__ == "__main__":
    tutorial_clips()
    dialog_page()
    blocker_page()
    mask_page()
    input_page()
    weak_guide_page()
