#!/usr/bin/env python3
"""Writes the street's vehicles of the core package: the tenants' car templates (a car body per model in its
colour, with cabin, glass, wheels and lights, drawn with "Materials/Static", each template a Vehicle with its mesh holder and
renderer, facing +z), named in SimConfig's TenantCarPrefabList; the street's decorative cars (the same build, with
an "FX_CarSmoke" exhaust behind), named in its DecorationCarPrefabList; and the train car mesh the level's train
uses; lists them in packages.json. Edit here and rerun."""
import json
import os
import sys
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "../../../../../.."))
PACKAGES = os.path.join(ROOT, "content/packages/packages.json")
SIM_CONFIG = os.path.join(ROOT, "content/settings/SimConfig.json")
FOLDER = "Assets/GameCore/Vehicles"
CARS = [("car_tenant_01", (0.82, 0.24, 0.22)), ("car_tenant_02", (0.25, 0.45, 0.80))]
DECORATION_CARS = [("car_deco_01", (0.30, 0.62, 0.36)), ("car_deco_02", (0.90, 0.78, 0.25))]

sys.path.insert(0, os.path.join(ROOT, "tools/levelart"))
import furnish  # noqa: E402  the cars' bodies
import levelart  # noqa: E402  the level art's box meshes and their binary form


def guid(name):
    return str(uuid.uuid5(uuid.NAMESPACE_URL, "hearthold/vehicles/" + name))


def guid_parts(text):
    t = bytes.fromhex(text.replace("-", ""))
    raw = bytes([t[3], t[2], t[1], t[0], t[5], t[4], t[7], t[6]]) + t[8:]
    out = []
    for p in range(4):
        u = int.from_bytes(raw[p * 4:p * 4 + 4], "little")
        out.append(u - (1 << 32) if u >= 1 << 31 else u)
    return out


def write_json(path, doc, indent=2):
    with open(os.path.join(HERE, path), "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=indent)
        f.write("\n")


def car_mesh(name, colour):
    geometry = furnish.car(colour)
    with open(os.path.join(HERE, name + "_mesh.mesh.bin"), "wb") as f:
        f.write(levelart.mesh_bin(*geometry))
    path = "%s/%s_mesh.json" % (FOLDER, name)
    write_json(name + "_mesh.json", {"format": "engine.object/1", "guid": guid(path), "type": "Mesh",
                                     "name": name + "_mesh", "fields": {"data": {"$file": name + "_mesh.mesh.bin"}}}, 1)
    return path, guid(path)


def train_car_mesh():
    """A tram-like car 3.6 long along +z; the level scene's train cars draw it."""
    box, merge = levelart.box, levelart.merge
    geometry = merge(box((-0.7, 0.2, -1.8), (0.7, 1.5, 1.8), (0.95, 0.80, 0.30)),
                     box((-0.72, 0.9, -1.5), (0.72, 1.3, 1.5), (0.70, 0.85, 0.95)),
                     box((-0.75, 0.0, -1.6), (0.75, 0.25, 1.6), (0.15, 0.15, 0.17)))
    name = "train_car"
    with open(os.path.join(HERE, name + "_mesh.mesh.bin"), "wb") as f:
        f.write(levelart.mesh_bin(*geometry))
    path = "%s/%s_mesh.json" % (FOLDER, name)
    write_json(name + "_mesh.json", {"format": "engine.object/1", "guid": guid(path), "type": "Mesh",
                                     "name": name + "_mesh", "fields": {"data": {"$file": name + "_mesh.mesh.bin"}}}, 1)
    return {"path": path}


def car_template(name, colour, tenant):
    """A car template: a Vehicle with its mesh; tenant cars are trigger targets (tag Car), decorative ones drive
    at 7 ± 1 m/s with their exhaust smoke."""
    mesh_path, mesh_guid = car_mesh(name, colour)
    if tenant:
        vehicle = {"id": 2, "type": "Vehicle", "fields": {"Speed": 3.5, "SpeedRandomOffset": 0.5, "VehicleType": "Tenant",
                                                           "ColliderTarget": {"$ref": 5}}}
        extra, children = [{"id": 5, "type": "ColliderTarget", "fields": {"ColliderTag": "Car"}}], []
    else:
        vehicle = {"id": 2, "type": "Vehicle", "fields": {"Speed": 7, "SpeedRandomOffset": 1, "VehicleType": "Decoration",
                                                           "AllCarSmoke": [{"$ref": 12}]}}
        extra = []
        children = [{"id": 10, "name": "FX_CarSmoke", "layer": "Sim",
                     "transform": {"p": [0.5, 0.3, -2.0], "r": [0, 0, 0, 1], "s": [1, 1, 1], "id": 11},
                     "components": [{"id": 12, "type": "ParticleSystem",
                                     "fields": {"duration": 1, "lifetime": 0.6, "loop": True, "playOnAwake": False}}]}]
    root = {"id": 1, "name": name, "layer": "Sim", "transform": {"p": [0, 0, 0], "r": [0, 0, 0, 1], "s": [1, 1, 1]},
            "components": [
                vehicle,
                {"id": 3, "type": "MeshFilter", "fields": {"mesh": {"$asset": {"guid": mesh_guid}}}},
                {"id": 4, "type": "MeshRenderer",
                 "fields": {"sharedMaterials": [{"$asset": {"guid": levelart.guid(levelart.MATERIAL_PATH)}}]}}] + extra,
            "children": children}
    write_json(name + ".json", {"format": "engine.template/1", "guid": guid(name), "name": name, "objects": [root]})
    v = guid_parts(guid(name))
    ref = {"_val0": v[0], "_val1": v[1], "_val2": v[2], "_val3": v[3], "_fileId": 0}
    return [{"path": mesh_path}, {"path": "%s/%s.json" % (FOLDER, name), "aliases": ["Vehicles/" + name]}], ref


def set_list(lines, key, refs):
    """Only the list's own line changes, so the file's hand layout stays."""
    key = '"%s": ' % key
    for i, line in enumerate(lines):
        if line.strip().startswith(key):
            comma = "," if line.rstrip().endswith(",") else ""
            lines[i] = line[:line.index(key)] + key + json.dumps(refs) + comma


def main():
    assets, refs, deco_refs = [train_car_mesh()], [], []
    for name, colour in CARS:
        listed, ref = car_template(name, colour, True)
        assets += listed
        refs.append(ref)
    for name, colour in DECORATION_CARS:
        listed, ref = car_template(name, colour, False)
        assets += listed
        deco_refs.append(ref)

    with open(PACKAGES, encoding="utf-8") as f:
        packages = json.load(f)
    core = next(b for b in packages["bundles"] if b["name"] == "core")
    # In place of the folder's old entries, so the rest of the list keeps its order.
    at = next((i for i, a in enumerate(core["assets"]) if a["path"].startswith(FOLDER + "/")), len(core["assets"]))
    kept = [a for a in core["assets"] if not a["path"].startswith(FOLDER + "/")]
    at = sum(1 for a in core["assets"][:at] if not a["path"].startswith(FOLDER + "/"))
    core["assets"] = kept[:at] + assets + kept[at:]
    with open(PACKAGES, "w", encoding="utf-8") as f:
        json.dump(packages, f, ensure_ascii=False, indent=2)
        f.write("\n")

    with open(SIM_CONFIG, encoding="utf-8") as f:
        lines = f.read().split("\n")
    set_list(lines, "TenantCarPrefabList", refs)
    set_list(lines, "DecorationCarPrefabList", deco_refs)
    with open(SIM_CONFIG, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
