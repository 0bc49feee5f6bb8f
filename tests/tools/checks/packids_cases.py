#!/usr/bin/env python3
"""The content build refuses a scene or template that uses one id twice, counting objects, components and
transforms, and passes one whose references merely repeat ids."""
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "pack"))
import pack  # noqa: E402

ok = {"objects": [{"id": 1, "name": "A", "transform": {"id": 2}, "components": [
    {"id": 3, "type": "Image", "fields": {"target": {"$ref": 1}, "other": {"$ref": 3}}}]}]}
cases = [
    ("references repeat ids", ok, []),
    ("two objects", {"objects": [{"id": 1, "name": "A"}, {"id": 1, "name": "B"}]}, [1]),
    ("an object and a component", {"objects": [{"id": 4, "name": "A", "components": [{"id": 4, "type": "X"}]}]}, [4]),
    ("a transform and a nested object", {"objects": [{"id": 1, "name": "A", "transform": {"id": 7},
                                                      "children": [{"id": 7, "name": "B"}]}]}, [7]),
]
failed = 0
for what, doc, want in cases:
    got = sorted(i for i, n in pack.scene_ids(doc).items() if n > 1)
    if got != want:
        print(f"{what}: repeated {got}, expected {want}")
        failed += 1
sys.exit(1 if failed else 0)
