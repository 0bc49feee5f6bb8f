#!/usr/bin/env python3
"""Writes level 101's day-night manager into its sim scene: the sky and indoor gradients over the day (times in
percent), the light curve (night value over the day fraction) and the mask values. Replaces the object named
DayNightManager in place; every other object stays as it is. Ids 9900-9909. Edit here and rerun."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SCENE = os.path.join(HERE, "SimScene_Level_101_SimLevel_101.json")

NAVY = [0.16, 0.2, 0.42, 1]
ORANGE = [1.0, 0.62, 0.36, 1]
WHITE = [1, 1, 1, 1]
WARM = [1.0, 0.86, 0.6, 1]


def gradient(keys):
    return {"m_mode": 0, "m_serializedColorKeys": [{"color": c, "time": t} for t, c in keys],
            "m_serializedAlphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 1, "time": 100}]}


def day_night_manager():
    manager = {"id": 9901, "type": "DayNightManager",
               "fields": {"skyGradient": gradient([(0, NAVY), (25, ORANGE), (50, WHITE), (75, ORANGE), (100, NAVY)]),
                          "indoorSkyGradient": gradient([(0, WARM), (30, WHITE), (70, WHITE), (100, WARM)]),
                          "lightCurve": [{"time": 0, "value": 1}, {"time": 0.3, "value": 0},
                                         {"time": 0.7, "value": 0}, {"time": 1, "value": 1}],
                          "testColorValue": 12, "maskHalfLength": 600, "WorldPosOffset": [0, 0, 0]}}
    return {"id": 9900, "name": "DayNightManager", "layer": "Sim",
            "transform": {"p": [0, 0, 0], "r": [0, 0, 0, 1], "s": [1, 1, 1], "id": 9902}, "components": [manager]}


def main():
    with open(SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    obj = day_night_manager()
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
