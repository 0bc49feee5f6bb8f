#!/usr/bin/env python3
"""Writes level 101's waving figure: the timeline "Timelines/Level101_Wave" (one crowd-skinning track playing
"Wave" across 2 s) and, in the art scene, a people figure in vertex-animation mode (its first play bakes the
clip) with a looping timeline player on it, its track bound to the figure's FastSkinMesh. It stands on the floor of
room 1003 (built in a new game) over a blob shadow. A rerun replaces the
object named LevelWave_Figure, the timeline file and its packages.json entry; its ids follow the scene's highest.
Only the Python standard library is used."""
import json
import os
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "../../../../../.."))
ART_SCENE = os.path.join(HERE, "SimScene_Level_101_SimArtLevel_101.json")
PACKAGES = os.path.join(ROOT, "content", "packages", "packages.json")
TIMELINE_PATH = "Assets/Levels/101/Timelines/Level101_Wave.json"
TIMELINE_GUID = str(uuid.uuid5(uuid.NAMESPACE_URL, "hearthold/timelines/Level101_Wave"))
PEOPLE_MESH = str(uuid.uuid5(uuid.NAMESPACE_URL, "hearthold/skins/Mesh_People"))
NAME = "LevelWave_Figure"
VERTEX_ANIMATION = 1
# On room 1003's floor (its top is 0.1 up), by the front wall and clear of the room's facilities.
STAND = [9.6, 0.1, 5.4]
# The pet show's ground quad and the actors' blob-shadow material.
SHADOW_MESH = "cd057c13-d14a-5e97-8385-b0fbd4830ced"
SHADOW_MATERIAL = "7aeb092d-6597-50fb-9c64-9b15beb72091"


def timeline():
    return {"format": "engine.timeline/1", "guid": TIMELINE_GUID, "name": "Level101_Wave", "duration": 2,
            "tracks": [{"kind": "FastSkinMeshTrack", "binding": "figure",
                        "clips": [{"start": 0, "duration": 2, "fields": {"targetAnimName": "Wave"}}]}]}


def max_id(node):
    best = node.get("id", 0)
    for c in node.get("components", []):
        best = max(best, c["id"])
    best = max(best, node.get("transform", {}).get("id", 0))
    for child in node.get("children", []) + node.get("objects", []):
        best = max(best, max_id(child))
    return best


def figure(first):
    ids = iter(range(first, first + 10))
    obj, mesh, skin, director = next(ids), next(ids), next(ids), next(ids)
    renderer = next(ids)
    shadow, shadow_mesh, shadow_renderer = next(ids), next(ids), next(ids)
    return {"id": obj, "name": NAME, "layer": "Sim",
            "transform": {"p": STAND, "r": [0, 1, 0, 0], "s": [1, 1, 1]},
            "children": [{"id": shadow, "name": "Shadow", "layer": "Sim",
                          "transform": {"p": [0, 0, 0], "r": [0, 0, 0, 1], "s": [1, 1, 1]},
                          "components": [
                              {"id": shadow_mesh, "type": "MeshFilter",
                               "fields": {"mesh": {"$asset": {"guid": SHADOW_MESH}}}},
                              {"id": shadow_renderer, "type": "MeshRenderer",
                               "fields": {"sharedMaterials": [{"$asset": {"guid": SHADOW_MATERIAL}}]}}]}],
            "components": [
                {"id": mesh, "type": "MeshFilter"},
                {"id": renderer, "type": "MeshRenderer"},
                {"id": skin, "type": "FastSkinMesh",
                 "fields": {"_skeletalMeshAsset": {"$asset": {"guid": PEOPLE_MESH}}, "_lodIndex": 0,
                            "_renderMode": VERTEX_ANIMATION, "_enableGpuInstancing": True, "IgnoreGlobalLod": True}},
                {"id": director, "type": "PlayableDirector",
                 "fields": {"asset": {"$asset": {"guid": TIMELINE_GUID}}, "playOnAwake": True, "wrap": "Loop",
                            "bindings": {"figure": {"$ref": skin}}}}]}


def write_json(path, value, indent):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=indent)
        f.write("\n")


def main():
    write_json(os.path.join(ROOT, "content", "packages", "assets", TIMELINE_PATH), timeline(), 1)
    with open(ART_SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    root = scene["objects"][0]
    root["children"] = [c for c in root["children"] if c.get("name") != NAME]
    root["children"].append(figure(max_id(scene) + 1))
    write_json(ART_SCENE, scene, 2)

    with open(PACKAGES, encoding="utf-8") as f:
        packages = json.load(f)
    for bundle in packages["bundles"]:
        bundle["assets"] = [a for a in bundle["assets"] if a["path"] != TIMELINE_PATH]
    level = next(b for b in packages["bundles"]
                 if any(a["path"].startswith("Assets/Levels/101/Art/") for a in b["assets"]))
    level["assets"].append({"path": TIMELINE_PATH, "aliases": ["Timelines/Level101_Wave"]})
    write_json(PACKAGES, packages, 2)


if __name__ == "__main__":
    main()
