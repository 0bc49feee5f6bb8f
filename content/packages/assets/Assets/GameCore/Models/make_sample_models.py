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


# The guide's two speakers, the boss and the secretary, as busts in the four moods the dialog shows, and the
# scene object "RenderSpeaker3D" that holds them: its first child the camera, its second the eight models in
# the dialog's order (boss idle, secretary idle, boss happy, secretary happy, boss confused, secretary
# surprised, boss embarrassed, secretary helpless).
SCENE = os.path.join(HERE, "..", "..", "Scenes", "GameMainScene_GameMain.json")
SPEAKER_GUID = "5a7d2c1e-9b34-4e6f-8a20-6c1d3e5f70%02d"
SKIN, EYE, MOUTH, BLUSH = (0.98, 0.82, 0.68, 1), (0.15, 0.12, 0.12, 1), (0.75, 0.25, 0.25, 1), (0.95, 0.55, 0.55, 1)
SPEAKERS = {"Boss": {"suit": (0.18, 0.22, 0.36, 1), "shirt": (0.95, 0.95, 0.97, 1), "hair": (0.2, 0.14, 0.1, 1),
                     "tie": (0.8, 0.2, 0.2, 1), "long_hair": False},
            "Secretary": {"suit": (0.86, 0.42, 0.5, 1), "shirt": (1, 0.96, 0.9, 1), "hair": (0.45, 0.25, 0.12, 1),
                          "tie": (0.98, 0.85, 0.3, 1), "long_hair": True}}
# mood: (arm poses as (left raise, right raise) in 0..1, mouth width, mouth height, blush)
MOODS = {"Idle": ((0, 0), 0.3, 0.06, False), "Happy": ((1, 1), 0.45, 0.16, False),
         "Surprised": ((0.6, 0), 0.18, 0.22, False), "Embarrassed": ((0, 0.8), 0.2, 0.05, True)}


def speaker_boxes(look, mood):
    (raise_l, raise_r), mw, mh, blush = MOODS[mood]
    b = [((0, -1.1, 0), (1.9, 1.6, 0.9), look["suit"]),            # shoulders and chest
         ((0, -0.75, -0.46), (0.5, 0.9, 0.04), look["shirt"]),      # shirt front
         ((0, -0.85, -0.49), (0.16, 0.7, 0.03), look["tie"]),       # tie or scarf
         ((0, -0.1, 0), (0.35, 0.3, 0.35), SKIN),                   # neck
         ((0, 0.55, 0), (1.0, 1.1, 0.9), SKIN),                     # head
         ((0, 1.17, 0.05), (1.08, 0.28, 1.0), look["hair"]),        # hair on top
         ((-0.22, 0.65, -0.46), (0.14, 0.14, 0.04), EYE),
         ((0.22, 0.65, -0.46), (0.14, 0.14, 0.04), EYE),
         ((0, 0.28, -0.46), (mw, mh, 0.04), MOUTH)]
    if look["long_hair"]:
        b += [((-0.56, 0.5, 0.1), (0.18, 1.2, 0.8), look["hair"]), ((0.56, 0.5, 0.1), (0.18, 1.2, 0.8), look["hair"])]
    if blush:
        b += [((-0.34, 0.45, -0.46), (0.2, 0.1, 0.03), BLUSH), ((0.34, 0.45, -0.46), (0.2, 0.1, 0.03), BLUSH)]
    for side, up in ((-1, raise_l), (1, raise_r)):
        # An arm hangs by the body, or rises beside the head as the mood lifts it.
        x = side * (1.1 + 0.1 * up)
        b.append(((x, -1.2 + 1.5 * up, 0), (0.35, 1.3, 0.5), look["suit"]))
        b.append(((x, -1.95 + 3.0 * up + (0.1 if up else 0), 0), (0.3, 0.3, 0.3), SKIN))
    return b


def speaker_object(oid, name, guid, active):
    return {"id": oid, "name": name, "active": active, "layer": 12,
            "transform": {"p": [0, 0, 0], "r": [0, 0, 0, 1], "s": [1, 1, 1]},
            "components": [{"id": oid + 1, "type": "MeshFilter", "fields": {"mesh": {"$asset": {"guid": guid}}}},
                           {"id": oid + 2, "type": "MeshRenderer", "fields": {"sharedMaterials": [
                               {"$asset": {"guid": "4e8a1f2b-6c3d-4b7e-9a15-0d2c3b4a5f86"}}]}}]}


def speaker_scene():
    order = [("Boss", "Idle"), ("Secretary", "Idle"), ("Boss", "Happy"), ("Secretary", "Happy"),
             ("Boss", "Surprised"), ("Secretary", "Surprised"), ("Boss", "Embarrassed"), ("Secretary", "Embarrassed")]
    models = []
    for i, (who, mood) in enumerate(order):
        name = "Speaker_%s_%s" % (who, mood)
        write(os.path.join(HERE, name + ".json"), mesh(name, SPEAKER_GUID % i, speaker_boxes(SPEAKERS[who], mood)))
        models.append(speaker_object(210 + 3 * i, name, SPEAKER_GUID % i, False))
    root = {"id": 200, "name": "RenderSpeaker3D",
            "transform": {"p": [200, -500, 0], "r": [0, 0, 0, 1], "s": [1, 1, 1]},
            "children": [
                {"id": 201, "name": "SpeakerCamera", "active": False,
                 "transform": {"p": [0, -0.2, -10], "r": [0, 0, 0, 1], "s": [1, 1, 1]},
                 "components": [{"id": 202, "type": "Camera", "fields": {
                     "orthographic": False, "fieldOfView": 24, "depth": -10, "cullingMask": 4096}}]},
                {"id": 203, "name": "Models", "transform": {"p": [0, 0, 0], "r": [0, 0.1305, 0, 0.9914], "s": [1, 1, 1]},
                 "children": models}]}
    with open(SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    scene["objects"] = [o for o in scene["objects"] if o["name"] != "RenderSpeaker3D"] + [root]
    with open(SCENE, "w", encoding="utf-8") as f:
        f.write(json.dumps(scene, indent=2, ensure_ascii=False) + "\n")


speaker_scene()

# The card packs of the album's opening show: one pack per pack type, each a sleeve with a flap and a card inside,
# and the three clips its scene object plays; "CardPackOpen" and "CardOut" start closed, as their first frames pose.
CARD_PACK_GUID = "7d3b5e91-4c2a-4f6e-b8d1-0a9c2e4f6b%02d"
CARD_PACK_TYPES = [("Base", (0.35, 0.6, 0.95, 1)), ("Rare", (0.68, 0.42, 0.92, 1)), ("Legend", (1, 0.76, 0.25, 1))]
SCENE = os.path.join(HERE, "..", "..", "Scenes", "GameMainScene_GameMain.json")


def pack_clip(name, guid, length, curves):
    return {"format": "engine.clip/1", "guid": guid, "name": name, "length": length, "frameRate": 60, "wrap": "Once",
            "curves": [{"path": path, "component": "Transform", "property": p, "keys": [[t, v, 0, 0] for t, v in k]}
                       for path, p, k in curves], "events": []}


def card_pack_models():
    card = [((0, 0, 0), (1.6, 2.3, 0.04), (0.98, 0.96, 0.9, 1)), ((0, 0.15, -0.03), (1.3, 1.4, 0.02), (0.55, 0.75, 0.9, 1))]
    write(os.path.join(HERE, "CardPackCard.json"), mesh("CardPackCard", CARD_PACK_GUID % 0, card))
    for i, (kind, colour) in enumerate(CARD_PACK_TYPES):
        light = tuple(min(1, c * 1.25) for c in colour[:3]) + (1,)
        sleeve = [((0, 0, 0), (2.0, 2.8, 0.3), colour), ((0, 0.2, -0.16), (1.2, 1.2, 0.02), light),
                  ((0, -1.0, -0.16), (1.6, 0.2, 0.02), (1, 1, 1, 1))]
        write(os.path.join(HERE, "CardPack%s.json" % kind), mesh("CardPack" + kind, CARD_PACK_GUID % (1 + 2 * i), sleeve))
        write(os.path.join(HERE, "CardPack%sFlap.json" % kind),
              mesh("CardPack%sFlap" % kind, CARD_PACK_GUID % (2 + 2 * i), [((0, 0.15, 0), (2.0, 0.3, 0.3), light)]))
    # Shared by the three models: the same child names under each.
    clips = {
        "CardPackOpen": (CARD_PACK_GUID % 10, 1.133, [
            ("Sleeve", "localScale.x", [(0, 0.2), (0.45, 1.1), (0.6, 1)]),
            ("Sleeve", "localScale.y", [(0, 0.2), (0.45, 1.1), (0.6, 1)]),
            ("Sleeve", "localEulerAngles.y", [(0, -180), (0.6, 0), (1.133, 0)]),
            ("Sleeve/Flap", "localEulerAngles.x", [(0, 0), (0.7, 0), (1.133, -120)]),
            ("Card", "localPosition.y", [(0, 0), (1.133, 0)])]),
        "CardOut": (CARD_PACK_GUID % 11, 0.79, [
            ("Card", "localPosition.y", [(0, 0), (0.5, 2.4), (0.79, 2.6)]),
            ("Card", "localPosition.z", [(0, 0), (0.79, -1.5)]),
            ("Sleeve/Flap", "localEulerAngles.x", [(0, -120), (0.79, -120)])]),
        "CardOutEmpty": (CARD_PACK_GUID % 12, 0.79, [
            ("Card", "localPosition.y", [(0, 0), (0.5, 2.4), (0.79, 2.6)]),
            ("Card", "localPosition.z", [(0, 0), (0.79, -1.5)]),
            ("Sleeve", "localScale.x", [(0, 1), (0.5, 1), (0.79, 0.85)]),
            ("Sleeve", "localScale.y", [(0, 1), (0.5, 1), (0.79, 0.85)]),
            ("Sleeve/Flap", "localEulerAngles.x", [(0, -120), (0.79, -150)])]),
    }
    for name, (guid, length, curves) in clips.items():
        write(os.path.join(HERE, "CardPack_%s.json" % name), pack_clip(name, guid, length, curves))
    return clips


def card_pack_scene(clips):
    # The pack's object in the main scene, put in (or replaced) by id range 900+, clear of the other sample objects.
    material = {"$asset": {"guid": "4e8a1f2b-6c3d-4b7e-9a15-0d2c3b4a5f86"}}
    ids = iter(range(900, 1000))
    tf = lambda p, s=(1, 1, 1): {"p": list(p), "r": [0, 0, 0, 1], "s": list(s)}

    def shape(name, guid, p, kids=()):
        o = {"id": next(ids), "name": name, "layer": 12, "transform": tf(p),
             "components": [{"id": next(ids), "type": "MeshFilter", "fields": {"mesh": {"$asset": {"guid": guid}}}},
                            {"id": next(ids), "type": "MeshRenderer", "fields": {"sharedMaterials": [material]}}]}
        if kids:
            o["children"] = list(kids)
        return o

    root_id, cam_id = next(ids), next(ids)
    camera = {"id": cam_id, "name": "CardPackCamera", "active": False, "transform": tf((0, 1.0, -18)),
              "components": [{"id": next(ids), "type": "Camera",
                              "fields": {"orthographic": False, "fieldOfView": 30, "depth": -10, "cullingMask": 4096,
                                         "backgroundColor": [0.08, 0.08, 0.14, 1]}}]}
    models, anims = [], {}
    for i, (kind, _) in enumerate(CARD_PACK_TYPES):
        anim_id = None
        oid = next(ids)
        card = shape("Card", CARD_PACK_GUID % 0, (0, 0, 0.05))
        flap = shape("Flap", CARD_PACK_GUID % (2 + 2 * i), (0, 1.4, 0))
        sleeve = shape("Sleeve", CARD_PACK_GUID % (1 + 2 * i), (0, 0, 0), [flap])
        anim_id = next(ids)
        anims[kind] = anim_id
        models.append({"id": oid, "name": "CardPack" + kind, "active": False, "layer": 12, "transform": tf((0, 0, 0)),
                       "components": [{"id": anim_id, "type": "SimpleAnimation", "fields": {"Clips": [
                           {"PlayName": n, "Clip": {"$asset": {"guid": g, "local": 0}}} for n, (g, _, _) in clips.items()]}}],
                       "children": [card, sleeve]})
    root = {"id": root_id, "name": "CardCollectionCardPack3D", "transform": tf((200, -500, 0)),
            "components": [{"id": next(ids), "type": "CardCollectionCardPack3D",
                            "fields": {"_objCamera": {"$ref": cam_id}, "_animCardPackBase": {"$ref": anims["Base"]},
                                       "_animCardPackRare": {"$ref": anims["Rare"]},
                                       "_animCardPackLegend": {"$ref": anims["Legend"]}}}],
            "children": [camera] + models}
    with open(SCENE) as f:
        scene = json.load(f)
    objects = [o for o in scene["objects"] if o.get("name") != "CardCollectionCardPack3D"]
    scene["objects"] = objects + [root]
    with open(SCENE, "w") as f:
        f.write(json.dumps(scene, indent=2, ensure_ascii=False) + "\n")


card_pack_scene(card_pack_models())
