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
SKINS = ["Skeleton_People", "Skeleton_Pet", "Mesh_People", "Mesh_Pet"]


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


PASSERS = ["ai_passer_01", "ai_passer_02"]
# Tags the game finds templates' objects by (a guide hides the secretary by hers).
TAGS = {"ai_secretary": "SecretaryActor"}
SIM_CONFIG = os.path.join(ROOT, "content/settings/SimConfig.json")


def guid_parts(text):
    """The four signed little-endian words an asset reference keeps of a guid (first three groups reversed)."""
    t = bytes.fromhex(text.replace("-", ""))
    raw = bytes([t[3], t[2], t[1], t[0], t[5], t[4], t[7], t[6]]) + t[8:]
    out = []
    for p in range(4):
        u = int.from_bytes(raw[p * 4:p * 4 + 4], "little")
        out.append(u - (1 << 32) if u >= 1 << 31 else u)
    return out


def passer_templates(assets):
    """The street's passers: people bodies named in SimConfig's passer list (the sim picks one per spawn)."""
    refs = []
    for name in PASSERS:
        skin = {"id": 4, "type": "FastSkinMesh",
                "fields": {"_skeletalMeshAsset": {"$asset": {"guid": skin_guid("Mesh_People")}}, "_lodIndex": 0,
                           "_renderMode": 0, "_enableGpuInstancing": True, "IgnoreGlobalLod": False}}
        parts = [{"id": 2, "type": "MeshFilter"}, {"id": 3, "type": "MeshRenderer"}, skin]
        write(name + ".json", template(name, obj(1, name, parts)))
        assets.append({"path": "Assets/GameCore/Actors/%s.json" % name, "aliases": ["Actors/" + name]})
        v = guid_parts(guid(name))
        refs.append({"_val0": v[0], "_val1": v[1], "_val2": v[2], "_val3": v[3], "_fileId": 0})
    # Only the list's own line changes, so the file's hand layout stays.
    with open(SIM_CONFIG, encoding="utf-8") as f:
        lines = f.read().split("\n")
    key = '"PasserActorPrefabList": '
    for i, line in enumerate(lines):
        if line.strip().startswith(key):
            comma = "," if line.rstrip().endswith(",") else ""
            lines[i] = line[:line.index(key)] + key + json.dumps(refs) + comma
    with open(SIM_CONFIG, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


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
        root = obj(1, name, parts)
        if name in TAGS:
            root = dict(list(root.items())[:3] + [("tag", TAGS[name])] + list(root.items())[3:])
        write(name + ".json", template(name, root))
        assets.append({"path": "Assets/GameCore/Actors/%s.json" % name,
                       "aliases": [global_config["MeshPrefabPathPrefix"] + name]})
    for row in table("TbActorAnimEffect"):
        name = row["EffectPrefabPath"]
        write(name + ".json", template(name, obj(1, name, [{"id": 2, "type": "ActorAnimEffectBase"}])))
        assets.append({"path": "Assets/GameCore/Actors/%s.json" % name,
                       "aliases": [anim_config["EffectPrefabPathPrefix"] + name]})

    passer_templates(assets)

    for skin in SKINS:
        assets.append({"path": "Assets/GameCore/Skins/%s.json" % skin, "aliases": ["Skins/" + skin]})
    assets.append({"path": "Assets/GameCore/Skins/FastSkin.json", "aliases": ["Materials/FastSkin"]})

    with open(PACKAGES, encoding="utf-8") as f:
        packages = json.load(f)
    core = next(b for b in packages["bundles"] if b["name"] == "core")
    ours = ("Assets/GameCore/Actors/", "Assets/GameCore/Skins/")
    # In place of the old entries, so other scripts' entries keep their places.
    at = next((i for i, a in enumerate(core["assets"]) if a["path"].startswith(ours)), len(core["assets"]))
    kept = [a for a in core["assets"] if not a["path"].startswith(ours)]
    at -= sum(1 for a in core["assets"][:at] if a["path"].startswith(ours))
    seen = set()
    assets = [a for a in assets if not (a["path"] in seen or seen.add(a["path"]))]
    core["assets"] = kept[:at] + assets + kept[at:]
    with open(PACKAGES, "w", encoding="utf-8") as f:
        json.dump(packages, f, ensure_ascii=False, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
