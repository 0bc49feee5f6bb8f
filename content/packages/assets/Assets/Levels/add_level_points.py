#!/usr/bin/env python3
"""Places the interaction points, move points, move-point sets and queues of level 101 relative to its zone
objects (which stand on their navigation floors, Level_101.floors.json), with the washers' clip players and
the rooms' lamps and doors. Each point sits under its zone's content object "区域位置"; a rerun leaves a zone
that already has its "Points" object alone. Also writes the washers' three clips and lists them.

Zones placed here (the manager's office, the clean room) get their content object from add_zone_scene_parts.py and their
anchors from add_tutorial_anchors.py: run this, those two, then this again for their points.

    add_level_points.py SCENE.json PACKAGES.json
"""
import json
import os
import sys
import uuid

NS = uuid.UUID("6b1f7c1e-4a53-4e0b-9d7a-5f1e2c3d4b5a")
CLIPS = {"WasherStart": 0.6, "WasherDuring": 1.0, "WasherEnd": 0.4}


def clip_guid(name):
    return str(uuid.uuid5(NS, "Level_101/" + name))


class Ids:
    def __init__(self, scene):
        self.next = 1 + max(walk_ids(scene["objects"]))

    def __call__(self):
        self.next += 1
        return self.next - 1


def walk_ids(objs):
    for o in objs:
        yield o["id"]
        if "id" in o.get("transform", {}):
            yield o["transform"]["id"]
        for c in o.get("components", []):
            yield c["id"]
        yield from walk_ids(o.get("children", []))


def tf(p=(0, 0, 0), r=(0, 0, 0, 1)):
    return {"p": list(p), "r": list(r), "s": [1, 1, 1]}


def obj(ids, name, p, components=(), children=(), active=True):
    o = {"id": ids(), "name": name, "layer": "Sim", "transform": tf(p)}
    o["transform"]["id"] = ids()  # fields that name a place refer to the transform
    if not active:
        o["active"] = False
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(ids, type_, **fields):
    c = {"id": ids(), "type": type_}
    if fields:
        c["fields"] = fields
    return c


def tags(*names):
    return [{"Tag": n} for n in names]


def point(ids, pid, local, tag_list, group, **extra):
    fields = {"Id": pid, "TagList": tags(*tag_list), "AnimGroupName": group}
    fields.update(extra)
    return obj(ids, pid, local, [comp(ids, "InteractionPoint", **fields)])


def room(ids, zone_id, zone_pos):
    """Bed (lying on it moves the actor), desk, kitchen and repair spot, a lamp, the door and a walk."""
    z = str(zone_id)
    children = []
    lie = obj(ids, "LiePose", (0, 0.4, 0))
    bed = point(ids, z + "_Bed", (0, 0, 2.25), ["Bed"], "Sleep", ChangePosOnInteraction=True,
                ChangePosTransform={"$ref": lie["transform"]["id"]})
    bed["children"] = [lie]
    children += [bed,
                 point(ids, z + "_Desk", (1.5, 0, 1.75), ["Desk"], "Work"),
                 point(ids, z + "_Kitchen", (3.0, 0, 1.75), ["Kitchen"], "Eat"),
                 point(ids, z + "_Repair", (3.2, 0, -2.25), ["Repair"], "Work")]
    light = obj(ids, "LampLight", (0, 1.5, 0), active=False)
    children.append(obj(ids, "Lamp", (1.5, 0, 2.5),
                        [comp(ids, "InteractionPointEnvAnim_Active", AnimTag=4, ActiveObjects=[{"$ref": light["id"]}])],
                        [light]))
    leaf_tween = comp(ids, "TweenPlayer", steps=[{"kind": "LocalRotate", "to": [0, 90, 0, 0], "duration": 0.3,
                                                   "ease": "OutQuad"}])
    leaf = obj(ids, "DoorLeaf", (0, 0, 0), [leaf_tween])
    # On the floor's door piece (x 2-3 of the room, z 13-13.5).
    children.append(obj(ids, "Door", (1.5, 0, -3.5),
                        [comp(ids, "InteractionPointEnvAnim_Door", AnimTag=0, OpenRange=1.5,
                              OpenTweenAnimations=[{"$ref": leaf_tween["id"]}])], [leaf]))
    x, y, zz = zone_pos
    walk = [(x + 0.2, y, zz - 1.75), (x + 2.0, y, zz - 1.25), (x + 3.5, y, zz + 0.25)]
    children.append(obj(ids, z + "_Walk", (0, 0, 0), [comp(ids, "MovePointSet", points=[
        {"position": list(p), "Id": "%s_Walk_%d" % (z, i + 1), "TagList": tags("Room"), "Range": 0.3}
        for i, p in enumerate(walk)])]))
    return children


def queue(ids, qid, local, entrance, points_, tag_list):
    """A queue object at `local`; the entrance and the points are given relative to it, head first."""
    enter = obj(ids, "Entrance", entrance)
    pts = [obj(ids, "QueuePoint_%d" % i, p) for i, p in enumerate(points_)]
    return obj(ids, qid, local, [comp(ids, "ActorQueue", QueueId=qid, QueueTagList=tags(*tag_list),
                                      QueueEnterPoint={"$ref": enter["transform"]["id"]}, QueueEnterPointRandomRange=0.3,
                                      QueueEnterPointRange=1.5,
                                      QueuePointList=[{"$ref": p["transform"]["id"]} for p in pts])], [enter] + pts)


def laundry(ids):
    children = []
    for i, x in enumerate((0.0, 1.5)):
        drum = comp(ids, "SimpleAnimation", Clips=[
            {"PlayName": play, "Clip": {"$asset": {"guid": clip_guid(name)}}}
            for play, name in (("Start", "WasherStart"), ("DuringInteraction", "WasherDuring"), ("End", "WasherEnd"))])
        drum_obj = obj(ids, "Drum", (0, 0.5, 0.4), [drum])
        p = point(ids, "1003_Washer_%d" % (i + 1), (x, 0, 2.25), ["Washer"], "Work", IsPlaySpecialAnim=True,
                  SpecialAnim=[{"$ref": drum["id"]}])
        p["children"] = [drum_obj]
        children.append(p)
    # The line runs from the laundry door (z 3.5) up to the washers, head nearest them.
    children.append(queue(ids, "1003_Queue", (1.5, 0, -1.5), (0, 0, -1.0), [(0, 0, 1.75), (0, 0, 0.75), (0, 0, -0.25)],
                          ["Laundry"]))
    children.append(laundry_repair(ids))
    return children


def laundry_repair(ids):
    """Where a repairman fixes the laundry's outages."""
    return point(ids, "1003_Repair", (3.2, 0, -2.25), ["Repair"], "Work")


def staff_spawn(ids):
    """Where repairmen hired later walk in from: the street."""
    o = obj(ids, "RepairmanAiSpawnPoint", (-5, 0, -1))
    o["tag"] = "RepairmanAiSpawnPoint"
    return o


def shop(ids):
    return [point(ids, "1007_Counter", (1.5, 0, 2.25), ["Counter"], "Idle"),
            queue(ids, "1007_Counter", (1.5, 0, -1.0), (0, 0, -1.5), [(0, 0, 1.25), (0, 0, 0.25), (0, 0, -0.75)],
                  ["Counter"])]


def office(ids):
    return [obj(ids, "1005_Staff_%d" % (i + 1), (x, 0, 1.75),
                [comp(ids, "MovePoint", Id="1005_Staff_%d" % (i + 1), TagList=tags("Staff"), Range=0.5)])
            for i, x in enumerate((0.5, 2.5))]


def outside(ids):
    spots = [("Lobby_1", (5, 0, 1.75), "Lobby", 1.0), ("Lobby_2", (12, 0, 1.75), "Lobby", 1.0),
             ("Street_1", (-5, 0, -1), "Street", 0.5), ("Street_2", (20, 0, -1), "Street", 0.5)]
    return obj(ids, "MovePoints", (0, 0, 0), children=[
        obj(ids, name, p, [comp(ids, "MovePoint", Id=name, TagList=tags(tag), Range=r)]) for name, p, tag, r in spots])


def add_staff_points(scene, ids):
    """The laundry's repair spot and the repairmen's spawn point, for scenes placed before they existed."""
    for o in scene["objects"]:
        if o["name"] != "DevZone_1003":
            continue
        content = next(c for c in o["children"] if c["name"] == "区域位置")
        points = next((c for c in content.get("children", []) if c["name"] == "Points"), None)
        if points is not None and not any(c["name"] == "1003_Repair" for c in points.get("children", [])):
            points.setdefault("children", []).append(laundry_repair(ids))
    if not any(o["name"] == "RepairmanAiSpawnPoint" for o in scene["objects"]):
        scene["objects"].append(staff_spawn(ids))


def outage_zones():
    """The zones whose rows can have a power outage (trouble row 1)."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "tables", "TbDevZone.json")
    with open(path, encoding="utf-8") as f:
        rows = json.loads("\n".join(line for line in f if not line.lstrip().startswith("//")))
    return {r["Id"] for r in rows if 1 in r.get("TroubleIds", [])}


def add_repair_points(scene, ids):
    """A repair spot in every zone that can have an outage, so the repairman has somewhere to walk to."""
    wanted = outage_zones()
    for o in scene["objects"]:
        if not o["name"].startswith("DevZone_") or int(o["name"].split("_")[1]) not in wanted:
            continue
        z = o["name"].split("_")[1]
        content = next((c for c in o.get("children", []) if c["name"] == "区域位置"), None)
        if content is None:
            continue
        points = next((c for c in content.get("children", []) if c["name"] == "Points"), None)
        if points is None:
            points = obj(ids, "Points", (0, 0, 0))
            content.setdefault("children", []).append(points)
        if not any(c["name"] == z + "_Repair" for c in points.get("children", [])):
            points.setdefault("children", []).append(point(ids, z + "_Repair", (3.2, 0, -2.25), ["Repair"], "Work"))


def pet_spawn(ids, zone_id):
    """Where a room's pet appears: by the bed, tagged only with the pet spawn tag."""
    return point(ids, "%d_PetSpawn" % zone_id, (0.8, 0, 1.0), ["宠物刷新点"], "Idle")


def add_pet_points(scene, ids):
    """The pets' spawn points of the two rooms, for scenes placed before they existed."""
    for o in scene["objects"]:
        if o["name"] not in ("DevZone_1001", "DevZone_1002"):
            continue
        zone_id = int(o["name"].split("_")[1])
        content = next(c for c in o["children"] if c["name"] == "区域位置")
        points = next((c for c in content.get("children", []) if c["name"] == "Points"), None)
        name = "%d_PetSpawn" % zone_id
        if points is not None and not any(c["name"] == name for c in points.get("children", [])):
            points.setdefault("children", []).append(pet_spawn(ids, zone_id))


def clerks_room(ids):
    return [obj(ids, "1008_Staff_%d" % (i + 1), p,
                [comp(ids, "MovePoint", Id="1008_Staff_%d" % (i + 1), TagList=tags("Staff"), Range=0.5)])
            for i, p in enumerate(((0.5, 0, 0), (2.5, 0, 1.5)))]


def add_clerk_points(scene, ids):
    """The clerks' room walk and the lobby spot clerks hired during a guide walk in from."""
    for o in scene["objects"]:
        if o["name"] != "DevZone_1008":
            continue
        content = next(c for c in o["children"] if c["name"] == "区域位置")
        if not any(c["name"] == "Points" for c in content.get("children", [])):
            content.setdefault("children", []).append(obj(ids, "Points", (0, 0, 0), children=clerks_room(ids)))
    if not any(o["name"] == "ClerkAiSpawnPoint_tutorial" for o in scene["objects"]):
        o = obj(ids, "ClerkAiSpawnPoint_tutorial", (19, 0, 1.75))
        o["tag"] = "ClerkAiSpawnPoint_tutorial"
        scene["objects"].append(o)


MANAGER_OFFICE = 1009
MANAGER_OFFICE_POS = (22, 3, 16.75)   # first floor, east of the power room (Level_101.floors.json)


def manager_office(ids):
    """Where the manager waits between jobs."""
    return [obj(ids, "%d_Staff_%d" % (MANAGER_OFFICE, i + 1), (x, 0, 1.75),
                [comp(ids, "MovePoint", Id="%d_Staff_%d" % (MANAGER_OFFICE, i + 1), TagList=tags("Staff"), Range=0.5)])
            for i, x in enumerate((0.5, 2.5))]


def add_manager_office(scene, ids):
    """The manager's office zone, for scenes placed before it existed; it has no facilities."""
    if any(o["name"] == "DevZone_%d" % MANAGER_OFFICE for o in scene["objects"]):
        return
    zone = obj(ids, "DevZone_%d" % MANAGER_OFFICE, MANAGER_OFFICE_POS,
               [comp(ids, "DevZone", DevZoneId=MANAGER_OFFICE, FacilitieList=[])])
    del zone["transform"]["id"]
    zone["children"] = []
    at = next(i for i, o in enumerate(scene["objects"]) if o["name"] == "DevZone_1008") + 1
    scene["objects"].insert(at, zone)


CLEAN_ROOM = 1010
CLEAN_ROOM_POS = (28, 3, 16.75)   # first floor, east of the manager's office
JANITOR = 10101


def clean_room(ids):
    """Where the janitor waits between cleanings."""
    return [obj(ids, "%d_Staff_%d" % (CLEAN_ROOM, i + 1), (x, 0, 1.75),
                [comp(ids, "MovePoint", Id="%d_Staff_%d" % (CLEAN_ROOM, i + 1), TagList=tags("Staff"), Range=0.5)])
            for i, x in enumerate((0.5, 2.5))]


def add_clean_room(scene, ids):
    """The clean room zone with its janitor, for scenes placed before it existed."""
    if any(o["name"] == "DevZone_%d" % CLEAN_ROOM for o in scene["objects"]):
        return
    dz = comp(ids, "DevZone", DevZoneId=CLEAN_ROOM, FacilitieList=[])
    zone = obj(ids, "DevZone_%d" % CLEAN_ROOM, CLEAN_ROOM_POS, [dz])
    del zone["transform"]["id"]
    focus = obj(ids, "FocusBox", (0, 0, 0), [comp(ids, "SimMainCameraFocusBox", UsePreset=True, BoxSizePresetIndex=1)])
    del focus["transform"]["id"]
    facility = obj(ids, "Facility_%d" % JANITOR, (0, 0, 0),
                   [comp(ids, "Facility", FacilityId=JANITOR, OwnerDevZone={"$ref": dz["id"]})], [focus])
    del facility["transform"]["id"]
    zone["children"] = [facility]
    at = next(i for i, o in enumerate(scene["objects"]) if o["name"] == "DevZone_%d" % MANAGER_OFFICE) + 1
    scene["objects"].insert(at, zone)


def reach_east_rooms(scene):
    """The camera's reach: the view stops short of the bounds' edge, so they end 6 m past the clean room's east
    wall (x 32) for the whole room to come into view."""
    camera = next(o for o in scene["objects"] if o["name"] == "SimMainCamera")
    bounds = next(c for c in camera["components"] if c["type"] == "CameraBoundaries")["fields"]
    x0 = bounds["center"][0] - bounds["size"][0] / 2
    if x0 + bounds["size"][0] < 38:
        bounds["size"][0] = 38 - x0
        bounds["center"][0] = x0 + bounds["size"][0] / 2


def main():
    scene_path, packages_path = sys.argv[1], sys.argv[2]
    scene = json.load(open(scene_path))
    ids = Ids(scene)
    makers = {1001: lambda z: room(ids, 1001, z), 1002: lambda z: room(ids, 1002, z), 1003: lambda z: laundry(ids),
              1005: lambda z: office(ids), 1007: lambda z: shop(ids), MANAGER_OFFICE: lambda z: manager_office(ids), CLEAN_ROOM: lambda z: clean_room(ids)}
    add_manager_office(scene, ids)
    add_clean_room(scene, ids)
    reach_east_rooms(scene)
    for o in scene["objects"]:
        if not o["name"].startswith("DevZone_"):
            continue
        zone_id = int(o["name"].split("_")[1])
        if zone_id not in makers:
            continue
        content = next((c for c in o["children"] if c["name"] == "区域位置"), None)
        if content is None or any(c["name"] == "Points" for c in content.get("children", [])):
            continue
        content.setdefault("children", []).append(obj(ids, "Points", (0, 0, 0), children=makers[zone_id](o["transform"]["p"])))
    if not any(o["name"] == "MovePoints" for o in scene["objects"]):
        scene["objects"].append(outside(ids))
    add_staff_points(scene, ids)
    add_pet_points(scene, ids)
    add_clerk_points(scene, ids)
    add_repair_points(scene, ids)
    with open(scene_path, "w") as f:
        json.dump(scene, f, ensure_ascii=False, indent=2)
        f.write("\n")

    folder = os.path.dirname(scene_path)
    packages = json.load(open(packages_path))
    bundle = next(b for b in packages["bundles"] if b["name"] == "level_101")
    listed = {a["path"] for a in bundle["assets"]}
    for name, length in CLIPS.items():
        path = os.path.join(folder, name + ".json")
        with open(path, "w") as f:
            json.dump({"format": "engine.clip/1", "guid": clip_guid(name), "name": name, "length": length,
                       "frameRate": 60, "wrap": "Loop" if name == "WasherDuring" else "Once",
                       "curves": [{"path": "", "component": "Transform", "property": "localScale.y",
                                   "keys": [[0, 1], [length / 2, 1.05], [length, 1]]}]}, f, indent=2)
            f.write("\n")
        asset = "Assets/Levels/101/%s.json" % name
        if asset not in listed:
            bundle["assets"].append({"path": asset, "aliases": []})
    with open(packages_path, "w") as f:
        json.dump(packages, f, ensure_ascii=False, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
