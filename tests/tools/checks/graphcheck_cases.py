#!/usr/bin/env python3
"""The content build's graph checks: each fault names the file and the node; the shipped graphs and the
fixtures are what graphgen makes of their sources."""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "pack"))
import graphcheck  # noqa: E402


def graph(*objects, listed=None):
    return {"type": "ActorFlowGraphModel", "fields": {"nodes": [{"$ref": i} for i in (listed or [o["id"] for o in objects])]},
            "objects": list(objects)}


def node(i, kind, **fields):
    return {"id": i, "type": kind, "fields": fields}


entry = node(1, "EntryNode", Output={"$ref": 2})
cases = [
    ("a dangling link", graph(entry), "g.json: node 1 (EntryNode): a link names object 2"),
    ("two Default entries", graph(node(1, "EntryNode"), node(2, "EntryNode", Id="Default")),
     "g.json: node 2 (EntryNode): entry id 0 repeats node 1's"),
    ("no Default entry", graph(node(1, "DestroyNode")), "g.json: no entry node with the Default id"),
    ("weights and outputs disagree", graph(entry, node(2, "RandomSelectNode", OutputList=[None], RandomSelectWeight=[1, 2])),
     "g.json: node 2 (RandomSelectNode): RandomSelectWeight has 2 entries, OutputList 1"),
    ("an enum out of range", graph(entry, node(2, "MovePointNode", ActionType=3)),
     "g.json: node 2 (MovePointNode): ActionType 3 is not one of"),
    ("a query type by a wrong name", graph(entry, node(2, "ActorQueueNode", QueueQueryList=[{"Type": "FacilityCategory"}])),
     "g.json: node 2 (ActorQueueNode): a query of QueueQueryList has Type 'FacilityCategory'"),
]
failed = 0
for name, doc, expected in cases:
    errors = graphcheck.check_graph(doc, "g.json")
    if not any(expected in e for e in errors):
        print(f"FAIL {name}: {errors}")
        failed += 1
# Graphs of other types (the tutorial's) get the link check alone.
guide = {"type": "TutorialFlowGraphModel", "fields": {"nodes": [{"$ref": 1}]},
         "objects": [node(1, "TutorialStartNode", Next={"$ref": 7})]}
if not any("g.json: node 1 (TutorialStartNode): a link names object 7" in e for e in graphcheck.check_links(guide, "g.json")):
    print("FAIL a guide's dangling link was not named")
    failed += 1
guide["objects"].append(node(7, "TutorialEndNode"))
if graphcheck.check_links(guide, "g.json"):
    print("FAIL a sound guide was refused")
    failed += 1
ok = graph(entry, node(2, "MovePointNode", ActionType="RandomMove"))
if graphcheck.check_graph(ok, "g.json"):
    print("FAIL a sound graph was refused")
    failed += 1

# The committed outputs are graphgen's output of their sources.
for sources, out in [("content/graphs", "content/packages/assets"), ("tests/fixtures/graphs/src", "tests/fixtures/graphs")]:
    files = sorted(os.path.join(ROOT, sources, f) for f in os.listdir(os.path.join(ROOT, sources)) if f.endswith(".graph.json"))
    with tempfile.TemporaryDirectory() as tmp:
        rc = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "graphgen", "graphgen.py"), *files, "--out", tmp]).returncode
        if rc != 0:
            print(f"FAIL graphgen refused {sources}")
            failed += 1
            continue
        for f in files:
            asset = json.load(open(f, encoding="utf-8"))["asset"]
            made = open(os.path.join(tmp, asset), encoding="utf-8").read()
            kept = open(os.path.join(ROOT, out, asset), encoding="utf-8").read()
            if made != kept:
                print(f"FAIL {out}/{asset} is not graphgen's output of {os.path.relpath(f, ROOT)}: rerun tools/graphgen")
                failed += 1
print("graph checks:", "ok" if not failed else f"{failed} failed")
sys.exit(1 if failed else 0)
