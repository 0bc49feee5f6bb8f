#!/usr/bin/env python3
"""Gives every zone that can have a power outage a repair spot ("Repair" point) in its level scene, where the
repairman walks to fix it; a zone that has one is left alone, so a rerun changes nothing.

    add_repair_points.py SCENE.json...

Level 101's points come from add_level_points.py, which calls the same step."""
import json
import sys

from add_level_points import Ids, add_repair_points


def main(paths):
    for path in paths:
        with open(path, encoding="utf-8") as f:
            scene = json.load(f)
        add_repair_points(scene, Ids(scene))
        with open(path, "w", encoding="utf-8") as f:
            json.dump(scene, f, ensure_ascii=False, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main(sys.argv[1:])
