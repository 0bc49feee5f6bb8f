#!/usr/bin/env python3
"""Writes the home's placeholder art, with levelart's boxes and conventions.

Per home zone: a grey plinth at level 0 and one look per zone level (a floor and three walls over the zone's
focus box, taller each level, coloured by the zone's Type), and the state marks its ArtControlDevZoneState
switches: a grey pad before building, a green arrow when it can be built or upgraded, a yellow scaffold while
building, a lock while out of reach. Per parking spot: a painted pad per level, with a carport roof from
level 2. A lawn and a drive under the home's world.

Everything it writes is named "HomeArt*" (objects), lives under Assets/Home/Art (files), or is the level and
state lists it fills: a rerun replaces exactly that. New objects take ids above the scene's highest.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelart as la  # noqa: E402

ART = "Assets/Home/Art"
HOME_SCENE = os.path.join(la.ASSETS, "Assets/Scenes/HomeSystemScene_SimLevel_MainCharacterHome.json")
BUNDLE = "home"  # the package that loads the home scene opens it too
PREFIX = "HomeArt"
LAYER = "HomeSim"
ZONE_COLOURS = {"Villa": (0.93, 0.78, 0.55), "Garden": (0.45, 0.78, 0.40), "Garage1": (0.62, 0.66, 0.74)}


def strip_own(node):
    """Drops this tool's objects, and the empty hand-written level placeholders its art replaces."""
    if isinstance(node, dict):
        if "children" in node:
            upgradable = bool(la.components(node, "ArtControlUpgradable"))
            node["children"] = [c for c in node["children"] if not c.get("name", "").startswith(PREFIX) and not (
                upgradable and not c.get("components") and not c.get("children"))]
        for v in node.values():
            strip_own(v)
    elif isinstance(node, list):
        for v in node:
            strip_own(v)


def child_with(obj, kind):
    return next((c for c in obj.get("children", []) if la.components(c, kind)), None)


def zone_art(w, ids, content, zone_id, colour, levels):
    focus = la.components(child_with(content, "SimMainCameraFocusBox") or {}, "SimMainCameraFocusBox")
    fb = focus[0]["fields"] if focus else {}
    cx, _, cz = fb.get("CenterOffset", [1.5, 1.5, 0])
    sx, _, sz = fb.get("CustomSize", [5, 3, 4])
    x0, x1, z0, z1 = cx - sx / 2, cx + sx / 2, cz - sz / 2, cz + sz / 2

    def obj(name, geometry):
        return la.group_object(ids, f"{PREFIX}_{name}", w.mesh(f"Zone_{zone_id}_{name}", geometry), active=False,
                               layer=LAYER)

    holder = child_with(content, "ArtControlUpgradable")
    if holder is not None:
        plinth = obj("Plinth", la.box((x0, -0.15, z0), (x1, 0.0, z1), (0.55, 0.55, 0.58)))
        holder.setdefault("children", []).append(plinth)
        arts = [{"Level": 0, "Art": {"$ref": plinth["id"]}}]
        shade = tuple(c * 0.85 for c in colour)
        for level in range(1, levels + 1):
            height, t = 1.0 + 0.5 * level, 0.12
            art = obj(f"Lv{level}", la.merge(la.box((x0, 0, z0), (x1, 0.1, z1), colour),
                                              la.box((x0, 0, z1 - t), (x1, height, z1), colour),
                                              la.box((x0, 0, z0), (x0 + t, height, z1), shade),
                                              la.box((x1 - t, 0, z0), (x1, height, z1), shade)))
            holder["children"].append(art)
            arts.append({"Level": level, "Art": {"$ref": art["id"]}})
        la.components(holder, "ArtControlUpgradable")[0]["fields"] = {"UpgradableItemLevelArts": arts}

    state_holder = child_with(content, "ArtControlDevZoneState")
    if state_holder is None:
        return
    kids = state_holder.setdefault("children", [])

    def add(name, geometry):
        o = obj(name, geometry)
        kids.append(o)
        return [{"$ref": o["id"]}]

    top, green, yellow = 4.2, (0.25, 0.85, 0.3), (0.95, 0.82, 0.2)
    # Twice the building's marks: the home's camera stands further off.
    arrow = la.merge(la.box((cx - 0.25, top, cz - 0.25), (cx + 0.25, top + 1.4, cz + 0.25), green),
                     la.box((cx - 0.7, top - 0.4, cz - 0.7), (cx + 0.7, top, cz + 0.7), green))
    posts = [la.box((x, 0, z), (x + 0.1, 3.0, z + 0.1), yellow) for x in (x0, x1 - 0.1) for z in (z0, z1 - 0.1)]
    la.components(state_holder, "ArtControlDevZoneState")[0]["fields"] = {
        "BeforeBuildArts": add("BeforeBuild", la.box((x0 - 0.2, -0.16, z0 - 0.2), (x1 + 0.2, -0.1, z1 + 0.2),
                                                      (0.5, 0.5, 0.52))),
        "CanBuildArts": add("CanBuild", arrow),
        "UpgradingArts": add("Upgrading", la.merge(*posts, la.box((x0, 2.9, z0), (x1, 3.0, z1), yellow))),
        "BuiltArts": [],
        "CanUpgradeArts": add("CanUpgrade", arrow),
        "NotCanUpgradeAndPreviewNotReachArts": add("Locked", la.merge(
            la.box((cx - 0.6, top - 0.8, cz - 0.2), (cx + 0.6, top, cz + 0.2), (0.35, 0.35, 0.4)),
            la.box((cx - 0.4, top, cz - 0.1), (cx + 0.4, top + 0.6, cz + 0.1), (0.55, 0.55, 0.6)))),
    }


def spot_art(w, ids, spot, spot_id, levels):
    holder = child_with(spot, "ArtControlUpgradable")
    if holder is None:
        return
    arts = []
    paint, roof = (0.85, 0.85, 0.9), (0.40, 0.45, 0.55)
    for level in range(1, levels + 1):
        parts = [la.box((-1.3, 0.0, -2.1), (1.3, 0.04, 2.1), (0.35, 0.35, 0.38)),
                 la.box((-1.3, 0.04, -2.1), (-1.2, 0.06, 2.1), paint), la.box((1.2, 0.04, -2.1), (1.3, 0.06, 2.1), paint)]
        if level >= 2:
            parts += [la.box((x, 0, z), (x + 0.12, 2.0, z + 0.12), roof) for x in (-1.3, 1.18) for z in (-2.1, 1.98)]
            parts.append(la.box((-1.4, 2.0, -2.2), (1.4, 2.1, 2.2), roof))
        art = la.group_object(ids, f"{PREFIX}_Lv{level}", w.mesh(f"Spot_{spot_id}_Lv{level}", la.merge(*parts)),
                              active=False, layer=LAYER)
        holder.setdefault("children", []).append(art)
        arts.append({"Level": level, "Art": {"$ref": art["id"]}})
    la.components(holder, "ArtControlUpgradable")[0]["fields"] = {"UpgradableItemLevelArts": arts}


def ground(w, ids, scene):
    """A lawn under the home's world "Ground", wide enough that no view of the home ends in the clear colour."""
    world = next((o for o in scene["objects"] if o.get("name") == "CharacterHomeWorld"), None)
    holder = next((c for c in (world or {}).get("children", []) if c.get("name") == "Ground"), None)
    if holder is None:
        return
    lawn = la.group_object(ids, f"{PREFIX}_Lawn", w.mesh("Lawn", la.merge(
        la.lawn((-40, -30), (60, 40), -0.4, -0.2),
        la.box((-40, -0.2, -18), (60, -0.17, -14), (0.32, 0.32, 0.35)))), layer=LAYER)
    holder.setdefault("children", []).append(lawn)


def main():
    zones = {r["Id"]: r for r in la.load_table("TbHomeDevZone")}
    zone_levels = {r["Id"]: len(r["LevelData"]) for r in la.load_table("TbHomeDevZoneUpgrade")}
    spot_levels = {r["Id"]: len(r["LevelData"]) for r in la.load_table("TbHomeFacilityUpgrade")}

    folder = os.path.join(la.ASSETS, ART)
    if os.path.isdir(folder):
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
    w = la.Writer(ART)
    with open(HOME_SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    strip_own(scene["objects"])
    next_id = [la.max_id(scene)]

    def ids():
        next_id[0] += 1
        return next_id[0]

    ground(w, ids, scene)
    for obj in scene["objects"]:
        zone = la.components(obj, "HomeDevZone")
        if zone:
            zone_id = zone[0]["fields"]["DevZoneId"]
            content = next((c for c in obj.get("children", []) if c.get("name") == "区域位置"), obj)
            colour = ZONE_COLOURS.get(zones.get(zone_id, {}).get("Type"), (0.8, 0.8, 0.8))
            zone_art(w, ids, content, zone_id, colour, zone_levels.get(zone_id, 1))
        spot = la.components(obj, "HomeFacility")
        if spot:
            spot_id = spot[0]["fields"]["FacilityId"]
            spot_art(w, ids, obj, spot_id, spot_levels.get(spot_id, 1))

    with open(HOME_SCENE, "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")

    with open(la.PACKAGES, encoding="utf-8") as f:
        packages = json.load(f)
    for b in packages["bundles"]:
        b["assets"] = [a for a in b["assets"] if not a["path"].startswith(ART + "/")]
        if b["name"] == BUNDLE:
            b["assets"] += [{"path": p} for p in w.meshes]
    with open(la.PACKAGES, "w", encoding="utf-8") as f:
        json.dump(packages, f, indent=2, ensure_ascii=False)
        f.write("\n")
    print(f"homeart: {len(w.meshes)} meshes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
