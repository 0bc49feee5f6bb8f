#!/usr/bin/env python3
"""Gives a level scene the pet pod show's stage "PetGachaCinematic": a timeline player per pod, one and ten
particle layers for the two paid pods, the pet root with its show animation, a shadow, the reveal particle and
two cameras that draw render layer 11 (the shown pet) into the result page's picture. Reruns replace it.
Each pod's timeline (PetShow/Timelines, 1.7 s) shows that pod on the stage and plays its opening (PetShowPodOpen:
drop, shake, the lid swinging open); the particle layers and the reveal carry their looks; the shadow is a soft disc
under the pet. The meshes and timelines are written under PetShow/ and listed in level 101's bundle.

    add_pet_gacha_show.py SCENE.json
"""
import argparse
import json
import os
import struct
import uuid

SHOW_LAYER = 11
SHOW_CLIP = "c4a1e7d2-5b38-4f06-9e2a-71d3b8c5f044"
HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGES = os.path.normpath(os.path.join(HERE, "../../../packages.json"))
SHOW_DIR = "Assets/Levels/PetShow"
STATIC_MATERIAL = str(uuid.uuid5(uuid.NAMESPACE_URL, "hearthold-levelart:Assets/GameCore/Materials/Static.json"))
SHADOW_MATERIAL = "7aeb092d-6597-50fb-9c64-9b15beb72091"
OPEN_SECONDS = 1.7
POD_SECONDS = OPEN_SECONDS - 0.2
# The pod drops in spinning, lands with a squash, shakes, squats and pops its lid, then shrinks away
# before the pet steps out. Keys [t, value]; the lid turns on its hinge.
POD_OPEN_CURVES = [
    ("", "localPosition.y", [[0, 0.9], [0.3, 0], [0.38, 0.06], [0.46, 0]]),
    ("", "localEulerAngles.y", [[0, -120], [0.46, 0]]),
    ("", "localEulerAngles.z", [[0.55, 0], [0.62, 7], [0.69, -7], [0.76, 6], [0.83, -5], [0.9, 0]]),
    ("", "localScale.x", [[0, 0.6], [0.3, 1.15], [0.46, 0.95], [0.55, 1], [0.9, 1.12], [1.0, 0.96],
                          [1.1, 1], [1.3, 1.05], [POD_SECONDS, 0]]),
    ("", "localScale.y", [[0, 0.6], [0.3, 0.82], [0.46, 1.08], [0.55, 1], [0.9, 0.84], [1.0, 1.1],
                          [1.1, 1], [1.3, 1.05], [POD_SECONDS, 0]]),
    ("", "localScale.z", [[0, 0.6], [0.3, 1.15], [0.46, 0.95], [0.55, 1], [0.9, 1.12], [1.0, 0.96],
                          [1.1, 1], [1.3, 1.05], [POD_SECONDS, 0]]),
    ("Lid", "localEulerAngles.x", [[0, 0], [1.0, 0], [1.2, 118], [1.35, 100], [POD_SECONDS, 106]]),
    ("Lid", "localPosition.y", [[0, 0.5], [1.0, 0.5], [1.1, 0.6], [1.3, 0.5]]),
]
# Each pod layer's look: the basic pod's green sparks, the deluxe pod's gold ones; a ten-opening throws more,
# wider. All on real time, as the show is.
LAYER_LOOKS = {
    "NormalOne": dict(burst=16, rateOverTime=30, lifetime=0.8, startSpeed=1.5, gravity=1.2, startSize=0.08,
                      endSize=0.02, startColor=[0.6, 1, 0.65, 1], endColor=[0.25, 0.85, 0.35, 0],
                      shape="Cone", shapeRadius=0.25, shapeAngle=28, maxParticles=80),
    "NormalTen": dict(burst=40, rateOverTime=70, lifetime=0.9, startSpeed=1.8, gravity=1.2, startSize=0.1,
                      endSize=0.02, startColor=[0.85, 1, 0.7, 1], endColor=[0.25, 0.85, 0.35, 0],
                      shape="Cone", shapeRadius=0.35, shapeAngle=40, maxParticles=200),
    "AdvanceOne": dict(burst=20, rateOverTime=36, lifetime=0.9, startSpeed=1.7, gravity=1.0, startSize=0.09,
                       endSize=0.02, startColor=[1, 0.92, 0.5, 1], endColor=[1, 0.55, 0.1, 0],
                       shape="Cone", shapeRadius=0.25, shapeAngle=30, maxParticles=100),
    "AdvanceTen": dict(burst=56, rateOverTime=90, lifetime=1.0, startSpeed=2.1, gravity=0.9, startSize=0.11,
                       endSize=0.03, startColor=[1, 1, 0.75, 1], endColor=[1, 0.5, 0.1, 0],
                       shape="Hemisphere", shapeRadius=0.3, maxParticles=260),
}
# The reveal: one ring of pale gold sparks thrown out around the pet.
REVEAL_LOOK = dict(duration=0.2, burst=36, rateOverTime=0, lifetime=0.6, startSpeed=1.4, gravity=0, startSize=0.1,
                   endSize=0.03, startColor=[1, 1, 0.85, 1], endColor=[1, 0.8, 0.35, 0], shape="Circle",
                   shapeRadius=0.2, maxParticles=60)
POD_COLOURS = {"Ad": (0.35, 0.6, 0.95), "Normal": (0.4, 0.8, 0.45), "Advance": (0.95, 0.75, 0.3)}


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


def show_guid(path):
    return str(uuid.uuid5(uuid.NAMESPACE_URL, "hearthold/petshow/" + path))


def mesh_bin(verts, idx, uv=None):
    """A ".mesh.bin": positions, normals, colours and, when given, uv 0."""
    bits = 1 | 2 | (4 if uv else 0)
    out = struct.pack("<4sIIII", b"HMSH", 1, len(verts), bits, 1)
    out += b"".join(struct.pack("<3f", *v[0]) for v in verts)
    out += b"".join(struct.pack("<3f", *v[1]) for v in verts)
    out += b"".join(struct.pack("<4f", *v[2], 1.0) for v in verts)
    if uv:
        out += b"".join(struct.pack("<2f", *t) for t in uv)
    return out + struct.pack("<I", len(idx)) + struct.pack(f"<{len(idx)}I", *idx)


def box_geometry(lo, hi, c, verts=None, idx=None):
    """A box's faces wound clockwise seen from outside, added to verts and idx."""
    verts = [] if verts is None else verts
    idx = [] if idx is None else idx
    (x0, y0, z0), (x1, y1, z1) = lo, hi
    faces = [((0, 0, -1), [(x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0)]),
             ((0, 0, 1), [(x1, y0, z1), (x1, y1, z1), (x0, y1, z1), (x0, y0, z1)]),
             ((-1, 0, 0), [(x0, y0, z1), (x0, y1, z1), (x0, y1, z0), (x0, y0, z0)]),
             ((1, 0, 0), [(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)]),
             ((0, 1, 0), [(x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0)]),
             ((0, -1, 0), [(x0, y0, z1), (x0, y0, z0), (x1, y0, z0), (x1, y0, z1)])]
    for n, corners in faces:
        base = len(verts)
        verts.extend((p, n, c) for p in corners)
        idx.extend([base, base + 1, base + 2, base, base + 2, base + 3])
    return verts, idx


LID_HINGE = (0, 0.5, 0.34)


def pod_geometry(colour):
    """The pod's body: a box standing on its base."""
    return box_geometry((-0.3, 0, -0.3), (0.3, 0.5, 0.3), colour)


def lid_geometry(colour):
    """The lid, lighter, around its hinge on the body's back top edge, so turning it on x swings it open."""
    return box_geometry((-0.34, 0, -0.68), (0.34, 0.12, 0), tuple(min(1.0, c + 0.2) for c in colour))


def shadow_geometry():
    """A flat quad on the ground under the pet, uv 0 to 1 across it, seen from above."""
    r = 0.45
    verts = [((-r, 0.01, -r), (0, 1, 0), (1, 1, 1)), ((-r, 0.01, r), (0, 1, 0), (1, 1, 1)),
             ((r, 0.01, r), (0, 1, 0), (1, 1, 1)), ((r, 0.01, -r), (0, 1, 0), (1, 1, 1))]
    return verts, [0, 1, 2, 0, 2, 3], [(0, 0), (0, 1), (1, 1), (1, 0)]


def write_show_assets():
    """The pods' and the shadow's meshes and each pod's timeline; returns their asset references."""
    folder = os.path.join(HERE, "PetShow")
    os.makedirs(os.path.join(folder, "Timelines"), exist_ok=True)
    assets, refs = [], {}

    def mesh(name, verts, idx, uv=None):
        with open(os.path.join(folder, name + ".mesh.bin"), "wb") as f:
            f.write(mesh_bin(verts, idx, uv))
        path = f"{SHOW_DIR}/{name}.json"
        with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as f:
            json.dump({"format": "engine.object/1", "guid": show_guid(path), "type": "Mesh", "name": name,
                       "fields": {"data": {"$file": name + ".mesh.bin"}}}, f, indent=1)
            f.write("\n")
        assets.append({"path": path})
        return {"$asset": {"guid": show_guid(path)}}

    clip_path = f"{SHOW_DIR}/PetShowPodOpen.json"
    with open(os.path.join(folder, "PetShowPodOpen.json"), "w", encoding="utf-8") as f:
        json.dump({"format": "engine.clip/1", "guid": show_guid(clip_path), "name": "PetShowPodOpen",
                   "length": POD_SECONDS, "frameRate": 60, "wrap": "Once",
                   "curves": [{"path": path, "component": "Transform", "property": prop, "keys": keys}
                              for path, prop, keys in POD_OPEN_CURVES]}, f, indent=1)
        f.write("\n")
    assets.append({"path": clip_path})
    refs["open"] = {"$asset": {"guid": show_guid(clip_path)}}
    for kind, colour in POD_COLOURS.items():
        refs["pod" + kind] = mesh("PetShowPod_" + kind, *pod_geometry(colour))
        refs["lid" + kind] = mesh("PetShowLid_" + kind, *lid_geometry(colour))
        path = f"{SHOW_DIR}/Timelines/PetGacha_{kind}.json"
        timeline = {"format": "engine.timeline/1", "guid": show_guid(path), "name": "PetGacha_" + kind,
                    "duration": OPEN_SECONDS,
                    "tracks": [{"kind": "activation", "binding": "pod",
                                "clips": [{"start": 0, "duration": POD_SECONDS}]},
                               {"kind": "animation", "binding": "pod",
                                "clips": [{"start": 0, "duration": POD_SECONDS, "asset": "open"}]}]}
        with open(os.path.join(folder, "Timelines", f"PetGacha_{kind}.json"), "w", encoding="utf-8") as f:
            json.dump(timeline, f, indent=1)
            f.write("\n")
        assets.append({"path": path})
        refs["timeline" + kind] = {"$asset": {"guid": show_guid(path)}}
    material_path = f"{SHOW_DIR}/PetShowParticle.json"
    with open(os.path.join(folder, "PetShowParticle.json"), "w", encoding="utf-8") as f:
        json.dump({"format": "engine.object/1", "guid": show_guid(material_path), "type": "Material",
                   "name": "PetShowParticle", "fields": {"shader": "Hearthold/Particle", "renderQueue": 3100}},
                  f, indent=1)
        f.write("\n")
    assets.append({"path": material_path})
    refs["particle"] = {"$asset": {"guid": show_guid(material_path)}}
    refs["shadow"] = mesh("PetShowShadow", *shadow_geometry())

    with open(PACKAGES, encoding="utf-8") as f:
        packages = json.load(f)
    for bundle in packages["bundles"]:
        bundle["assets"] = [a for a in bundle["assets"] if not a["path"].startswith(SHOW_DIR + "/")]
    level = next(b for b in packages["bundles"] if b["name"] == "level_101")
    level["assets"] += assets
    with open(PACKAGES, "w", encoding="utf-8") as f:
        json.dump(packages, f, ensure_ascii=False, indent=2)
        f.write("\n")
    return refs


def drawn(mesh_ref, material):
    return [{"type": "MeshFilter", "mesh": mesh_ref},
            {"type": "MeshRenderer", "sharedMaterials": [{"$asset": {"guid": material}}]}]


def particles(ids, refs, name, look, **where):
    """A particle layer drawn as quads with the particle material on the show's layer."""
    system = {"type": "ParticleSystem", "playOnAwake": False, "unscaled": True, "duration": OPEN_SECONDS}
    system.update(look)
    return obj(ids, name, [system, {"type": "MeshFilter"},
                           {"type": "MeshRenderer", "sharedMaterials": [refs["particle"]]}],
               layer=SHOW_LAYER, **where)


def build(ids, refs):
    directors = {}
    for k in ("Ad", "Normal", "Advance"):
        lid = obj(ids, "Lid", drawn(refs["lid" + k], STATIC_MATERIAL), p=LID_HINGE, layer=SHOW_LAYER)
        pod = obj(ids, "Pod", drawn(refs["pod" + k], STATIC_MATERIAL), [lid], active=False, layer=SHOW_LAYER)
        directors[k] = obj(ids, "Timeline_" + k, [{"type": "PlayableDirector", "playOnAwake": False,
                                                   "timeMode": "Unscaled", "asset": refs["timeline" + k],
                                                   "bindings": {"pod": {"$ref": pod["id"]}},
                                                   "clips": {"open": refs["open"]}}],
                           [pod], active=False)
    layers = {k: particles(ids, refs, k, LAYER_LOOKS[k], p=(0, 0.55, 0), active=False) for k in LAYER_LOOKS}
    root = obj(ids, "_petRoot", [{"type": "SimpleAnimation", "Clips": [
        {"PlayName": "Pet3DGachaShow", "Clip": {"$asset": {"guid": SHOW_CLIP, "local": 0}}}]}],
               r=(0, 0.9239, 0, 0.3827))
    root["transform"]["id"] = ids()
    shadow = obj(ids, "_petShadow", drawn(refs["shadow"], SHADOW_MATERIAL), active=False, layer=SHOW_LAYER)
    particle = particles(ids, refs, "_petShowParticle", REVEAL_LOOK, p=(0, 0.5, 0))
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
    scene["objects"].append(build(Ids(max_id(scene["objects"])), write_show_assets()))
    with open(a.scene, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
