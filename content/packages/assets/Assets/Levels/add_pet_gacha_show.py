#!/usr/bin/env python3
"""Gives a level scene the pet pod show's stage "PetGachaCinematic": a timeline player per pod, one and ten
particle layers for the two paid pods, the pet root with its show animation, a shadow, the reveal particle and
two cameras that draw render layer 11 (the shown pet) into the result page's picture. Reruns replace it.

    add_pet_gacha_show.py SCENE.json
"""
import argparse
import json

SHOW_LAYER = 11
SHOW_CLIP = "c4a1e7d2-5b38-4f06-9e2a-71d3b8c5f044"


def tf(p=(0, 0, 0), r=(0, 0, 0, 1)):
    return {"p": list(p), "r": list(r), "s": [1, 1, 1]}


class Ids:
    def __init__(self, start):
        self.n = start

    def __call__(self):
        self.n += 1
        return self.n


def max_id(objects):
    best = 0
    for o in objects:
        best = max(best, o["id"], *[c["id"] for c in o.get("components", [])] or [0])
        best = max(best, max_id(o.get("children", [])))
    return best


def obj(ids, name, comps=(), children=(), p=(0, 0, 0), r=(0, 0, 0, 1), active=True, layer=None):
    o = {"id": ids(), "name": name}
    if not active:
        o["active"] = False
    if layer is not None:
        o["layer"] = layer
    o["transform"] = tf(p, r)
    cs = []
    for c in comps:
        c = dict(c)
        cc = {"id": ids(), "type": c.pop("type")}
        if c:
            cc["fields"] = c
        cs.append(cc)
    if cs:
        o["components"] = cs
    if children:
        o["children"] = list(children)
    return o


def comp_id(o, i=0):
    return {"$ref": o["components"][i]["id"]}


def build(ids):
    directors = {k: obj(ids, "Timeline_" + k, [{"type": "PlayableDirector", "playOnAwake": False, "timeMode": "Unscaled"}],
                        active=False) for k in ("Ad", "Normal", "Advance")}
    layers = {k: obj(ids, k, [{"type": "ParticleSystem"}], active=False)
              for k in ("NormalOne", "NormalTen", "AdvanceOne", "AdvanceTen")}
    root = obj(ids, "_petRoot", [{"type": "SimpleAnimation", "Clips": [
        {"PlayName": "Pet3DGachaShow", "Clip": {"$asset": {"guid": SHOW_CLIP, "local": 0}}}]}],
               r=(0, 0.9239, 0, 0.3827))
    root["transform"]["id"] = ids()
    shadow = obj(ids, "_petShadow", active=False, layer=SHOW_LAYER)
    particle = obj(ids, "_petShowParticle", [{"type": "ParticleSystem"}], p=(0, 0.5, 0))
    cam1 = obj(ids, "_camera1", [{"type": "Camera", "orthographic": False, "fieldOfView": 30, "depth": -12,
                                  "cullingMask": 1 << SHOW_LAYER, "clearFlags": "SolidColor",
                                  "backgroundColor": [0, 0, 0, 0]}], p=(0, 0.45, -4), active=False)
    cam2 = obj(ids, "_camera2", [{"type": "Camera", "orthographic": False, "fieldOfView": 30, "depth": -11,
                                  "cullingMask": 1 << SHOW_LAYER, "clearFlags": "Depth"}], p=(0, 0.45, -4),
               active=False)
    kids = list(directors.values()) + list(layers.values()) + [root, shadow, particle, cam1, cam2]
    show = obj(ids, "PetGachaCinematic", [], kids, p=(0, -1000, 0))
    show["components"] = [{"id": ids(), "type": "PetGachaCinematic", "fields": {
        "_adPlayableDirector": comp_id(directors["Ad"]), "_normalPlayableDirector": comp_id(directors["Normal"]),
        "_advancePlayableDirector": comp_id(directors["Advance"]),
        "_normalOneLayer": comp_id(layers["NormalOne"]), "_normalTenLayer": comp_id(layers["NormalTen"]),
        "_advanceOneLayer": comp_id(layers["AdvanceOne"]), "_advanceTenLayer": comp_id(layers["AdvanceTen"]),
        "_petRoot": {"$ref": root["transform"]["id"]}, "_petAnimation": comp_id(root),
        "_petShadow": {"$ref": shadow["id"]}, "_petShowParticle": comp_id(particle),
        "_camera1": comp_id(cam1), "_camera2": comp_id(cam2)}}]
    return show


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("scene")
    a = ap.parse_args()
    with open(a.scene, encoding="utf-8") as f:
        scene = json.load(f)
    scene["objects"] = [o for o in scene["objects"] if o.get("name") != "PetGachaCinematic"]
    scene["objects"].append(build(Ids(max_id(scene["objects"]))))
    with open(a.scene, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
