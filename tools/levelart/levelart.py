#!/usr/bin/env python3
"""Writes level 101's art, built of shaded boxes the batch renderer draws.

Per zone: a grey plinth, and one look per zone level (furnish.room: a patterned floor and three walls over the
zone's focus box by the zone's Type, taller and more furnished each level) as StaticMeshGroup objects the zone's
ArtControlUpgradable switches. Per facility: its kind's furniture per level (furnish.facility), under an "Art"
child with its own ArtControlUpgradable. A grass ground and the street (furnish.street) go into the art scene. Meshes are .mesh.bin files with "engine.object/1" Mesh
assets beside them, drawn with the material "Materials/Static" ("Materials/StaticIndoor" for the zones' rooms,
which take the indoor night colour).

The building's star art goes below the art scene's ApartmentArtControl: per part (two wings, the entrance
last) a look per star level 0, 1 and 3 and a focus box, and a focus box around the whole building.

Per zone also the state marks its controls switch: a grey plinth before building, a green arrow when it can be
built or upgraded, a yellow scaffold while building, a lock while out of reach; on rooms the room-status marks and
the garbage bags; on the power room a working and a broken meter; an upgrade particle. Room 1001 gets a door that
opens for its actors. The art scene gets a weather carousel, the surrounding building of zone 1006, the hourly
schedule and the parking box whose cars play the arrival sound. The highlight material and its SimConfig values
are written too.

Everything it writes is named "LevelArt*" (objects), lives under Assets/Levels/101/Art (files), or is the
LevelArts list or the ApartmentArtControl fields it fills: a rerun replaces exactly that. Only the Python standard library is used.
"""
import json
import os
import struct
import sys
import uuid

import furnish

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "content", "packages", "assets")
# The levels drawn; the first has the building's own pieces (star art, turntable, weather, schedule, parking).
LEVELS = [101, 102, 103]
FIRST = LEVELS[0]


def use_level(number):
    """Points the level's paths (the scenes read and written, the art folder, the bundle) at a level."""
    global LEVEL_ID, LEVEL, ART, SIM_SCENE, ART_SCENE, BUNDLE
    LEVEL_ID, LEVEL = number, f"Assets/Levels/{number}"
    ART = LEVEL + "/Art"
    SIM_SCENE = os.path.join(ASSETS, LEVEL, f"SimScene_Level_{number}_SimLevel_{number}.json")
    ART_SCENE = os.path.join(ASSETS, LEVEL, f"SimScene_Level_{number}_SimArtLevel_{number}.json")
    BUNDLE = f"level_{number}"


use_level(FIRST)
PACKAGES = os.path.join(ROOT, "content", "packages", "packages.json")
MATERIAL_PATH = "Assets/GameCore/Materials/Static.json"
# The zones' interiors: the same shader, tinted by the indoor night colour.
INDOOR_MATERIAL_PATH = "Assets/GameCore/Materials/StaticIndoor.json"
HIGHLIGHT_PATH = "Assets/GameCore/Materials/Highlight.json"
SIM_CONFIG = os.path.join(ROOT, "content", "settings", "SimConfig.json")
PREFIX = "LevelArt"
OWN_NAMES = {"外围建筑交互"}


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


# The lawn's two shades, in bands across the view, so the ground reads as mown grass and not one flat colour.
LAWN = [(0.42, 0.55, 0.38), (0.36, 0.50, 0.33)]
LAWN_BAND = 2.0


def lawn(lo, hi, bottom, top):
    (x0, z0), (x1, z1) = lo, hi
    bands, z, k = [], z0, 0
    while z < z1:
        bands.append(box((x0, bottom, z), (x1, top, min(z1, z + LAWN_BAND)), LAWN[k % 2]))
        z, k = z + LAWN_BAND, k + 1
    return merge(*bands)


def merge(*parts):
    verts, idx = [], []
    for v, i in parts:
        idx += [len(verts) + k for k in i]
        verts += v
    return verts, idx


def mesh_bin(verts, idx):
    uv = any(len(v) > 3 for v in verts)  # furnish's patterned surfaces
    out = struct.pack("<4sIIII", b"HMSH", 1, len(verts), 1 | 2 | (4 if uv else 0), 1)
    out += b"".join(struct.pack("<3f", *v[0]) for v in verts)
    out += b"".join(struct.pack("<3f", *v[1]) for v in verts)
    out += b"".join(struct.pack("<4f", *v[2], 1.0) for v in verts)
    if uv:
        out += b"".join(struct.pack("<2f", *(v[3] if len(v) > 3 else (0.0, 0.0))) for v in verts)
    out += struct.pack("<I", len(idx)) + struct.pack(f"<{len(idx)}I", *idx)
    return out


class Writer:
    def __init__(self, art=None):
        self.art = art or ART  # the asset folder the meshes go to
        self.meshes = []  # asset paths

    def mesh(self, name, geometry):
        folder = os.path.join(ASSETS, self.art)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name + ".mesh.bin"), "wb") as f:
            f.write(mesh_bin(*geometry))
        path = f"{self.art}/{name}.json"
        doc = {"format": "engine.object/1", "guid": guid(path), "type": "Mesh", "name": name,
               "fields": {"data": {"$file": name + ".mesh.bin"}}}
        with open(os.path.join(ASSETS, path), "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        self.meshes.append(path)
        return {"$asset": {"guid": guid(path)}}


def group_object(ids, name, mesh_ref, active=True, layer="Sim", material=MATERIAL_PATH):
    oid = ids()
    obj = {"id": oid, "name": name, "layer": layer, "transform": {"p": [0, 0, 0], "r": [0, 0, 0, 1], "s": [1, 1, 1]},
           "components": [{"id": ids(), "type": "StaticMeshGroup", "fields": {"_allArray": [{
               "Id": 1, "MeshInfoList": [{"Mesh": mesh_ref, "Materials": [{"$asset": {"guid": guid(material)}}]}],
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
            node["children"] = [c for c in node["children"]
                                if not c.get("name", "").startswith(PREFIX) and c.get("name") not in OWN_NAMES]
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
# What the camera's boundaries hold beyond the zones: the wings, the entrance, the turntable wheel.
APARTMENT_EXTENT = [(-3.0, 2.0), (26.0, 19.0), (8.0, 22.0)]
STREET_Z = (-6.0, -1.0)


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


def guid_parts(text):
    """The four signed little-endian words an asset reference keeps of a guid."""
    t = bytes.fromhex(text.replace("-", ""))
    raw = bytes([t[3], t[2], t[1], t[0], t[5], t[4], t[7], t[6]]) + t[8:]
    parts = []
    for p in range(4):
        u = int.from_bytes(raw[p * 4:p * 4 + 4], "little")
        parts.append(u - (1 << 32) if u >= 1 << 31 else u)
    return parts


def mark(w, ids, name, mesh_name, geometry, active=False):
    return group_object(ids, f"{PREFIX}_{name}", w.mesh(mesh_name, geometry), active=active)


def tap_marker(obj, ids, kind, centre):
    """A room-status mark a finger can tap: the marker, and a box a little larger than the mark on the layer the
    scene's taps are cast against (the mark itself stays on the drawn layer)."""
    obj["components"].append({"id": ids(), "type": kind, "fields": {}})
    obj.setdefault("children", []).append({
        "id": ids(), "name": "Tap", "layer": "SimSelected",
        "transform": {"p": [0, 0, 0], "r": [0, 0, 0, 1], "s": [1, 1, 1]},
        "components": [{"id": ids(), "type": "BoxCollider", "fields": {"center": list(centre), "size": [0.9, 0.9, 0.9]}}]})


def zone_state_art(w, ids, content, zone_id, ztype, rect):
    """The marks the zone's state controls switch, as children of the zone's content."""
    x0, x1, z0, z1 = rect
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    top = 4.2
    kids = content["children"]

    def add(name, geometry):
        obj = mark(w, ids, name, f"Zone_{zone_id}_{name}", geometry)
        kids.append(obj)
        return {"$ref": obj["id"]}

    arrow = merge(box((cx - 0.12, top, cz - 0.12), (cx + 0.12, top + 0.8, cz + 0.12), (0.25, 0.85, 0.3)),
                  box((cx - 0.35, top - 0.2, cz - 0.35), (cx + 0.35, top, cz + 0.35), (0.25, 0.85, 0.3)))
    state = components(content, "ArtControlDevZoneState")
    if state:
        state[0]["fields"] = {
            "BeforeBuildArts": [add("BeforeBuild", box((x0 - 0.2, -0.16, z0 - 0.2), (x1 + 0.2, -0.1, z1 + 0.2),
                                                       (0.5, 0.5, 0.52)))],
            "CanBuildArts": [add("CanBuild", arrow)],
            "UpgradingArts": [add("Upgrading", merge(*[box((x, 0, z), (x + 0.1, 3.0, z + 0.1), (0.95, 0.82, 0.2))
                                                       for x in (x0, x1 - 0.1) for z in (z0, z1 - 0.1)],
                                                     box((x0, 2.9, z0), (x1, 3.0, z1), (0.95, 0.82, 0.2))))],
            "BuiltArts": [],
            "CanUpgradeArts": [add("CanUpgrade", arrow)],
            "NotCanUpgradeAndPreviewNotReachArts": [add("Locked", merge(
                box((cx - 0.3, top - 0.4, cz - 0.1), (cx + 0.3, top, cz + 0.1), (0.35, 0.35, 0.4)),
                box((cx - 0.2, top, cz - 0.05), (cx + 0.2, top + 0.3, cz + 0.05), (0.55, 0.55, 0.6))))],
        }
    room = ztype in ("SimpleRoom",) or str(ztype).startswith("Level") and "Room" in str(ztype)
    tenant = components(content, "ArtControlDevZoneTenantState")
    if tenant and room:
        def dot(name, colour, marker=None):
            ref = add(name, box((cx - 0.25, top, cz - 0.25), (cx + 0.25, top + 0.5, cz + 0.25), colour))
            if marker:
                tap_marker(kids[-1], ids, marker, (cx, top + 0.25, cz))
            return ref
        garbage = dot("StatusGarbage", (0.55, 0.4, 0.2), "DevZoneRoomGarbage")
        kids[-1]["children"].append({"id": ids(), "name": f"{PREFIX}_GarbageBar", "layer": "Sim",
                                     "transform": {"p": [cx, top + 1.0, cz], "r": [0, 0, 0, 1], "s": [1, 1, 1]},
                                     "components": [{"id": ids(), "type": "DevZoneGarbageProcessBar", "fields": {}}]})
        sick = dot("StatusPetSick", (0.9, 0.45, 0.7), "DevZonePetSick")
        protest = dot("StatusNoPetProtest", (0.95, 0.55, 0.25), "DevZoneNoPetProtest")
        tenant[0]["fields"] = {
            "NoTenantArts": [dot("StatusNoTenant", (0.85, 0.85, 0.9))],
            "CanUpgradeArts": [dot("StatusCanUpgrade", (0.35, 0.8, 0.95), "DevZoneTenantCanUpgradeMarker")],
            "HaveNewStoryArts": [dot("StatusNewStory", (0.95, 0.95, 0.5), "DevZoneTenantHaveNewStory")],
            "PowerOutageArts": [dot("StatusPowerOutage", (0.95, 0.85, 0.15), "DevZoneTenantPowerOutage")],
            "GarbageArts": [garbage],
            "GarbageSmellArts": [dot("StatusGarbageSmell", (0.45, 0.65, 0.2), "DevZoneRoomGarbage")],
            "PetSickArts": [sick],
            "NoPetProtestArts": [protest],
            "RoomReqMoodProtestArts": [dot("StatusMoodProtest", (0.8, 0.3, 0.5), "DevZoneRoomReqMoodProtest")],
            "TutorialBoundsGarbage": garbage, "TutorialBoundsPetSick": sick, "TutorialBoundsPetFight": sick,
        }
        bag = lambda colour: box((x1 - 0.8, 0.1, z0 + 0.3), (x1 - 0.4, 0.5, z0 + 0.7), colour)
        garbage_state = components(content, "ArtControlDevZoneGarbageState")
        if garbage_state:
            garbage_state[0]["fields"] = {
                "GarbageGeneration": [add("GarbageBag", bag((0.3, 0.3, 0.3)))],
                "GarbageStinking": [add("GarbageStink", merge(bag((0.3, 0.3, 0.3)),
                                                               box((x1 - 0.7, 0.6, z0 + 0.4), (x1 - 0.5, 1.0, z0 + 0.6),
                                                                   (0.5, 0.75, 0.25))))],
            }
    if ztype == "ClerksRoom":
        kids.append({"id": ids(), "name": f"{PREFIX}_ContractPanel", "layer": "Sim",
                     "transform": {"p": [cx, top + 0.6, cz], "r": [0, 0, 0, 1], "s": [1, 1, 1]},
                     "components": [{"id": ids(), "type": "ContractGainProgressWorldPanel", "fields": {}}]})
    meter = components(content, "ArtControlElectricMeterNox")
    if meter and ztype == "PowerRoom":
        panel = lambda colour: box((x0 + 0.2, 1.0, z1 - 0.25), (x0 + 0.8, 1.8, z1 - 0.15), colour)
        meter[0]["fields"] = {"NormalArts": [add("MeterNormal", panel((0.3, 0.8, 0.4)))],
                              "BadArts": [add("MeterBroken", panel((0.9, 0.25, 0.2)))]}
    particle = components(content, "ArtControlUpgradeParticle")
    if particle:
        kids.append({"id": ids(), "name": f"{PREFIX}_UpgradeSparkle", "active": False, "layer": "Sim",
                     "transform": {"p": [cx, 3.0, cz], "r": [0, 0, 0, 1], "s": [1, 1, 1]},
                     "components": [{"id": ids(), "type": "ParticleSystem",
                                     "fields": {"duration": 1.0, "lifetime": 1.0, "playOnAwake": False}}]})
    if zone_id == STARTING_ROOMS.get(LEVEL_ID):
        # The room's door leaf at its open front, hinged on its left edge; its range reaches the door point out
        # front, where the room's actors stand before they walk in.
        hinge = [cx - 0.45, 0, z0]
        leaf = w.mesh(f"Zone_{zone_id}_Door", box((0, 0, -0.05), (0.9, 1.6, 0.05), (0.55, 0.36, 0.22)))
        door = group_object(ids, PREFIX + "_Door", leaf)
        door["transform"]["p"] = hinge
        door["components"][0]["fields"]["NeedUpdateTransform"] = True  # the leaf swings
        door["components"].append({"id": ids(), "type": "ArtControlDoor", "fields": {
            "OpenType": "CheckRelated", "doorMotionType": "Rotate", "openDoorAngle": 100,
            "OpenRanges": [{"Center": [0.45, -0.75], "Radius": 1.5}]}})
        kids.append(door)
    # The stand-in door control on the zone's content root would turn the whole zone.
    content["components"] = [c for c in content["components"] if c.get("type") != "ArtControlDoor"]


# The zone's light effects by state (10 lit, 11 partly lit, 12 dark, 14 daylight, 16 red): a pool of light on the
# floor by the back wall (the camera looks down), each its own object; the holder exists only while the zone is built.
# Colours above 1 outshine the night tint (the lit states show at night).
LIGHT_STATES = [("FullyLit", (3.2, 2.8, 1.4), 1.0), ("PartiallyLit", (2.0, 1.4, 0.7), 0.5),
                ("FullyDark", (0.1, 0.1, 0.18), 1.0), ("DayNoLight", (0.78, 0.84, 0.9), 1.0),
                ("FullyRed", (2.4, 0.4, 0.3), 1.0)]


def zone_lights(w, ids, content, zone_id, rect):
    x0, x1, z0, z1 = rect
    holder = {"id": ids(), "name": f"{PREFIX}_Lights", "layer": "Sim", "active": False,
              "transform": {"p": [0, 0, 0], "r": [0, 0, 0, 1], "s": [1, 1, 1]}, "children": []}
    states = []
    for name, colour, share in LIGHT_STATES:
        right = x0 + 0.3 + (x1 - x0 - 0.6) * share
        glow = mark(w, ids, f"Light{name}", f"Zone_{zone_id}_Light{name}",
                    box((x0 + 0.3, 0.1, z1 - 1.2), (right, 0.14, z1 - 0.2), colour))
        holder["children"].append(glow)
        states.append([name, {"$ref": glow["id"]}])
    holder["components"] = [{"id": ids(), "type": "ArtControlDevZoneLightVFX", "fields": {"artStates": states}}]
    content["children"].append(holder)
    built = components(content, "GamePlayControlEnableWhenBuilt")
    if built:
        built[0]["fields"] = {"EnableWhenBuiltObjList": [{"$ref": holder["id"]}]}


def diamond_bubble(w, ids, content, rect):
    """A diamond bubble over the room: it pops up once ("Bubble", 89/60 s), then bobs ("Bubble2", looping)."""
    x0, x1, z0, z1 = rect
    clips = {}
    for name, length, wrap, curves in (
            ("Bubble", 89 / 60, "Once", [("localScale." + a, [[0, 0], [0.9, 1.25], [89 / 60, 1]]) for a in "xyz"]),
            ("Bubble2", 1.5, "Loop", [("localPosition.y", [[0, 3.4], [0.75, 3.7], [1.5, 3.4]])])):
        path = f"{ART}/DiamondBubble_{name}.json"
        with open(os.path.join(ASSETS, path), "w", encoding="utf-8") as f:
            json.dump({"format": "engine.clip/1", "guid": guid(path), "name": "DiamondBubble_" + name, "length": length,
                       "frameRate": 60, "wrap": wrap,
                       "curves": [{"path": "", "component": "Transform", "property": prop, "keys": keys}
                                  for prop, keys in curves]}, f, indent=2)
            f.write("\n")
        w.meshes.append(path)
        clips[name] = {"$asset": {"guid": guid(path)}}
    gem = merge(box((-0.3, -0.3, -0.3), (0.3, 0.3, 0.3), (0.45, 0.9, 1.0)),
                box((-0.18, 0.3, -0.18), (0.18, 0.42, 0.18), (0.8, 0.97, 1.0)))
    bubble = group_object(ids, f"{PREFIX}_DiamondBubble", w.mesh("DiamondBubble", gem))
    # Turned a quarter of a right angle on two axes, so the cube reads as a gem from above.
    bubble["transform"] = {"p": [x1 - 0.6, 3.4, z0 + 0.6], "r": [0.2, 0.35, 0, 0.915], "s": [1, 1, 1]}
    bubble["components"][0]["fields"]["_allArray"][0]["Id"] = 1
    bubble["components"][0]["fields"]["NeedUpdateTransform"] = True  # it moves
    bubble["components"] += [
        {"id": ids(), "type": "SimpleAnimation",
         "fields": {"UseRealTime": False, "Clips": [{"PlayName": n, "Clip": c} for n, c in clips.items()]}},
        {"id": ids(), "type": "DiamondBubbleAnim", "fields": {}}]
    content["children"].append(bubble)


def art_scene_pieces(w, ids):
    """The level's own pieces: the weather carousel, the surrounding building, the schedule, the parking box."""
    pieces = []
    weather = {"id": ids(), "name": PREFIX + "_Weather", "layer": "Sim",
               "transform": {"p": [0, 0, 0], "r": [0, 0, 0, 1], "s": [1, 1, 1]}, "children": [],
               "components": [{"id": ids(), "type": "ArtControlWeather",
                               "fields": {"carouselInterval": 2.0, "autoStart": True, "loop": True}}]}
    for i, (name, colour) in enumerate([("Sun", (1.0, 0.85, 0.3)), ("Cloud", (0.92, 0.92, 0.95)),
                                         ("Rain", (0.45, 0.55, 0.75))]):
        x = -8.0
        weather["children"].append(mark(w, ids, "Weather" + name, "Weather" + name,
                                        box((x, 9.0, 24.0), (x + 2.0, 10.0, 25.0), colour), active=True))
    pieces.append(weather)
    neighbour = mark(w, ids, "NeighbourBuilding", "NeighbourBuilding",
                     merge(box((35.0, 0.0, 4.0), (41.0, 7.0, 14.0), (0.72, 0.66, 0.6)),
                           box((34.8, 7.0, 3.8), (41.2, 7.3, 14.2), (0.45, 0.35, 0.32))), active=False)
    pieces.append({"id": ids(), "name": "外围建筑交互", "layer": "Sim",
                   "transform": {"p": [0, 0, 0], "r": [0, 0, 0, 1], "s": [1, 1, 1]}, "children": [neighbour],
                   "components": [{"id": ids(), "type": "SurroundBuildInteractionControl",
                                   "fields": {"buildInteractionMap": [[1006, {"$ref": neighbour["id"]}]]}}]})
    morning, evening = ids(), ids()
    pieces.append({"id": ids(), "name": PREFIX + "_Schedule", "layer": "Sim",
                   "transform": {"p": [0, 0, 0], "r": [0, 0, 0, 1], "s": [1, 1, 1]},
                   "components": [{"id": morning, "type": "ActionBase"}, {"id": evening, "type": "ActionBase"},
                                  {"id": ids(), "type": "OnTimeSchedule", "fields": {
                                      "PerformanceActions": [[8, {"$ref": morning}], [20, {"$ref": evening}]]}}]})
    box_id = ids()
    pieces.append({"id": ids(), "name": PREFIX + "_ParkingBox", "layer": "Sim",
                   "transform": {"p": [8.0, 1.0, -3.5], "r": [0, 0, 0, 1], "s": [1, 1, 1]},
                   "components": [{"id": box_id, "type": "SimBoxCollier",
                                   "fields": {"ColliderTags": ["Car"], "size": [3.0, 2.0, 5.0]}},
                                  {"id": ids(), "type": "VehicleArriveSoundPlayer",
                                   "fields": {"ColliderBase": {"$ref": box_id}}}]})
    return pieces


def highlight_material():
    """The shared translucent material the highlight copies draw with, and the sim settings that name it."""
    doc = {"format": "engine.object/1", "guid": guid(HIGHLIGHT_PATH), "type": "Material", "name": "Highlight",
           "fields": {"shader": "Hearthold/Highlight", "renderQueue": 3000}}
    with open(os.path.join(ASSETS, HIGHLIGHT_PATH), "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    with open(SIM_CONFIG, encoding="utf-8") as f:
        config = json.load(f)
    v = guid_parts(guid(HIGHLIGHT_PATH))
    config["fields"].update({
        "ModelHighlightMaterial": {"_val0": v[0], "_val1": v[1], "_val2": v[2], "_val3": v[3], "_fileId": 0},
        "ModelHighlightColor": [1.0, 0.3, 0.85, 0.8],  # magenta: no zone or facility art is near it
        "BuildFacilityModelHighlightColor": [1.0, 0.9, 0.3, 0.6],
        "NeedModelHighlightShaderList": ["Shaders/Hearthold/Static.shader", "Shaders/Hearthold/FastSkin.shader"],
    })
    with open(SIM_CONFIG, "w", encoding="utf-8") as f:
        json.dump(config, f, indent=2, ensure_ascii=False)
        f.write("\n")


# The room a new game of each level starts in: it gets the door, and the default view frames it.
STARTING_ROOMS = {101: 1001, 102: 2001, 103: 3001}
# The rig's pose: pitched 45 degrees down, 30 above the ground; the view's aspect on the phone's portrait screen.
RIG_ROTATION = [0.3826834, 0, 0, 0.9238795]
RIG_HEIGHT = 30.0
ASPECT = 9 / 16
SIZE_INIT = 16.0
SIN45 = 0.70710678


def zone_boxes(scene):
    """Each zone's focus box in world units, by zone id: (x0, x1, y0, y1, z0, z1)."""
    out = {}
    for zone in scene["objects"]:
        dz = components(zone, "DevZone")
        content = next((c for c in zone.get("children", []) if components(c, "ArtControlUpgradable")), None)
        focus = next((c for c in (content or {}).get("children", []) if components(c, "SimMainCameraFocusBox")), None)
        if not dz or focus is None:
            continue
        fb = components(focus, "SimMainCameraFocusBox")[0]["fields"]
        (px, py, pz), (cx, cy, cz), (sx, sy, sz) = zone["transform"]["p"], fb["CenterOffset"], fb["CustomSize"]
        out[dz[0]["fields"]["DevZoneId"]] = (px + cx - sx / 2, px + cx + sx / 2, py + cy - sy / 2, py + cy + sy / 2,
                                             pz + cz - sz / 2, pz + cz + sz / 2)
    return out


def camera_rig(scene, extra=()):
    """Poses the level's rig over its starting room and fits its boundaries to the level's content.

    The look-at point stands under the starting room's centre across the screen and halfway up the zones' rows,
    so the room sits in the middle of what the HUD's columns leave. The boundaries (camera-edges mode) hold the
    zones, the street and the level's pieces with a margin, and reach far enough that the default view can stand
    over any zone (the edge clamp would otherwise pull it off); the widest zoom shows the boundaries' whole width
    and, the clamp holding it, the level in its middle."""
    boxes = zone_boxes(scene)
    start = boxes[STARTING_ROOMS[LEVEL_ID]]
    # On the ground, a point at height y shows where the ground point y further back would.
    rows = [b[4] + b[2] for b in boxes.values()] + [b[5] + b[3] for b in boxes.values()]
    look = [(start[0] + start[1]) / 2, 0.0, round((min(rows) + max(rows)) / 2, 2)]
    margin = 3.0
    xs = [v for b in boxes.values() for v in b[:2]] + [x for x, _ in extra]
    zs = [v for b in boxes.values() for v in b[4:]] + [STREET_Z[0]] + [z for _, z in extra]
    x0, x1, z0, z1 = min(xs) - margin, max(xs) + margin, min(zs) - margin, max(zs) + margin
    # Every zone can be brought to the middle of the default view (a player centres it to tap it clear of the
    # HUD's columns), the starting room with some room to spare.
    half_w, half_d = SIZE_INIT * ASPECT, SIZE_INIT / SIN45
    centres = [((b[0] + b[1]) / 2, (b[4] + b[5] + b[2] + b[3]) / 2) for b in boxes.values()]
    x0, x1 = min([x0, look[0] - 1.1 * half_w] + [x - half_w for x, _ in centres]), \
        max([x1, look[0] + 1.1 * half_w] + [x + half_w for x, _ in centres])
    z0, z1 = min([z0, look[2] - 1.1 * half_d] + [z - half_d for _, z in centres]), \
        max([z1, look[2] + 1.1 * half_d] + [z + half_d for _, z in centres])
    camera = next(o for o in scene["objects"] if components(o, "SimMainCamera"))
    camera["transform"]["p"] = [look[0], RIG_HEIGHT, round(look[2] - RIG_HEIGHT, 2)]
    camera["transform"]["r"] = RIG_ROTATION
    if LEVEL_ID == FIRST:
        return  # its zoom limits and boundaries are tuned by hand to the building's pieces
    components(camera, "SimMainCamera")[0]["fields"] = {
        "sizeInit": SIZE_INIT, "sizeMinMax": [5, round(max(SIZE_INIT, (x1 - x0) / 2 / ASPECT), 1)], "groundHeight": 0}
    bounds = {"shape": 0, "mode": 1, "center": [round((x0 + x1) / 2, 2), 0, round((z0 + z1) / 2, 2)],
              "size": [round(x1 - x0, 2), round(z1 - z0, 2)], "height": 0, "edgeElasticity": 0.5}
    held = components(camera, "CameraBoundaries")
    if held:
        held[0]["fields"] = bounds
    else:
        camera["components"].append({"id": max_id(scene) + 1, "type": "CameraBoundaries", "fields": bounds})


def day_night(scene):
    """The later levels' day and night: the first level's manager, in place of an earlier copy."""
    sys.path.insert(0, os.path.join(ASSETS, "Assets/Levels", str(FIRST)))
    import make_daynight  # noqa: E402
    obj = make_daynight.day_night_manager()
    scene["objects"] = [o for o in scene["objects"] if o.get("name") != obj["name"]] + [obj]


def main():
    for level in LEVELS:
        use_level(level)
        build_level()
    print(f"levelart: levels {', '.join(map(str, LEVELS))}")
    return 0


def build_level():
    zones = {r["Id"]: r for r in load_table("TbDevZone")}
    zone_levels = {r["Id"]: len(r["LevelData"]) for r in load_table("TbDevZoneUpgrade")}
    facilities = {r["Id"]: r for r in load_table("TbFacility")}
    facility_levels = {r["Id"]: len(r["LevelData"]) for r in load_table("TbFacilityUpgrade")}

    folder = os.path.join(ASSETS, ART)
    if os.path.isdir(folder):
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
    w = Writer()
    with open(SIM_SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    strip_own(scene["objects"])
    if LEVEL_ID != FIRST:  # what this tool adds after the art goes first, so a rerun numbers the art as before
        scene["objects"] = [o for o in scene["objects"] if o.get("name") != "DayNightManager"]
        for o in scene["objects"]:
            o["components"] = [c for c in o.get("components", []) if c.get("type") != "CameraBoundaries"]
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
        content = next((c for c in zone.get("children", []) if components(c, "ArtControlUpgradable")), None)
        if content is None:
            continue
        focus = next((c for c in content.get("children", []) if components(c, "SimMainCameraFocusBox")), None)
        fb = components(focus, "SimMainCameraFocusBox")[0]["fields"] if focus else {}
        cx, _, cz = fb.get("CenterOffset", [1.5, 1.5, 0])
        sx, _, sz = fb.get("CustomSize", [5, 3, 4])
        x0, x1, z0, z1 = cx - sx / 2, cx + sx / 2, cz - sz / 2, cz + sz / 2
        plinth_obj = group_object(ids, PREFIX + "_Plinth", plinth, active=False)
        content.setdefault("children", []).append(plinth_obj)
        arts = [{"Level": 0, "Art": {"$ref": plinth_obj["id"]}}]
        for level in range(1, zone_levels.get(zone_id, 1) + 1):
            ref = w.mesh(f"Zone_{zone_id}_Lv{level}", furnish.room(ztype, zone_id, level, (x0, x1, z0, z1)))
            art = group_object(ids, f"{PREFIX}_Lv{level}", ref, active=False, material=INDOOR_MATERIAL_PATH)
            content["children"].append(art)
            arts.append({"Level": level, "Art": {"$ref": art["id"]}})
        components(content, "ArtControlUpgradable")[0]["fields"] = {"UpgradableItemLevelArts": arts}
        zone_state_art(w, ids, content, zone_id, ztype, (x0, x1, z0, z1))
        zone_lights(w, ids, content, zone_id, (x0, x1, z0, z1))
        if zone_id == STARTING_ROOMS[FIRST]:
            diamond_bubble(w, ids, content, (x0, x1, z0, z1))

        for fac in zone.get("children", []):
            fc = components(fac, "Facility")
            if not fc:
                continue
            fid = fc[0]["fields"]["FacilityId"]
            ftype = facilities.get(fid, {}).get("Type", "")
            holder = {"id": ids(), "name": PREFIX, "layer": "Sim",
                      "transform": {"p": [0, 0, 0], "r": [0, 0, 0, 1], "s": [1, 1, 1]}, "children": []}
            control = {"id": ids(), "type": "ArtControlUpgradable", "fields": {"UpgradableItemLevelArts": []}}
            holder["components"] = [control]
            for level in range(1, facility_levels.get(fid, 1) + 1):
                ref = w.mesh(f"Facility_{fid}_Lv{level}", furnish.facility(ftype, level))
                art = group_object(ids, f"{PREFIX}_Lv{level}", ref, active=False)
                holder["children"].append(art)
                control["fields"]["UpgradableItemLevelArts"].append({"Level": level, "Art": {"$ref": art["id"]}})
            fac.setdefault("children", []).append(holder)

    camera_rig(scene, APARTMENT_EXTENT if LEVEL_ID == FIRST else ())
    if LEVEL_ID != FIRST:
        day_night(scene)
    with open(SIM_SCENE, "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=2, ensure_ascii=False)
        f.write("\n")

    with open(ART_SCENE, encoding="utf-8") as f:
        art_scene = json.load(f)
    strip_own(art_scene["objects"])
    next_id[0] = max_id(art_scene) + 1
    # The ground reaches past what the camera shows at its widest zoom, so no view ends in the clear colour.
    ground = w.mesh("Ground", furnish.ground((-60, -0.4, -50), (90, -0.15, 80), (0.42, 0.55, 0.38)))
    street = w.mesh("Street", furnish.street(-60, 90, props=(-22, 46), skip=((6, 15),)))
    root = art_scene["objects"][0]
    root.setdefault("children", []).extend([group_object(ids, PREFIX + "_Ground", ground),
                                             group_object(ids, PREFIX + "_Street", street)])
    if LEVEL_ID == FIRST:
        root["children"].append(turntable_wheel(ids, w))
        root["children"].extend(art_scene_pieces(w, ids))
        apartment(w, ids, root)
    with open(ART_SCENE, "w", encoding="utf-8") as f:
        json.dump(art_scene, f, indent=2, ensure_ascii=False)
        f.write("\n")

    material = {"format": "engine.object/1", "guid": guid(MATERIAL_PATH), "type": "Material", "name": "Static",
                "fields": {"shader": "Hearthold/Static", "enableInstancing": True}}
    indoor = {"format": "engine.object/1", "guid": guid(INDOOR_MATERIAL_PATH), "type": "Material",
              "name": "StaticIndoor",
              "fields": {"shader": "Hearthold/Static", "enableInstancing": True, "floats": {"_Indoor": 1}}}
    os.makedirs(os.path.dirname(os.path.join(ASSETS, MATERIAL_PATH)), exist_ok=True)
    for path, doc in ((MATERIAL_PATH, material), (INDOOR_MATERIAL_PATH, indoor)):
        with open(os.path.join(ASSETS, path), "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
    highlight_material()

    with open(PACKAGES, encoding="utf-8") as f:
        packages = json.load(f)
    for b in packages["bundles"]:
        b["assets"] = [a for a in b["assets"] if not a["path"].startswith(ART + "/")
                       and a["path"] not in (MATERIAL_PATH, INDOOR_MATERIAL_PATH, HIGHLIGHT_PATH)]
        if b["name"] == BUNDLE:
            b["assets"] += [{"path": p} for p in w.meshes]
        if b["name"] == "core":
            b["assets"].append({"path": MATERIAL_PATH, "aliases": ["Materials/Static"]})
            b["assets"].append({"path": INDOOR_MATERIAL_PATH, "aliases": ["Materials/StaticIndoor"]})
            b["assets"].append({"path": HIGHLIGHT_PATH, "aliases": ["Materials/Highlight"]})
    with open(PACKAGES, "w", encoding="utf-8") as f:
        json.dump(packages, f, indent=2, ensure_ascii=False)
        f.write("\n")
    print(f"levelart: level {LEVEL_ID}, {len(w.meshes)} meshes")


if __name__ == "__main__":
    sys.exit(main())
