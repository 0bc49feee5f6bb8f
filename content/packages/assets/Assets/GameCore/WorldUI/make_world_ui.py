#!/usr/bin/env python3
"""Writes the world-space bubble templates ("WorldUI_" + kind): a small panel with its element component and
a text. Edit here and rerun."""
import json
import uuid

KINDS = {
    # kind: (size, colour, text)
    "DevZoneUpgradeTime": ((220, 60), [0.2, 0.2, 0.2, 0.8], "00:00"),
    "DevZoneFrameCondition": ((220, 60), [0.6, 0.4, 0.1, 0.9], "Lv."),
    "DevZoneSpecialTypeBuff": ((160, 60), [0.2, 0.5, 0.2, 0.9], "x100%"),
    "DevZoneInComeFloating": ((180, 50), [0, 0, 0, 0], "+0"),
    "DevZoneApartmentStarLevelBubble": ((120, 60), [0.9, 0.8, 0.2, 0.9], "0"),
    "ActorTextBubble": ((320, 90), [1, 1, 1, 0.95], ""),
    "ToDoListHand": ((90, 90), [1, 0.85, 0.6, 1], "!"),
}


def rect(w, h):
    return {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [w, h]}


def template(kind, size, colour, label):
    w, h = size
    return {
        "format": "engine.template/1",
        "guid": str(uuid.uuid5(uuid.NAMESPACE_URL, "hearthold/worldui/" + kind)),
        "name": "WorldUI_" + kind,
        "objects": [{
            "id": 1, "name": "WorldUI_" + kind, "layer": "UI", "rect": rect(w, h),
            "components": [
                {"id": 2, "type": "CanvasGroup", "fields": {"blocksRaycasts": False}},
                {"id": 3, "type": kind},
                {"id": 4, "type": "Image", "fields": {"color": colour, "raycastTarget": False}},
            ],
            "children": [{
                "id": 5, "name": "Text", "layer": "UI", "rect": rect(w, h),
                "components": [{"id": 6, "type": "Text", "fields": {"text": label, "fontSize": 24,
                                                                   "raycastTarget": False}}],
            }],
        }],
    }


def turntable_wheel_bubble():
    """The bubble over the scene's wheel: a button that opens the turntable page, hidden while no cycle runs."""
    kind = "TurntableWheelBubble"
    return {
        "format": "engine.template/1",
        "guid": str(uuid.uuid5(uuid.NAMESPACE_URL, "hearthold/worldui/" + kind)),
        "name": "WorldUI_" + kind,
        "objects": [{
            "id": 1, "name": "WorldUI_" + kind, "layer": "UI", "rect": rect(120, 70),
            "components": [
                {"id": 2, "type": "CanvasGroup"},
                {"id": 3, "type": kind, "fields": {"_btnWheel": {"$ref": 6}}},
                # Its own canvas and raycaster: the bubble takes taps, the other world elements let them through.
                {"id": 9, "type": "Canvas"},
                {"id": 10, "type": "GraphicRaycaster"},
            ],
            "children": [{
                "id": 4, "name": "@_btnWheel", "layer": "UI", "rect": rect(120, 70),
                "components": [
                    {"id": 5, "type": "Image", "fields": {"color": [0.55, 0.3, 0.75, 0.95]}},
                    {"id": 6, "type": "Button"},
                ],
                "children": [{
                    "id": 7, "name": "Text", "layer": "UI", "rect": rect(120, 70),
                    "components": [{"id": 8, "type": "Text", "fields": {"text": "Spin!", "fontSize": 32,
                                                                       "alignment": "Center",
                                                                       "color": [1, 1, 1, 1],
                                                                       "raycastTarget": False}}],
                }],
            }],
        }],
    }


def contract_gain_progress_bubble():
    """A clerks' room's contract counter: a claim button holding the count over a progress bar, or a warning
    sign while the room makes nothing."""
    kind = "ContractGainProgressBubble"
    def text(oid, name, label, size, w, h):
        return {"id": oid, "name": name, "layer": "UI", "rect": rect(w, h),
                "components": [{"id": oid + 1, "type": "Text", "fields": {
                    "text": label, "fontSize": size, "alignment": "Center", "color": [1, 1, 1, 1],
                    "raycastTarget": False}}]}
    bar = {"id": 20, "name": "sliderContractGainProgress", "layer": "UI",
           "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, -22],
                    "sizeDelta": [130, 14]},
           "components": [{"id": 21, "type": "Image", "fields": {"color": [0.1, 0.1, 0.1, 0.8], "raycastTarget": False}},
                          {"id": 22, "type": "Slider", "fields": {"fillRect": {"$ref": 24}, "interactable": False}}],
           "children": [{"id": 23, "name": "Fill", "layer": "UI",
                         "rect": {"id": 24, "anchorMin": [0, 0], "anchorMax": [0, 1], "anchoredPosition": [0, 0],
                                  "sizeDelta": [0, 0]},
                         "components": [{"id": 25, "type": "Image", "fields": {"color": [0.35, 0.8, 0.4, 1],
                                                                               "raycastTarget": False}}]}]}
    counter = {"id": 30, "name": "contractGainProgressPanel", "layer": "UI",
               "rect": {"id": 31, "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, 8],
                        "sizeDelta": [140, 40]},
               "children": [text(32, "textContractGainProgress", "0/0", 30, 140, 40)]}
    warning = {"id": 40, "name": "warningIcon", "layer": "UI", "active": False, "rect": rect(50, 50),
               "components": [{"id": 41, "type": "Image", "fields": {"color": [0.95, 0.3, 0.2, 1], "raycastTarget": False}}],
               "children": [text(42, "Mark", "!", 40, 50, 50)]}
    return {
        "format": "engine.template/1",
        "guid": str(uuid.uuid5(uuid.NAMESPACE_URL, "hearthold/worldui/" + kind)),
        "name": "WorldUI_" + kind,
        "objects": [{
            "id": 1, "name": "WorldUI_" + kind, "layer": "UI", "rect": rect(160, 80),
            "components": [
                {"id": 2, "type": "CanvasGroup"},
                {"id": 3, "type": kind, "fields": {
                    "contractGainProgressPanel": {"$ref": 31}, "textContractGainProgress": {"$ref": 33},
                    "sliderContractGainProgress": {"$ref": 22}, "warningIcon": {"$ref": 40},
                    "btnClaim": {"$ref": 6}}},
                # Its own canvas and raycaster: the counter takes taps, the other world elements let them through.
                {"id": 9, "type": "Canvas"},
                {"id": 10, "type": "GraphicRaycaster"},
            ],
            "children": [{
                "id": 4, "name": "@btnClaim", "layer": "UI", "rect": rect(160, 80),
                "components": [
                    {"id": 5, "type": "Image", "fields": {"color": [0.2, 0.35, 0.6, 0.9]}},
                    {"id": 6, "type": "Button"},
                ],
                "children": [counter, bar, warning],
            }],
        }],
    }


def write(name, doc):
    with open("WorldUI_%s.json" % name, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=2)
        f.write("\n")


def main():
    for kind, (size, colour, label) in KINDS.items():
        write(kind, template(kind, size, colour, label))
    write("TurntableWheelBubble", turntable_wheel_bubble())
    write("ContractGainProgressBubble", contract_gain_progress_bubble())


if __name__ == "__main__":
    main()
