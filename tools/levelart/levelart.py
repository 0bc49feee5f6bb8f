#!/usr/bin/env python3
"""Writes level 101's placeholder art: shaded boxes the batch renderer draws.

Per zone: a grey plinth, and one look per zone level (a floor and three walls over the zone's focus box, taller
each level, coloured by the zone's Type) as StaticMeshGroup objects the zone's ArtControlUpgradable switches.
Per facility: a box per level, coloured by its Type, under an "Art" child with its own ArtControlUpgradable.
A ground plane and a street go into the art scene. Meshes are .mesh.bin files with "engine.object/1" Mesh
assets beside them, drawn with the material "Materials/Static".

The building's star art goes below the art scene's ApartmentArtControl: per part (two wings, the entrance
last) a look per star level 0, 1 and 3 and a focus box, and a focus box around the whole building.

Everything it writes is named "LevelArt*" (objects), lives under Assets/Levels/101/Art (files), or is the
LevelArts list or the ApartmentArtControl fields it fills: a rerun replaces exactly that. Only the Python standard library is used.
"""
import json
import os
import struct
import sys
import uuid

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "content", "packages", "assets")
LEVEL = "Assets/Levels/101"
ART = LEVEL + "/Art"
SIM_SCENE = os.path.join(ASSETS, LEVEL, "SimScene_Level_101_SimLevel_101.json")
ART_SCENE = os.path.join(ASSETS, LEVEL, "SimScene_Level_101_SimArtLevel_101.json")
PACKAGES = os.path.join(ROOT, "content", "packages", "packages.json")
MATERIAL_PATH = "Assets/GameCore/Materials/Static.json"
PREFIX = "LevelArt"

ZONE_COLOURS = [(0.93, 0.78, 0.55), (0.55, 0.75, 0.92), (0.70, 0.62, 0.85), (0.62, 0.85, 0.62),
                (0.92, 0.60, 0.60), (0.85, 0.85, 0.55), (0.60, 0.85, 0.85)]
FACILITY_COLOURS = [(0.85, 0.35, 0.30), (0.30, 0.55, 0.85), (0.95, 0.70, 0.20), (0.40, 0.70, 0.40),
                    (0.65, 0.40, 0.75), (0.30, 0.75, 0.75)]


def guid(name):
    return str(uuid.uuid5(uuid.NAMESPACE_URL, "hearthold-levelart:" + name))


def load_table(name):
    with open(os.path.join(ROOT, "content", "tables", name + ".json"), encoding="utf-8") as f:
        text = "\n".join(line for line in f.read().splitlines() if not line.strip().startswith("//"))
    return json.loads(text)


def box(lo, hi, colour):
    """Six faces, each wound clockwise seen from outside, with face normals."""
    (x0, y0, z0), (x1, y1, z1) = lo, hi
    faces = [  # (normal, four corners clockwise seen from outside)
        ((0, 0, -1), [(x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0)]),
        ((0, 0, 1), [(x1, y0, z1), (x1, y1, z1), (x0, y1, z1), (x0, y0, z1)]),
        ((-1, 0, 0), [(x0, y0, z1), (x0, y1, z1), (x0, y1, z0), (x0, y0, z0)]),
        ((1, 0, 0), [(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)]),
        ((0, 1, 0), [(x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0)]),
        ((0, -1, 0), [(x0, y0, z1), (x0, y0, z0), (x1, y0, z0), (x1, y0, z1)]),
    ]
    verts, idx = [], []
    for n, corners in faces:
        base = len(verts)
        verts += [(c, n, colour) for c in corners]
        idx += [base, base + 1, base + 2, base, base + 2, base + 3]
    return verts, idx


def merge(*parts):
    verts, idx = [], []
    for v, i in parts:
        idx += [len(verts) + k for k in i]
        verts += v
    return verts, idx


def mesh_bin(verts, idx):
    out = struct.pack("<4sIIII", b"HMSH", 1, len(verts), 1 | 2, 1)
    out += b"".join(struct.pack("<3f", *v[0]) for v in verts)
    out += b"".join(struct.pack("<3f", *v[1]) for v in verts)
    out += b"".join(struct.pack("<4f", *v[2], 1.0) for v in verts)
    out += struct.pack("<I", len(idx)) + struct.pack(f"<{len(idx)}I", *idx)
    return out


class Writer:
    def __init__(self):
        self.meshes = []  # asset paths

    def mesh(self, name, geometry):
        folder = os.path.join(ASSETS, ART)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name + ".mesh.bin"), "wb") as f:
            f.write(mesh_bin(*geometry))
        path = f"{ART}/{name}.json"
        doc = {"format": "engine.object/1", "guid": guid(path), "type": "Mesh", "name": name,
               "fields": {"data": {"$file": name + ".mesh.bin"}}}
        with open(os.path.join(ASSETS, path), "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        self.meshes.append(path)
        return {"$asset": {"guid": guid(path)}}


def group_object(ids, name, mesh_ref, active=True, layer="Sim"):
    oid = ids()
    obj = {"id": oid, "name": name, "layer": layer, "transform": {"p": [0, 0, 0], "r": [0, 0, 0, 1], "s": [1, 1, 1]},
           "components": [{"id": ids(), "type": "StaticMeshGroup", "fields": {"_allArray": [{
               "Id": 1, "MeshInfoList": [{"Mesh": mesh_ref, "Materials": [{"$asset": {"guid": guid(MATERIAL_PATH)}}]}],
               "LocalPosition": [0, 0, 0], "LocalRotation": [0, 0, 0, 1], "LocalScale": [1, 1, 1]}]}}]}
    if not active:
        obj["active"] = False
    return obj


def max_id(node):
    best = node.get("id", 0) if isinstance(node, dict) else 0
    if isinstance(node, dict):
        for v in node.values():
            best = max(best, max_id(v))
    elif isinstance(node, list):
        for v in node:
            best = max(best, max_id(v))
    return best


def strip_own(node):
    if isinstance(node, dict):
        if "children" in node:
            node["children"] = [c for c in node["children"] if not c.get("name", "").startswith(PREFIX)]
        for v in node.values():
            strip_own(v)
    elif isinstance(node, list):
        for v in node:
            strip_own(v)


def components(obj, kind):
    return [c for c in obj.get("components", []) if c.get("type") == kind]


# The building's parts by star level: two wings beside the rooms and the entrance at the street, last.
APARTMENT_PARTS = [  # name, low corner, high corner (at star level 0), colour
    ("WingWest", (-3.0, 0.0, 2.0), (-1.4, 2.0, 19.0), (0.80, 0.72, 0.62)),
    ("WingEast", (24.4, 0.0, 1.0), (26.0, 2.0, 19.0), (0.80, 0.72, 0.62)),
    ("Entrance", (8.0, 0.0, -0.8), (13.0, 1.6, 1.2), (0.86, 0.50, 0.36)),
]
APARTMENT_STARS = [0, 1, 3]


def apartment(w, ids, root):
    holder = next((c for c in root.get("children", []) if components(c, "ApartmentArtControl")), None)
    if holder is None:
        return
    parts = []
    for name, lo, hi, colour in APARTMENT_PARTS:
        part = {"id": ids(), "name": f"{PREFIX}_Apartment{name}", "layer": "Sim",
                "transform": {"p": [0, 0, 0], "r": [0, 0, 0, 1], "s": [1, 1, 1]}, "children": []}
        particle = {"id": ids(), "type": "ArtControlUpgradeParticle"}
        centre = [(a + b) / 2 for a, b in zip(lo, hi)]
        top = hi[1] + 1.5 * APARTMENT_STARS[-1]
        box_id = ids()
        part["children"].append({"id": ids(), "name": f"{PREFIX}_FocusBox", "layer": "Sim",
                                 "transform": {"p": [0, 0, 0], "r": [0, 0, 0, 1], "s": [1, 1, 1]},
                                 "components": [{"id": box_id, "type": "SimMainCameraFocusBox", "fields": {
                                     "UsePreset": False, "CenterOffset": [centre[0], top / 2, centre[2]],
                                     "CustomSize": [hi[0] - lo[0] + 1, top, hi[2] - lo[2] + 1]}}]})
        arts = []
        for star in APARTMENT_STARS:
            height = hi[1] + 1.5 * star
            shade = tuple(min(1.0, c * (0.8 + 0.1 * star)) for c in colour)
            ref = w.mesh(f"Apartment_{name}_Star{star}", merge(box(lo, (hi[0], height, hi[2]), shade),
                                                               box((lo[0] - 0.1, height, lo[2] - 0.1),
                                                                   (hi[0] + 0.1, height + 0.2, hi[2] + 0.1),
                                                                   (0.45, 0.35, 0.32))))
            art = group_object(ids, f"{PREFIX}_Star{star}", ref, active=False)
            part["children"].append(art)
            arts.append({"Level": star, "Art": {"$ref": art["id"]}})
        part["components"] = [{"id": ids(), "type": "ApartmentArtControlUpgradable", "fields": {
            "SimMainCameraFocusBox": {"$ref": box_id}, "ArtControlUpgradeParticle": {"$ref": particle["id"]},
            "UpgradableItemLevelArts": arts}}, particle]
        holder.setdefault("children", []).append(part)
        parts.append({"$ref": part["components"][0]["id"]})
    whole_id = ids()
    holder["children"].append({"id": ids(), "name": f"{PREFIX}_ApartmentFocusBox", "layer": "Sim",
                               "transform": {"p": [0, 0, 0], "r": [0, 0, 0, 1], "s": [1, 1, 1]},
                               "components": [{"id": whole_id, "type": "SimMainCameraFocusBox", "fields": {
                                   "UsePreset": False, "CenterOffset": [11.5, 3.0, 9.0],
                                   "CustomSize": [30.0, 6.0, 21.0]}}]})
    components(holder, "ApartmentArtControl")[0]["fields"] = {"ApartmentArtControlUpgradables": parts,
                                                              "ApartmentCameraFocusBox": {"$ref": whole_id}}


def turntable_wheel(ids, w):
    """The turntable's wheel beside the building: a post and a wheel face, and the point its bubble hangs on."""
    cx, cz = 8.0, 22.0
    gold, red, wood = (0.95, 0.75, 0.20), (0.85, 0.30, 0.25), (0.45, 0.32, 0.22)
    geometry = merge(box((cx - 0.1, 0.0, cz - 0.1), (cx + 0.1, 1.2, cz + 0.1), wood),
                     box((cx - 0.8, 1.0, cz - 0.05), (cx + 0.8, 2.6, cz + 0.05), gold),
                     box((cx - 0.7, 1.75, cz - 0.08), (cx + 0.7, 1.85, cz + 0.08), red),
                     box((cx - 0.05, 1.1, cz - 0.08), (cx + 0.05, 2.5, cz + 0.08), red))
    model = group_object(ids, "WheelModel", w.mesh("TurntableWheel", geometry))
    bubble = {"id": ids(), "name": "BubbleRoot", "layer": "Sim",
              "transform": {"id": ids(), "p": [cx, 4.0, cz], "r": [0, 0, 0, 1], "s": [1, 1, 1]}}
    holder = {"id": ids(), "name": PREFIX + "_TurntableWheel", "layer": "Sim",
              "transform": {"p": [0, 0, 0], "r": [0, 0, 0, 1], "s": [1, 1, 1]}, "children": [model, bubble]}
    holder["components"] = [{"id": ids(), "type": "TurntableWheel",
                             "fields": {"_objTurntableWheel": {"$ref": model["id"]}, "_bubbleRoot": {"$ref": bubble["transform"]["id"]}}}]
    return holder


def main():
    zones = {r["Id"]: r for r in load_table("TbDevZone")}
    zone_levels = {r["Id"]: len(r["LevelData"]) for r in load_table("TbDevZoneUpgrade")}
    facilities = {r["Id"]: r for r in load_table("TbFacility")}
    facility_levels = {r["Id"]: len(r["LevelData"]) for r in load_table("TbFacilityUpgrade")}
    facility_types = sorted({r["Type"] for r in facilities.values()})
    zone_types = sorted({r["Type"] for r in zones.values()})

    folder = os.path.join(ASSETS, ART)
    if os.path.isdir(folder):
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
    w = Writer()
    with open(SIM_SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    strip_own(scene["objects"])
    next_id = [max_id(scene) + 1]

    def ids():
        next_id[0] += 1
        return next_id[0]

    plinth = w.mesh("Plinth", box((-1.1, -0.15, -2.1), (4.1, 0.0, 2.1), (0.55, 0.55, 0.58)))
    for zone in scene["objects"]:
        dz = components(zone, "DevZone")
        if not dz:
            continue
        zone_id = dz[0]["fields"]["DevZoneId"]
        row = zones.get(zone_id, {})
        ztype = row.get("Type")
        colour = ZONE_COLOURS[zone_types.index(ztype) % len(ZONE_COLOURS)] if ztype in zone_types else (0.8, 0.8, 0.8)
        content = next((c for c in zone.get("children", []) if components(c, "ArtControlUpgradable")), None)
        if content is None:
            continue
        focus = next((c for c in content.get("children", []) if components(c, "SimMainCameraFocusBox")), None)
        fb = components(focus, "SimMainCameraFocusBox")[0]["fields"] if focus else {}
        cx, _, cz = fb.get("CenterOffset", [1.5, 1.5, 0])
        sx, _, sz = fb.get("CustomSize", [5, 3, 4])
        x0, x1, z0, z1 = cx - sx / 2, cx + sx / 2, cz - sz / 2, cz + sz / 2
        content.setdefault("children", []).append(group_object(ids, PREFIX + "_Plinth", plinth))
        arts = []
        for level in range(1, zone_levels.get(zone_id, 1) + 1):
            height = 1.0 + 0.5 * level
            t = 0.12
            geometry = merge(box((x0, 0, z0), (x1, 0.1, z1), colour),
                             box((x0, 0, z1 - t), (x1, height, z1), colour),
                             box((x0, 0, z0), (x0 + t, height, z1), tuple(c * 0.85 for c in colour)),
                             box((x1 - t, 0, z0), (x1, height, z1), tuple(c * 0.85 for c in colour)))
            ref = w.mesh(f"Zone_{zone_id}_Lv{level}", geometry)
            art = group_object(ids, f"{PREFIX}_Lv{level}", ref, active=False)
            content["children"].append(art)
            arts.append({"$ref": art["id"]})
        components(content, "ArtControlUpgradable")[0].setdefault("fields", {})["LevelArts"] = arts

        for fac in zone.get("children", []):
            fc = components(fac, "Facility")
            if not fc:
                continue
            fid = fc[0]["fields"]["FacilityId"]
            ftype = facilities.get(fid, {}).get("Type", "")
            fcol = FACILITY_COLOURS[facility_types.index(ftype) % len(FACILITY_COLOURS)] if ftype in facility_types else (0.7, 0.7, 0.7)
            holder = {"id": ids(), "name": PREFIX, "layer": "Sim",
                      "transform": {"p": [0, 0, 0], "r": [0, 0, 0, 1], "s": [1, 1, 1]}, "children": []}
            control = {"id": ids(), "type": "ArtControlUpgradable", "fields": {"LevelArts": []}}
            holder["components"] = [control]
            for level in range(1, facility_levels.get(fid, 1) + 1):
                s = 0.35 + 0.08 * level
                ref = w.mesh(f"Facility_{fid}_Lv{level}", box((-s, 0.1, -s), (s, 0.1 + 2 * s, s), fcol))
                art = group_object(ids, f"{PREFIX}_Lv{level}", ref, active=False)
                holder["children"].append(art)
                control["fields"]["LevelArts"].append({"$ref": art["id"]})
            fac.setdefault("children", []).append(holder)

    with open(SIM_SCENE, "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=2, ensure_ascii=False)
        f.write("\n")

    with open(ART_SCENE, encoding="utf-8") as f:
        art_scene = json.load(f)
    strip_own(art_scene["objects"])
    next_id[0] = max_id(art_scene) + 1
    # The ground reaches past what the camera shows at its widest zoom, so no view ends in the clear colour.
    ground = w.mesh("Ground", box((-60, -0.4, -50), (90, -0.15, 80), (0.42, 0.55, 0.38)))
    street = w.mesh("Street", box((-60, -0.15, -6), (90, -0.1, -1), (0.32, 0.32, 0.35)))
    root = art_scene["objects"][0]
    root.setdefault("children", []).extend([group_object(ids, PREFIX + "_Ground", ground),
                                             group_object(ids, PREFIX + "_Street", street),
                                             turntable_wheel(ids, w)])
    apartment(w, ids, root)
    with open(ART_SCENE, "w", encoding="utf-8") as f:
        json.dump(art_scene, f, indent=2, ensure_ascii=False)
        f.write("\n")

    material = {"format": "engine.object/1", "guid": guid(MATERIAL_PATH), "type": "Material", "name": "Static",
                "fields": {"shader": "Hearthold/Static", "enableInstancing": True}}
    os.makedirs(os.path.dirname(os.path.join(ASSETS, MATERIAL_PATH)), exist_ok=True)
    with open(os.path.join(ASSETS, MATERIAL_PATH), "w", encoding="utf-8") as f:
        json.dump(material, f, indent=1)
        f.write("\n")

    with open(PACKAGES, encoding="utf-8") as f:
        packages = json.load(f)
    for b in packages["bundles"]:
        b["assets"] = [a for a in b["assets"] if not a["path"].startswith(ART + "/") and a["path"] != MATERIAL_PATH]
        if b["name"] == "level_101":
            b["assets"] += [{"path": p} for p in w.meshes]
        if b["name"] == "core":
            b["assets"].append({"path": MATERIAL_PATH, "aliases": ["Materials/Static"]})
    with open(PACKAGES, "w", encoding="utf-8") as f:
        json.dump(packages, f, indent=2, ensure_ascii=False)
        f.write("\n")
    print(f"levelart: {len(w.meshes)} meshes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
