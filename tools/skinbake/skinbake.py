#!/usr/bin/env python3
"""Bakes crowd skeletons and skinned meshes from a readable rig file.

  skinbake.py RIG.json OUT_DIR

The rig names its bones (name, parent, bind position), the exported bones, its clips (length, loop, keys of
local bone rotations in degrees about x, y, z and position offsets, sampled at the rig's frame rate and
interpolated linearly) and its bodies (one list of boxes per level of detail, each box on one bone and of one part: skin, hair, top,
trousers, or none for shoes, eyes and noses, which the game colours by each figure's look). It writes

  <skeleton>.json   a SkeletonAsset: per clip the compressed bone records (7 variable-length integers per bone
                    and frame: position quantised in the clip's ranges, smallest-three rotation), the exported
                    bones' poses, and the packing of every clip into one GPU-skinning texture;
  <mesh>.json       a SkeletalMeshAsset per body: per level the vertices, triangles, bone weights (UV2, UV3),
                    part weights (one colour channel a part) and bind poses, every clip's vertex-animation record waiting to be baked;
  *.bin             the byte fields beside them.

Only the Python standard library is used; the output is the same for the same rig."""
import json
import math
import os
import struct
import sys
import uuid

ROT_BITS = 12
PRECISION = 0.0001
TEXTURE_WIDTH = 256
PARTS = {"skin": (1, 0, 0, 0), "hair": (0, 1, 0, 0), "top": (0, 0, 1, 0), "trousers": (0, 0, 0, 1), "none": (0, 0, 0, 0)}


def guid(name):
    return str(uuid.uuid5(uuid.NAMESPACE_URL, "hearthold/skins/" + name))


# ---- maths: quaternions (x, y, z, w), rigid transforms (q, p) ----

def q_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)


def q_euler(deg):
    x, y, z = (math.radians(v) * 0.5 for v in deg)
    qx = (math.sin(x), 0.0, 0.0, math.cos(x))
    qy = (0.0, math.sin(y), 0.0, math.cos(y))
    qz = (0.0, 0.0, math.sin(z), math.cos(z))
    return q_mul(q_mul(qy, qx), qz)


def q_conj(q):
    return (-q[0], -q[1], -q[2], q[3])


def q_rotate(q, v):
    p = q_mul(q_mul(q, (v[0], v[1], v[2], 0.0)), q_conj(q))
    return (p[0], p[1], p[2])


def t_mul(a, b):  # a then b in a's frame: a * b
    return (q_mul(a[0], b[0]), tuple(x + y for x, y in zip(q_rotate(a[0], b[1]), a[1])))


def t_inv(a):
    qi = q_conj(a[0])
    p = q_rotate(qi, a[1])
    return (qi, (-p[0], -p[1], -p[2]))


IDENTITY = ((0.0, 0.0, 0.0, 1.0), (0.0, 0.0, 0.0))


# ---- the clip format ----

def varint(value, out):
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return


def bounded_range(lo, hi):
    lo, hi = lo - 0.01, hi + 0.01
    steps = int(math.ceil((hi - lo) / PRECISION))
    bits = max(1, steps.bit_length())
    return {"minValue": lo, "maxValue": hi, "precision": PRECISION, "requiredBits": bits, "mask": (1 << bits) - 1}


def f32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def quantize(r, v):
    v = min(max(v, r["minValue"]), r["maxValue"])
    inv = f32(1.0 / f32(r["precision"]))
    return int(f32((f32(v) - f32(r["minValue"])) * inv) + 0.5) & r["mask"]


def smallest_three(q):
    half = float(1 << (ROT_BITS - 1))
    largest = 0
    for i in range(1, 4):
        if abs(q[i]) > abs(q[largest]):
            largest = i
    scale = half * 1.4142133
    neg = q[largest] < 0
    kept = [int(half - scale * q[i]) if neg else int(half + scale * q[i]) for i in range(4) if i != largest]
    return [largest] + kept


# ---- the rig ----

def sample(clip, bone, t):
    keys = clip["keys"]
    rot, pos = [0.0, 0.0, 0.0], [0.0, 0.0, 0.0]
    before = [k for k in keys if k["t"] <= t]
    after = [k for k in keys if k["t"] > t]
    a = before[-1] if before else keys[0]
    b = after[0] if after else a
    u = 0.0 if b is a else (t - a["t"]) / (b["t"] - a["t"])
    ra, rb = a.get("bones", {}).get(bone, {}), b.get("bones", {}).get(bone, {})
    for i in range(3):
        rot[i] = ra.get("rot", [0, 0, 0])[i] * (1 - u) + rb.get("rot", [0, 0, 0])[i] * u
        pos[i] = ra.get("pos", [0, 0, 0])[i] * (1 - u) + rb.get("pos", [0, 0, 0])[i] * u
    return rot, pos


def model_poses(rig, clip, t):
    out = {}
    for bone in rig["bones"]:
        rot, offset = sample(clip, bone["name"], t) if clip else ([0, 0, 0], [0, 0, 0])
        local = (q_euler(rot), tuple(a + b for a, b in zip(bone["position"], offset)))
        parent = out.get(bone.get("parent")) if bone.get("parent") else IDENTITY
        out[bone["name"]] = t_mul(parent, local)
    return [out[b["name"]] for b in rig["bones"]]


def pack_transforms(ts):
    return b"".join(struct.pack("<7f", *t[0], *t[1]) for t in ts)


def write_bin(out_dir, name, data):
    with open(os.path.join(out_dir, name), "wb") as f:
        f.write(data)
    return {"$file": name}


def box(center, size, shared):
    cx, cy, cz = center
    sx, sy, sz = (s * 0.5 for s in size)
    corners = [(cx + x * sx, cy + y * sy, cz + z * sz) for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]
    faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    if shared:
        tris = []
        for a, b, c, d in faces:
            tris += [a, b, c, a, c, d]
        return corners, tris
    verts, tris = [], []
    for face in faces:
        base = len(verts)
        verts += [corners[i] for i in face]
        tris += [base, base + 1, base + 2, base, base + 2, base + 3]
    return verts, tris


def bake(rig_path, out_dir):
    with open(rig_path, encoding="utf-8") as f:
        rig = json.load(f)
    bones = [b["name"] for b in rig["bones"]]
    fps = rig.get("fps", 25)
    bind = model_poses(rig, None, 0)
    inv_bind = [t_inv(t) for t in bind]
    name = rig["skeleton"]

    clips, texel = [], 0
    all_pos = []
    frames_of = []
    for clip in rig["clips"]:
        frames = int(round(clip["length"] * fps)) + 1
        skin = []
        exported = []
        for f in range(frames):
            poses = model_poses(rig, clip, min(f / fps, clip["length"]))
            skin += [t_mul(poses[i], inv_bind[i]) for i in range(len(bones))]
            exported += [poses[bones.index(e)] for e in rig["export"]]
        frames_of.append((clip, frames, skin, exported))
        all_pos += [c for t in skin for c in t[1]]
    pos_lo, pos_hi = min(all_pos) - 0.1, max(all_pos) + 0.1

    for i, (clip, frames, skin, exported) in enumerate(frames_of):
        ranges = [bounded_range(min(t[1][k] for t in skin), max(t[1][k] for t in skin)) for k in range(3)]
        data = bytearray()
        for q, p in skin:
            for k in range(3):
                varint(quantize(ranges[k], p[k]), data)
            for v in smallest_three(q):
                varint(v, data)
        clips.append({
            "Name": clip["name"], "Length": clip["length"], "FrameRate": float(fps), "FrameInterval": 1.0 / fps,
            "FrameCount": frames, "IsLoop": clip.get("loop", True), "IsCoreVertexAnim": False,
            "ExportBoneData": write_bin(out_dir, "%s_%s_export.bin" % (name, clip["name"]), pack_transforms(exported)),
            "CompressedData": write_bin(out_dir, "%s_%s.bin" % (name, clip["name"]), bytes(data)),
            "BoundedRange0": ranges[0], "BoundedRange1": ranges[1], "BoundedRange2": ranges[2],
            "DecompressedDataLength": frames * len(bones), "GpuSkinningAnimDataStartIndex": texel,
        })
        texel += frames * len(bones) * 3
    height = max(1, -(-texel // TEXTURE_WIDTH))
    skeleton = {
        "format": "engine.settings/1", "guid": guid(name), "type": "SkeletonAsset",
        "fields": {
            "AnimTextureAccuracy": 0, "BonePosPrecision": PRECISION, "BoneRotBitsPerElement": ROT_BITS,
            "AnimMaxFPS": fps, "EnableGpuSkinning": True,
            "ExportBoneList": [{"Name": e, "Index": bones.index(e)} for e in rig["export"]],
            "_gpuSkinningTextureSizeList": [{"Size": {"x": TEXTURE_WIDTH, "y": height},
                                             "AnimClipDataIndexs": list(range(len(clips))), "UsedDataLength": texel}],
            "_animClipDataList": clips,
            "_minMaxBonePosBounds": [pos_lo, pos_hi],
            "_boneCount": len(bones), "_exportBoneCount": len(rig["export"]),
        },
    }
    written = [name + ".json"]
    with open(os.path.join(out_dir, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(skeleton, f, ensure_ascii=False, indent=1)
        f.write("\n")

    for body in rig["bodies"]:
        lods, vlo, vhi = [], 0.0, 0.0
        for level, boxes in enumerate(body["lods"]):
            verts, tris, uv2, parts = [], [], [], []
            for b in boxes:
                v, t = box(b["center"], b["size"], b.get("shared", level > 0))
                tris += [len(verts) + i for i in t]
                verts += v
                uv2 += [(float(bones.index(b["bone"])), 1.0, 0.0, 0.0)] * len(v)
                parts += [PARTS[b["part"]]] * len(v)
            vlo = min([vlo] + [c for v in verts for c in v])
            vhi = max([vhi] + [c for v in verts for c in v])
            prefix = "%s_lod%d" % (body["name"], level)
            lods.append({
                "Bindposes": write_bin(out_dir, prefix + "_bind.bin", pack_transforms(bind)),
                "_animClipVertexAnimDataList": [{"VertexAnimDataStartIndex": 0, "VertexAnimTextureIndex": 0,
                                                 "State": 0} for _ in clips],
                "_meshVertices": write_bin(out_dir, prefix + "_vertices.bin",
                                           b"".join(struct.pack("<3f", *v) for v in verts)),
                "_meshUv2": write_bin(out_dir, prefix + "_uv2.bin", b"".join(struct.pack("<4f", *u) for u in uv2)),
                "_meshUv3": write_bin(out_dir, prefix + "_uv3.bin", struct.pack("<4f", 0, 0, 0, 0) * len(verts)),
                "_meshColors": write_bin(out_dir, prefix + "_colors.bin",
                                         b"".join(struct.pack("<4f", *c) for c in parts)),
                "_meshTriangles": write_bin(out_dir, prefix + "_triangles.bin", struct.pack("<%dI" % len(tris), *tris)),
            })
            print("%s level %d: %d vertices" % (body["name"], level, len(verts)))
        margin = 1.0
        mesh = {
            "format": "engine.settings/1", "guid": guid(body["name"]), "type": "SkeletalMeshAsset",
            "fields": {
                "Skeleton": {"$asset": {"guid": guid(name)}},
                "Material_SrpBatcher": {"$asset": {"guid": rig["material"]}},
                "Material_GpuInstancing": {"$asset": {"guid": rig["material"]}},
                "EnableVertexAnim": True,
                "_bakeMeshInfoList": lods,
                "MinMaxVertexPosOffset": [0, 0],
                "_minMaxVertexPosBounds": [vlo - margin, vhi + margin],
                "_coreVertexAnimInitComplete": True,
            },
        }
        with open(os.path.join(out_dir, body["name"] + ".json"), "w", encoding="utf-8") as f:
            json.dump(mesh, f, ensure_ascii=False, indent=1)
            f.write("\n")
        written.append(body["name"] + ".json")
    return written


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    for w in bake(argv[1], argv[2]):
        print("wrote", w)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
