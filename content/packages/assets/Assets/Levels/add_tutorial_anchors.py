#!/usr/bin/env python3
"""Gives a level scene the anchors its guides point at: a "DevZoneBounds" box named with the zone id on every
zone (the zone's extent, as its tap collider has it), and the root "新手引导" with the exclamation mark's place
"感叹号位置" and its one mark, hidden until a guide lights it. Reruns leave what is there alone.

    add_tutorial_anchors.py SCENE.json [--mark X Y Z]

Level 101: --mark 2.5 6.5 16.75
"""
import argparse
import json

ZONE_SIZE = [5, 3, 4]
ZONE_CENTER = [1.5, 1.5, 0]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("scene")
    ap.add_argument("--mark", type=float, nargs=3, default=None)
    a = ap.parse_args()
    doc = json.load(open(a.scene, encoding="utf-8"))
    ids = []

    def collect(o):
        ids.append(o["id"])
        for c in o.get("components", []):
            ids.append(c["id"])
        for ch in o.get("children", []):
            collect(ch)

    for o in doc["objects"]:
        collect(o)
    next_id = [max(ids) + 1]

    def nid():
        next_id[0] += 1
        return next_id[0] - 1

    def obj(name, p, s=(1, 1, 1), components=(), children=(), active=True, layer="Sim"):
        o = {"id": nid(), "name": name, "layer": layer, "transform": {"p": list(p), "r": [0, 0, 0, 1], "s": list(s)},
             "components": list(components), "children": list(children)}
        if not active:
            o["active"] = False
        return o

    for zone in doc["objects"]:
        devzone = next((c for c in zone.get("components", []) if c["type"] == "DevZone"), None)
        if not devzone:
            continue
        children = zone.setdefault("children", [])
        if any(ch["name"] == "DevZoneBounds" for ch in children):
            continue
        zone_id = devzone["fields"]["DevZoneId"]
        bounds = obj("DevZoneBounds", ZONE_CENTER, ZONE_SIZE,
                     [{"id": nid(), "type": "TutorialBounds", "fields": {"Id": "DevZoneBounds%d" % zone_id}}])
        children.append(bounds)

    if a.mark and not any(o["name"] == "新手引导" for o in doc["objects"]):
        mark = obj("感叹号", (0, 0, 0), active=False)
        place = obj("感叹号位置", a.mark, children=[mark])
        doc["objects"].append(obj("新手引导", (0, 0, 0), children=[place]))

    with open(a.scene, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
