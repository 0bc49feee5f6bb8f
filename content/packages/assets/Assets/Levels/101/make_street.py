#!/usr/bin/env python3
"""Writes the street objects of level 101's sim scene: the passer spawner with its sampled paths (and, in
their own functions, the street's other objects). Each function owns the top-level objects it names and
replaces them in place; every other object of the scene stays as it is. Ids start at 5500. Edit here and rerun."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SCENE = os.path.join(HERE, "SimScene_Level_101_SimLevel_101.json")


def transform(p, tid):
    return {"p": list(p), "r": [0, 0, 0, 1], "s": [1, 1, 1], "id": tid}


def sampled(a, b, step):
    """Points from a to b every `step` metres, both ends included."""
    d = [b[i] - a[i] for i in range(3)]
    length = sum(x * x for x in d) ** 0.5
    n = max(1, int(length / step))
    return [[round(a[i] + d[i] * k / n, 3) for i in range(3)] for k in range(n + 1)]


def passer_spawner():
    """Passers walk the pavement in front of the building, one path each way, every 2-6 s."""
    east = sampled((-14, 0, -3), (32, 0, -3), 2.0)
    west = sampled((32, 0, -4.2), (-14, 0, -4.2), 2.0)
    spawner = {"id": 5601, "type": "PasserActorSpawn",
               "fields": {"_sampleDistance": 2.0, "_minSpawnInterval": 2, "_maxSpawnInterval": 6,
                          "_nightCountFactor": 0.25, "_pathList": [east, west]}}
    return [{"id": 5600, "name": "PasserActorSpawn_Street", "layer": "Sim", "transform": transform((0, 0, 0), 5602),
             "components": [spawner]}]


def main():
    with open(SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    for make in (passer_spawner,):
        for obj in make():
            objects = scene["objects"]
            at = next((i for i, o in enumerate(objects) if o.get("name") == obj["name"]), None)
            if at is None:
                objects.append(obj)
            else:
                objects[at] = obj
    with open(SCENE, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
