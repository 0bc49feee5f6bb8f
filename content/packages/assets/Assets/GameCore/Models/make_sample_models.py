#!/usr/bin/env python3
# Writes the sample models shown through render textures: the pig of the pig bank and the three garage cars,
# each a few vertex-coloured boxes (the Static shader multiplies vertex colour by the light).
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CARS = os.path.join(HERE, "..", "..", "Home", "cars")


def box(centre, size, colour, verts, normals, colours, indices):
    cx, cy, cz = centre
    hx, hy, hz = (s / 2 for s in size)
    faces = [((1, 0, 0), (0, 1, 0), (0, 0, 1)), ((-1, 0, 0), (0, 1, 0), (0, 0, -1)),
             ((0, 1, 0), (0, 0, 1), (1, 0, 0)), ((0, -1, 0), (0, 0, -1), (1, 0, 0)),
             ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (-1, 0, 0), (0, 1, 0))]
    for n, u, v in faces:
        base = len(verts)
        for su, sv in ((-1, -1), (-1, 1), (1, 1), (1, -1)):
            p = [n[i] + su * u[i] + sv * v[i] for i in range(3)]
            verts.append([round(cx + p[0] * hx, 4), round(cy + p[1] * hy, 4), round(cz + p[2] * hz, 4)])
            normals.append(list(n))
            colours.append(list(colour))
        indices += [base, base + 1, base + 2, base, base + 2, base + 3]


def mesh(name, guid, boxes):
    verts, normals, colours, indices = [], [], [], []
    for b in boxes:
        box(*b, verts, normals, colours, indices)
    return {"format": "engine.object/1", "guid": guid, "type": "Mesh", "name": name,
            "fields": {"vertices": verts, "normals": normals, "colors": colours, "subMeshes": [indices]}}


def write(path, obj):
    with open(path, "w") as f:
        f.write(json.dumps(obj, indent=1) + "\n")


PINK, SNOUT, DARK, COIN = (0.96, 0.62, 0.72, 1), (0.98, 0.75, 0.82, 1), (0.25, 0.15, 0.2, 1), (1, 0.8, 0.2, 1)
pig = [((0, 0, 0), (2.4, 1.6, 1.6), PINK),            # body
       ((-1.45, 0.2, 0), (0.5, 0.6, 0.7), SNOUT),      # snout
       ((-0.9, 0.9, 0.45), (0.3, 0.35, 0.2), PINK),    # ears
       ((-0.9, 0.9, -0.45), (0.3, 0.35, 0.2), PINK),
       ((-0.95, 0.4, -0.81), (0.15, 0.15, 0.04), DARK),  # an eye, on the side the camera sees
       ((0, 0.85, 0), (0.8, 0.1, 0.15), DARK),         # coin slot
       ((0, 1.05, 0), (0.5, 0.5, 0.1), COIN)]          # a coin going in
for x in (-0.7, 0.7):
    for z in (-0.5, 0.5):
        pig.append(((x, -1.0, z), (0.4, 0.5, 0.4), PINK))
write(os.path.join(HERE, "PigBankPig.json"), mesh("PigBankPig", "9b3e4c1d-7a2f-4e58-b6d0-3f1a2c4e5d70", pig))

TYRE, GLASS = (0.12, 0.12, 0.14, 1), (0.6, 0.8, 0.95, 1)
cars = {"car_1": ("a7c2e9f4-1b3d-4c6e-8f0a-2d4b6c8e0f11", (0.62, 0.36, 0.86, 1), 1.0),
        "car_2": ("b8d3fa05-2c4e-4d7f-901b-3e5c7d9f1a22", (0.93, 0.62, 0.14, 1), 0.6),
        "car_3": ("c9e40b16-3d5f-4e80-a12c-4f6d8e0a2b33", (0.28, 0.2, 0.4, 1), 1.2)}
for name, (guid, paint, cabin) in cars.items():
    boxes = [((0, 0.6, 0), (4.2, 0.9, 1.8), paint),
             ((-0.2, 1.35, 0), (2.0 * cabin, 0.7, 1.6), GLASS)]
    for x in (-1.4, 1.4):
        for z in (-0.85, 0.85):
            boxes.append(((x, 0.3, z), (0.7, 0.6, 0.3), TYRE))
    write(os.path.join(CARS, name + "_model.json"), mesh(name + "_model", guid, boxes))


# The luck-drop box: a chest with a lid, a gold band and a lock, and the five clips its scene object plays on the
# model below the box (the box's own scale is the box type's).
def clip(name, guid, length, curves, wrap="Once"):
    return {"format": "engine.clip/1", "guid": guid, "name": name, "length": length, "frameRate": 60, "wrap": wrap,
            "curves": [{"path": "Model", "component": "Transform", "property": p, "keys": [[t, v, 0, 0] for t, v in k]}
                       for p, k in curves], "events": []}


def luck_drop_box():
    wood, band, lock, lid = (0.9, 0.52, 0.26, 1), (1, 0.85, 0.3, 1), (0.95, 0.95, 1, 1), (1, 0.62, 0.32, 1)
    boxes = [((0, 0, 0), (2.2, 1.4, 1.5), wood),
             ((0, 0.95, 0), (2.3, 0.5, 1.6), lid),
             ((0, 0.2, 0), (2.25, 0.2, 1.55), band),
             ((-0.8, 0.3, 0), (0.2, 1.6, 1.56), band),
             ((0.8, 0.3, 0), (0.2, 1.6, 1.56), band),
             ((0, 0.35, -0.8), (0.4, 0.5, 0.1), lock)]
    write(os.path.join(HERE, "LuckDropBox.json"), mesh("LuckDropBox", "2f6a9c3e-8d41-4b7a-a5e2-7c0d1b3f9e50", boxes))
    # Clips that do not grow or shrink the box hold it at its full size: a pose taken after the show's start
    # must not leave it small.
    ONE = [("localScale." + a, [(0, 1), (1, 1)]) for a in "xyz"]
    clips = {
        "SPBox_Show": ("2f6a9c3e-8d41-4b7a-a5e2-7c0d1b3f9e51", 0.5,
                       [("localScale.x", [(0, 0.6), (0.35, 1.1), (0.5, 1)]), ("localScale.y", [(0, 0.6), (0.35, 1.1), (0.5, 1)]),
                        ("localScale.z", [(0, 0.6), (0.35, 1.1), (0.5, 1)])]),
        "SPBox_Zhuan": ("2f6a9c3e-8d41-4b7a-a5e2-7c0d1b3f9e52", 0.8,
                        [("localEulerAngles.y", [(0, 0), (0.8, 360)]), ("localPosition.y", [(0, 0), (0.4, 0.4), (0.8, 0)])] + ONE),
        "SPBox_Idle": ("2f6a9c3e-8d41-4b7a-a5e2-7c0d1b3f9e53", 1.0,
                       [("localEulerAngles.z", [(0, 0), (0.25, 6), (0.5, -6), (0.75, 6), (1.0, 0)])] + ONE),
        "SPBox_Idle_jingzhi": ("2f6a9c3e-8d41-4b7a-a5e2-7c0d1b3f9e54", 1.0, [("localPosition.y", [(0, 0), (1.0, 0)])] + ONE),
        "SPBox_end": ("2f6a9c3e-8d41-4b7a-a5e2-7c0d1b3f9e55", 0.9,
                      [("localScale.x", [(0, 1), (0.5, 1.3), (0.9, 0.01)]), ("localScale.y", [(0, 1), (0.5, 1.3), (0.9, 0.01)]),
                       ("localScale.z", [(0, 1), (0.5, 1.3), (0.9, 0.01)]), ("localEulerAngles.y", [(0, 0), (0.9, 720)])]),
    }
    for name, (guid, length, curves) in clips.items():
        write(os.path.join(HERE, "LuckDropBox_" + name + ".json"), clip(name, guid, length, curves))


luck_drop_box()


# A backdrop behind the box per box type, from a cool blue to a warm gold as the stars rise.
BACKDROPS = [(0.2, 0.3, 0.5, 1), (0.2, 0.45, 0.45, 1), (0.35, 0.25, 0.55, 1), (0.55, 0.25, 0.4, 1), (0.7, 0.5, 0.15, 1)]
for i, colour in enumerate(BACKDROPS):
    write(os.path.join(HERE, "LuckDropBg%d.json" % (i + 1)),
          mesh("LuckDropBg%d" % (i + 1), "2f6a9c3e-8d41-4b7a-a5e2-7c0d1b3f9e6%d" % i, [((0, 0, 3), (14, 14, 0.2), colour)]))
