#!/usr/bin/env python3
"""Writes the world-space bubble templates ("WorldUI_" + kind): a small panel with its element component and
a text, and the to-do list's pointing hand. Edit here and rerun."""
import json
import os
import uuid

# The to-do list's pointer: a hand pointing at the entry, drawn by make_icons.py's PictureIcons sheet.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "UI", "PictureIcons.json"), encoding="utf-8") as f:
    _pictures = json.load(f)
HAND = {"$asset": {"guid": _pictures["guid"],
                   "local": next(s["local"] for s in _pictures["sprites"] if s["name"] == "pic_hand")}}


def rect(w, h):
    return {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [w, h]}


def to_do_list_hand():
    kind = "ToDoListHand"
    return {
        "format": "engine.template/1",
        "guid": str(uuid.uuid5(uuid.NAMESPACE_URL, "hearthold/worldui/" + kind)),
        "name": "WorldUI_" + kind,
        "objects": [{
            "id": 1, "name": "WorldUI_" + kind, "layer": "UI", "rect": rect(90, 90),
            "components": [
                {"id": 2, "type": "CanvasGroup", "fields": {"blocksRaycasts": False}},
                {"id": 3, "type": kind},
                {"id": 4, "type": "Image", "fields": {"sprite": HAND, "color": [1, 1, 1, 1], "raycastTarget": False,
                                                      "preserveAspect": True}},
            ],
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


class Ids:
    """Object, component and rect ids of one template, handed out in order."""
    def __init__(self):
        self.n = 0

    def __call__(self):
        self.n += 1
        return self.n


def box(w, h, x=0, y=0):
    return {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def obj(ids, name, r, components=(), children=(), active=True, rect_id=None):
    o = {"id": ids(), "name": name, "layer": "UI", "rect": dict(r)}
    if rect_id is not None:
        o["rect"]["id"] = rect_id
    if not active:
        o["active"] = False
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(ids, kind, **fields):
    c = {"id": ids(), "type": kind}
    if fields:
        c["fields"] = fields
    return c


def ref(i):
    return {"$ref": i}


def image(ids, colour, **more):
    return comp(ids, "Image", color=colour, raycastTarget=False, **more)


# Glyphs over the light mark colours, and the plate under texts that float over the scene: both keep the
# text at 3:1 or better whatever floor or street is under it.
INK = (0.1, 0.1, 0.12, 1)
PLATE = [0.1, 0.1, 0.12, 0.85]


def label(ids, text, size, colour=(1, 1, 1, 1)):
    return comp(ids, "Text", text=text, fontSize=size, alignment="Center", color=list(colour), raycastTarget=False)


def doc(kind, root):
    return {"format": "engine.template/1",
            "guid": str(uuid.uuid5(uuid.NAMESPACE_URL, "hearthold/worldui/" + kind)),
            "name": "WorldUI_" + kind, "objects": [root]}


def taking_taps(ids):
    # Its own canvas and raycaster: this element takes taps, the other world elements let them through.
    return [comp(ids, "Canvas"), comp(ids, "GraphicRaycaster")]


def actor_emoji():
    """The emoji over an actor: the bubble graphics on a child that pops, rocks and fades."""
    i = Ids()
    root_group = comp(i, "CanvasGroup", blocksRaycasts=False)
    element = comp(i, "ActorEmoji")
    child_rect = 900
    emoji = image(i, [1, 1, 1, 1])
    child = obj(i, "Child", box(80, 80), [comp(i, "CanvasGroup", blocksRaycasts=False), image(i, [1, 1, 1, 0.95])],
                [obj(i, "Emoji", box(56, 56), [emoji])], rect_id=child_rect)
    element["fields"] = {"RootCanvasGroup": ref(root_group["id"]), "EmojiImage": ref(emoji["id"]),
                         "Offset": [0, 2.2, 0], "child": ref(child_rect)}
    return doc("ActorEmoji", obj(i, "WorldUI_ActorEmoji", box(80, 80), [root_group, element], [child]))


def speech_bubble(kind, size, offset):
    """A speech bubble: icon and text on an inner rect that bounces open and fades out."""
    i = Ids()
    root_group = comp(i, "CanvasGroup", blocksRaycasts=False)
    element = comp(i, kind)
    icon = image(i, [1, 0.8, 0.3, 1])
    text = label(i, "", 26, (0.15, 0.15, 0.15, 1))
    w, h = size
    inner_rect = 900
    inner = obj(i, "Offset", box(w, h), [comp(i, "CanvasGroup", blocksRaycasts=False), image(i, [1, 1, 1, 0.95])],
                [obj(i, "Icon", box(48, 48, -w / 2 + 34, 0), [icon]),
                 obj(i, "Text", box(w - 80, h, 30, 0), [text])], rect_id=inner_rect)
    fields = {"RootCanvasGroup": ref(root_group["id"]), "EmojiImage": ref(icon["id"]), "Text": ref(text["id"]),
              "Offset": offset}
    if kind == "ActorTextBubble":
        fields["OffsetRect"] = ref(inner_rect)
    element["fields"] = fields
    return doc(kind, obj(i, "WorldUI_" + kind, box(w, h), [root_group, element], [inner]))


def bar(i, colour, w, h, y):
    fill = image(i, colour, type="Filled", fillMethod="Horizontal", fillAmount=0)
    back = obj(i, "Bar", box(w, h, 0, y), [image(i, [0.1, 0.1, 0.1, 0.8])], [obj(i, "Fill", box(w - 4, h - 4), [fill])])
    return back, fill


def dev_zone_upgrade_time():
    """The countdown over a zone being built or upgraded: a bar and the time left."""
    i = Ids()
    group = comp(i, "CanvasGroup", blocksRaycasts=False)
    element = comp(i, "DevZoneUpgradeTime")
    back, fill = bar(i, [0.35, 0.75, 1, 1], 200, 22, -14)
    text = label(i, "00:00", 24)
    element["fields"] = {"canvasGroup": ref(group["id"]), "imgUpgradeProgress": ref(fill["id"]),
                         "UpgradeTimeText": ref(text["id"])}
    return doc("DevZoneUpgradeTime", obj(i, "WorldUI_DevZoneUpgradeTime", box(220, 64),
                                         [group, element, image(i, [0.15, 0.15, 0.2, 0.85])],
                                         [obj(i, "Time", box(220, 30, 0, 14), [text]), back]))


def dev_zone_frame_condition():
    """A locked zone's player-level condition: the level needed and the player's way to it."""
    i = Ids()
    group = comp(i, "CanvasGroup", blocksRaycasts=False)
    element = comp(i, "DevZoneFrameCondition")
    back, fill = bar(i, [1, 0.75, 0.2, 1], 160, 18, -18)
    text = label(i, "0/0", 22)
    frame = label(i, "0", 30, (1, 0.9, 0.4, 1))
    element["fields"] = {"canvasGroup": ref(group["id"]), "imgUpgradeProgress": ref(fill["id"]),
                         "UpgradeTimeText": ref(text["id"]), "frame": ref(frame["id"])}
    return doc("DevZoneFrameCondition", obj(i, "WorldUI_DevZoneFrameCondition", box(220, 70),
                                            [group, element, image(i, [0.4, 0.25, 0.05, 0.9])],
                                            [obj(i, "Frame", box(50, 40, -80, 12), [frame]),
                                             obj(i, "Level", box(140, 30, 20, 12), [text]), back]))


def dev_zone_special_type_buff():
    """A special shop's badge: cash or tenant-experience icon, the buff value and the level-up mark, found
    by their paths."""
    i = Ids()
    group = comp(i, "CanvasGroup", blocksRaycasts=False)
    element = comp(i, "DevZoneSpecialTypeBuff")
    bg = obj(i, "bg", box(160, 60), [image(i, [0.2, 0.45, 0.2, 0.9])], [
        obj(i, "@_imgTenantExp", box(40, 40, -55, 0), [image(i, [0.5, 0.7, 1, 1])], active=False),
        obj(i, "@_imgCash", box(40, 40, -55, 0), [image(i, [1, 0.85, 0.2, 1])], active=False),
        obj(i, "@_txtBuffValue", box(100, 40, 15, 0), [label(i, "x100%", 24)]),
        obj(i, "@_rectCanLevelUp", box(26, 26, 70, 24), [image(i, [0.3, 1, 0.3, 1])], active=False),
    ])
    element["fields"] = {"canvasGroup": ref(group["id"])}
    tree = obj(i, "偏移和大小", box(160, 60), [], [obj(i, "Root", box(160, 60), [], [bg])])
    return doc("DevZoneSpecialTypeBuff", obj(i, "WorldUI_DevZoneSpecialTypeBuff", box(160, 60), [group, element],
                                             [tree]))


def dev_zone_income_floating():
    """A zone's income: the number rises and fades on a child with its own canvas group, over a particle."""
    i = Ids()
    group = comp(i, "CanvasGroup", blocksRaycasts=False)
    element = comp(i, "DevZoneInComeFloating")
    text = label(i, "+0", 30, (1, 0.9, 0.3, 1))
    root_rect = 900
    anim = obj(i, "AnimationRoot", box(180, 50), [comp(i, "CanvasGroup", alpha=0, blocksRaycasts=False)],
               [obj(i, "Plate", box(120, 44), [image(i, PLATE)]), obj(i, "Text", box(180, 50), [text])],
               rect_id=root_rect, active=False)
    element["fields"] = {"canvasGroup": ref(group["id"]), "InComeText": ref(text["id"]),
                         "animationRoot": ref(root_rect),
                         "Particles": {"$asset": {"guid": income_particle()["guid"]}}}
    return doc("DevZoneInComeFloating", obj(i, "WorldUI_DevZoneInComeFloating", box(180, 50), [group, element],
                                            [anim]))


def income_particle():
    """The cash sparkle under a floating income."""
    return {"format": "engine.template/1",
            "guid": str(uuid.uuid5(uuid.NAMESPACE_URL, "hearthold/worldui/FX_IncomeCash")),
            "name": "FX_IncomeCash",
            "objects": [{"id": 1, "name": "FX_IncomeCash", "components": [
                {"id": 2, "type": "ParticleSystem", "fields": {"duration": 1.0, "lifetime": 0.8,
                                                              "playOnAwake": False}}]}]}


def dev_zone_star_level_bubble():
    """The manager office's star bubble: a button shown once the apartment star level unlocks."""
    i = Ids()
    group = comp(i, "CanvasGroup")
    element = comp(i, "DevZoneApartmentStarLevelBubble")
    button = comp(i, "Button")
    rect_id = 900
    # The button's own image takes the tap; without it the tap falls through to the room under it.
    btn = obj(i, "@_btnBubble", box(110, 60), [comp(i, "Image", color=[0.95, 0.8, 0.2, 0.95]), button],
              [obj(i, "Star", box(110, 60), [label(i, "★", 36, INK)])], rect_id=rect_id, active=False)
    element["fields"] = {"canvasGroup": ref(group["id"]), "_rectBubble": ref(rect_id), "_btnBubble": ref(button["id"])}
    return doc("DevZoneApartmentStarLevelBubble", obj(i, "WorldUI_DevZoneApartmentStarLevelBubble", box(110, 60),
                                                      [group, element] + taking_taps(i), [btn]))


def dev_zone_state_mark(kind, colour, text, button=None):
    """A state mark over a room; the two with a button take taps."""
    i = Ids()
    group = comp(i, "CanvasGroup", blocksRaycasts=button is not None)
    element = comp(i, kind)
    element["fields"] = {"canvasGroup": ref(group["id"])}
    comps = [group, element]
    children = []
    if button:
        btn = comp(i, "Button")
        element["fields"][button] = ref(btn["id"])
        comps += taking_taps(i)
        children.append(obj(i, "@" + button, box(90, 90), [comp(i, "Image", color=colour), btn],
                            [obj(i, "Text", box(90, 90), [label(i, text, 40, INK)])]))
    else:
        comps.append(image(i, colour))
        children.append(obj(i, "Text", box(90, 90), [label(i, text, 40, INK)]))
    return doc(kind, obj(i, "WorldUI_" + kind, box(90, 90), comps, children))


def to_do_list_entry():
    """The to-do list's entry: a button on a layer shown while the list has something to do."""
    i = Ids()
    element = comp(i, "ToDoListEntry")
    btn = comp(i, "Button")
    layer = obj(i, "_mainLayer", box(100, 100), [comp(i, "Image", color=[0.95, 0.95, 0.85, 0.95]), btn],
                [obj(i, "Text", box(100, 100), [label(i, "✓", 44, (0.2, 0.5, 0.2, 1))])], active=False)
    element["fields"] = {"_btnMain": ref(btn["id"]), "_mainLayer": ref(layer["id"])}
    return doc("ToDoListEntry", obj(i, "WorldUI_ToDoListEntry", box(100, 100),
                                    [comp(i, "CanvasGroup"), element] + taking_taps(i), [layer]))


def dev_zone_garbage_process_bubble():
    """A room's garbage bar: a brown fill counting towards stinking garbage."""
    i = Ids()
    element = comp(i, "DevZoneGarbageProcessBubble")
    back, fill = bar(i, [0.6, 0.45, 0.2, 1], 120, 18, 0)
    element["fields"] = {"fill": ref(fill["id"])}
    return doc("DevZoneGarbageProcessBubble", obj(i, "WorldUI_DevZoneGarbageProcessBubble", box(120, 18),
                                                  [comp(i, "CanvasGroup", blocksRaycasts=False), element], [back]))


def zone_and_actor_elements():
    write("ActorEmoji", actor_emoji())
    write("ActorTextBubble", speech_bubble("ActorTextBubble", (320, 90), [0, 2.6, 0]))
    write("TextBubble", speech_bubble("TextBubble", (320, 90), [0, 2.0, 0]))
    write("DevZoneUpgradeTime", dev_zone_upgrade_time())
    write("DevZoneFrameCondition", dev_zone_frame_condition())
    write("DevZoneSpecialTypeBuff", dev_zone_special_type_buff())
    write("DevZoneInComeFloating", dev_zone_income_floating())
    with open("FX_IncomeCash.json", "w", encoding="utf-8") as f:
        json.dump(income_particle(), f, ensure_ascii=False, indent=2)
        f.write("\n")
    write("DevZoneApartmentStarLevelBubble", dev_zone_star_level_bubble())
    write("DevZoneNoTenant", dev_zone_state_mark("DevZoneNoTenant", [0.6, 0.6, 0.6, 0.95], "?"))
    write("DevZoneLeaseExpired", dev_zone_state_mark("DevZoneLeaseExpired", [0.9, 0.4, 0.3, 0.95], "!"))
    write("DevZoneTenantCanUpgrade", dev_zone_state_mark("DevZoneTenantCanUpgrade", [0.3, 0.8, 0.3, 0.95], "↑",
                                                         "BtnLevelUp"))
    write("DevZoneNewStory", dev_zone_state_mark("DevZoneNewStory", [0.4, 0.5, 0.95, 0.95], "✎", "BtnStory"))
    write("ToDoListEntry", to_do_list_entry())
    write("DevZoneGarbageProcessBubble", dev_zone_garbage_process_bubble())


def write(name, doc):
    with open("WorldUI_%s.json" % name, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=2)
        f.write("\n")


def main():
    write("ToDoListHand", to_do_list_hand())
    write("TurntableWheelBubble", turntable_wheel_bubble())
    write("ContractGainProgressBubble", contract_gain_progress_bubble())
    zone_and_actor_elements()


if __name__ == "__main__":
    main()
