#!/usr/bin/env python3
"""Writes the star sign over the level's office: a post with a gold plate above the roof, a mesh drawn by the
batch renderer, the collider a tap picks and the sign's component. Edit here and rerun."""
import json
import os
import struct
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
MATERIAL = "Assets/GameCore/Materials/Static.json"
MESH = "Assets/GameCore/Star/StarSign.json"


def guid(name):
    return str(uuid.uuid5(uuid.NAMESPACE_URL, "hearthold-levelart:" + name))


def box(lo, hi, colour):
    (x0, y0, z0), (x1, y1, z1) = lo, hi
    faces = [((0, 0, -1), [(x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0)]),
             ((0, 0, 1), [(x1, y0, z1), (x1, y1, z1), (x0, y1, z1), (x0, y0, z1)]),
             ((-1, 0, 0), [(x0, y0, z1), (x0, y1, z1), (x0, y1, z0), (x0, y0, z0)]),
             ((1, 0, 0), [(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)]),
             ((0, 1, 0), [(x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0)]),
             ((0, -1, 0), [(x0, y0, z1), (x0, y0, z0), (x1, y0, z0), (x1, y0, z1)])]
    verts, idx = [], []
    for n, corners in faces:
        base = len(verts)
        verts += [(c, n, colour) for c in corners]
        idx += [base, base + 1, base + 2, base, base + 2, base + 3]
    return verts, idx


def mesh_bin(parts):
    verts, idx = [], []
    for v, i in parts:
        idx += [len(verts) + k for k in i]
        verts += v
    out = struct.pack("<4sIIII", b"HMSH", 1, len(verts), 1 | 2, 1)
    out += b"".join(struct.pack("<3f", *v[0]) for v in verts)
    out += b"".join(struct.pack("<3f", *v[1]) for v in verts)
    out += b"".join(struct.pack("<4f", *v[2], 1.0) for v in verts)
    out += struct.pack("<I", len(idx)) + struct.pack(f"<{len(idx)}I", *idx)
    return out


def main():
    # Over the office's anchor: a dark post, then a gold plate with a lighter star face towards the camera.
    parts = [box((1.4, 3, -0.1), (1.6, 6, 0.1), (0.3, 0.25, 0.2)),
             box((0.4, 6, -0.2), (2.6, 8, 0.2), (0.95, 0.72, 0.2)),
             box((1.0, 6.4, -0.3), (2.0, 7.6, -0.2), (1.0, 0.92, 0.55))]
    with open(os.path.join(HERE, "StarSign.mesh.bin"), "wb") as f:
        f.write(mesh_bin(parts))
    with open(os.path.join(HERE, "StarSign.json"), "w", encoding="utf-8") as f:
        json.dump({"format": "engine.object/1", "guid": guid(MESH), "type": "Mesh", "name": "StarSign",
                   "fields": {"data": {"$file": "StarSign.mesh.bin"}}}, f, indent=1)
        f.write("\n")
    sign = {"format": "engine.template/1", "guid": "7b1e4c22-9d35-4a80-b6f1-2e8c0d9a5b10",
            "name": "ApartmentStarLevelEntry3D", "objects": [{
                "id": 1, "name": "ApartmentStarLevelEntry3D", "layer": "SimSelected",
                "transform": {"p": [0, 0, 0], "r": [0, 0, 0, 1], "s": [1, 1, 1]},
                "components": [{"id": 2, "type": "BoxCollider", "fields": {"center": [1.5, 7, 0], "size": [2.5, 2.5, 2.5]}},
                               {"id": 3, "type": "ApartmentStarLevelEntry3D"}],
                "children": [{"id": 4, "name": "Art", "layer": "Sim",
                              "transform": {"p": [0, 0, 0], "r": [0, 0, 0, 1], "s": [1, 1, 1]},
                              "components": [{"id": 5, "type": "StaticMeshGroup", "fields": {"_allArray": [{
                                  "Id": 1, "MeshInfoList": [{"Mesh": {"$asset": {"guid": guid(MESH)}},
                                                             "Materials": [{"$asset": {"guid": guid(MATERIAL)}}]}],
                                  "LocalPosition": [0, 0, 0], "LocalRotation": [0, 0, 0, 1],
                                  "LocalScale": [1, 1, 1]}]}}]}]}]}
    with open(os.path.join(HERE, "ApartmentStarLevelEntry3D.json"), "w", encoding="utf-8") as f:
        json.dump(sign, f, ensure_ascii=False, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
