#!/usr/bin/env python3
"""Gives every zone of a level scene what its controller drives: a star drop point as the first child, the
content object "区域位置" with the zone's art controls, its camera focus box and a tap collider on the
"SimSelected" layer, the facility list, and (by arguments) tutorial room anchors and upgrade clip players.
Reruns leave zones that already have their parts alone.

    add_zone_scene_parts.py SCENE.json [--guide-room ZONEID ...] [--zone-clip ZONEID ...] [--facility-clip FACILITYID ...]
                            [--clip-asset CLIPNAME=GUID ...]

Level 101: --guide-room 1001 --zone-clip 1006 --facility-clip 10061
           --clip-asset ZoneUpgradeAnim=be45225d-32cd-544a-b126-04083c886dc5 FacilityUpgradeAnim=ec01e4f3-42e6-5fe0-a061-9115812836dc
"""
import argparse
import json

ZONE_SIZE = [5, 3, 4]   # covers the zone's facilities, placed 1.5 apart from the zone's origin
ZONE_CENTER = [1.5, 1.5, 0]


def tf(p=(0, 0, 0)):
    return {"p": list(p), "r": [0, 0, 0, 1], "s": [1, 1, 1]}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("scene")
    ap.add_argument("--guide-room", type=int, nargs="*", default=[])
    ap.add_argument("--zone-clip", type=int, nargs="*", default=[])
    ap.add_argument("--facility-clip", type=int, nargs="*", default=[])
    ap.add_argument("--clip-asset", nargs="*", default=[])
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

    def comp(kind, **fields):
        c = {"id": nid(), "type": kind}
        if fields:
            c["fields"] = fields
        return c

    clip_assets = dict(x.split("=", 1) for x in a.clip_asset)

    def clip_player(name):
        clip = {"PlayName": name}
        if name in clip_assets:
            clip["Clip"] = {"$asset": {"guid": clip_assets[name]}}
        return comp("SimpleAnimation", Clips=[clip])

    for zone in doc["objects"]:
        dz = next((c for c in zone.get("components", []) if c["type"] == "DevZone"), None)
        if not dz:
            continue
        zone_id = dz["fields"]["DevZoneId"]
        kids = zone.setdefault("children", [])
        facilities = [c for k in kids for c in k.get("components", []) if c["type"] == "Facility"]
        for k in kids:
            for c in k.get("components", []):
                if c["type"] == "Facility":
                    c.setdefault("fields", {})["OwnerDevZone"] = {"$ref": dz["id"]}
                    if c["fields"]["FacilityId"] in a.facility_clip and not any(
                            x["type"] == "SimpleAnimation" for x in k["components"]):
                        k["components"].append(clip_player("FacilityUpgradeAnim"))
        dz["fields"]["FacilitieList"] = [{"$ref": c["id"]} for c in facilities]
        if zone_id in a.zone_clip and not any(c["type"] == "SimpleAnimation" for c in zone["components"]):
            zone["components"].append(clip_player("ZoneUpgradeAnim"))
        if any(k["name"] == "区域位置" for k in kids):
            continue
        content_kids = [{"id": nid(), "name": "SimSelected", "layer": "SimSelected", "transform": tf(),
                         "components": [comp("BoxCollider", center=ZONE_CENTER, size=ZONE_SIZE)]},
                        {"id": nid(), "name": "FocusBox", "layer": "Sim", "transform": tf(),
                         "components": [comp("SimMainCameraFocusBox", UsePreset=False, CenterOffset=ZONE_CENTER, CustomSize=ZONE_SIZE)]}]
        if zone_id in a.guide_room:
            content_kids.append({"id": nid(), "name": "GuideRoomSelect", "layer": "Sim", "transform": tf(),
                                 "components": [comp("GuideRoomSelect")]})
        content = {"id": nid(), "name": "区域位置", "layer": "Sim", "transform": tf(),
                   "components": [comp(t) for t in (
                       "ArtControlUpgradable", "ArtControlDevZoneState", "ArtControlDevZoneTenantState",
                       "ArtControlDevZoneGarbageState", "ArtControlElectricMeterNox", "ArtControlUpgradeParticle",
                       "ArtControlReachMaxLvParticle", "ArtControlDoor", "GamePlayControlEnableWhenBuilt")],
                   "children": content_kids}
        star = {"id": nid(), "name": "StarDropPoint", "layer": "Sim", "transform": tf((1.5, 3, 0))}
        zone["children"] = [star, content] + kids
    with open(a.scene, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
