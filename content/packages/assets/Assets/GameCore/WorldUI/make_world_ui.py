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


def write(name, doc):
    with open("WorldUI_%s.json" % name, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=2)
        f.write("\n")


def main():
    for kind, (size, colour, label) in KINDS.items():
        write(kind, template(kind, size, colour, label))
    write("TurntableWheelBubble", turntable_wheel_bubble())


if __name__ == "__main__":
    main()
