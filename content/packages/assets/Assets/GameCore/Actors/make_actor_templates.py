#!/usr/bin/env python3
"""Writes the actor templates of the core package: the scene proxy every actor stands on, one skinned mesh
per TbAi mesh path (a mesh holder, a renderer and a FastSkinMesh naming the baked body: Mesh_Pet for pets,
Mesh_People for everyone else, GPU skinning with instancing), and one object per TbActorAnimEffect template;
then lists them, and the baked skins of ../Skins (tools/skinbake), in packages.json under their addresses.
Edit here and rerun."""
import json
import os
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "../../../../../.."))
TABLES = os.path.join(ROOT, "content/tables")
PACKAGES = os.path.join(ROOT, "content/packages/packages.json")
PROXY_ADDRESS = "Assets/Diduzodiz/Prefabs/People/Actor.prefab"
SKINS = ["Skeleton_People", "Mesh_People", "Mesh_Pet"]


def table(name):
    with open(os.path.join(TABLES, name + ".json"), encoding="utf-8") as f:
        text = "\n".join(l for l in f.read().split("\n") if not l.strip().startswith("//"))
    return json.loads(text)


def skin_guid(name):
    return str(uuid.uuid5(uuid.NAMESPACE_URL, "hearthold/skins/" + name))


def guid(name):
    return str(uuid.uuid5(uuid.NAMESPACE_URL, "hearthold/actors/" + name))


def obj(id_, name, components=(), children=(), p=(0, 0, 0)):
    # On the level's layer, which the sim's camera draws.
    return {"id": id_, "name": name, "layer": "Sim", "transform": {"p": list(p), "r": [0, 0, 0, 1], "s": [1, 1, 1]},
            "components": list(components), "children": list(children)}


def template(name, root):
    return {"format": "engine.template/1", "guid": guid(name), "name": name, "objects": [root]}


def write(file, doc):
    with open(os.path.join(HERE, file), "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=2)
        f.write("\n")


def main():
    global_config = table("TbAiGlobalConfig")
    anim_config = table("TbGlobalAnimConfig")
    assets = []
    write("Actor.json", template("Actor", obj(1, "Actor", [{"id": 2, "type": "ActorSceneProxy"}])))
    assets.append({"path": "Assets/GameCore/Actors/Actor.json", "aliases": [PROXY_ADDRESS]})
    for row in table("TbAi"):
        name = row["MeshPrefabPath"]
        body = "Mesh_Pet" if row["RoleAIType"] == "Pet" else "Mesh_People"
        skin = {"id": 4, "type": "FastSkinMesh",
                "fields": {"_skeletalMeshAsset": {"$asset": {"guid": skin_guid(body)}}, "_lodIndex": 0,
                           "_renderMode": 0, "_enableGpuInstancing": True, "IgnoreGlobalLod": False}}
        parts = [{"id": 2, "type": "MeshFilter"}, {"id": 3, "type": "MeshRenderer"}, skin]
        write(name + ".json", template(name, obj(1, name, parts)))
        assets.append({"path": "Assets/GameCore/Actors/%s.json" % name,
                       "aliases": [global_config["MeshPrefabPathPrefix"] + name]})
    for row in table("TbActorAnimEffect"):
        name = row["EffectPrefabPath"]
        write(name + ".json", template(name, obj(1, name, [{"id": 2, "type": "ActorAnimEffectBase"}])))
        assets.append({"path": "Assets/GameCore/Actors/%s.json" % name,
                       "aliases": [anim_config["EffectPrefabPathPrefix"] + name]})

    for skin in SKINS:
        assets.append({"path": "Assets/GameCore/Skins/%s.json" % skin, "aliases": ["Skins/" + skin]})
    assets.append({"path": "Assets/GameCore/Skins/FastSkin.json", "aliases": ["Materials/FastSkin"]})

    with open(PACKAGES, encoding="utf-8") as f:
        packages = json.load(f)
    core = next(b for b in packages["bundles"] if b["name"] == "core")
    core["assets"] = [a for a in core["assets"] if not a["path"].startswith(("Assets/GameCore/Actors/",
                                                                            "Assets/GameCore/Skins/"))] + assets
    with open(PACKAGES, "w", encoding="utf-8") as f:
        json.dump(packages, f, ensure_ascii=False, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
