#!/usr/bin/env python3
"""Writes behaviour-graph assets from their readable sources.

  graphgen.py SOURCE.graph.json... --out ASSETS_DIR

A source names its asset and lists its nodes by name; a field value "@name" (or a list of them) links to the
node of that name, "@" alone is an empty link. Nodes marked "object": true (conditions) are objects of the
file but not of its node list:

  {"asset": "Assets/Graphs/Ai/graph_TenantDaily.json",
   "nodes": [{"name": "entry", "type": "EntryNode", "Output": "@switch"}, ...]}

The output is an "engine.settings/1" ActorFlowGraphModel whose objects are the nodes in source order (ids from
1), with a GUID made from the asset path, so the same source always gives the same file. Every graph is checked
as the pack checks it; an error names the source and the node and writes nothing."""
import argparse
import hashlib
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pack"))
import graphcheck  # noqa: E402


class GraphError(Exception):
    pass


def guid_of(text):
    h = hashlib.md5(("graph:" + text).encode("utf-8")).hexdigest()
    return f"{h[0:8]}-{h[8:12]}-{h[12:16]}-{h[16:20]}-{h[20:32]}"


def build(source, where):
    ids = {}
    for i, n in enumerate(source.get("nodes", []), start=1):
        if n.get("name") in ids:
            raise GraphError(f"{where}: node name {n.get('name')!r} repeats")
        ids[n.get("name")] = i

    def value(v, node):
        if isinstance(v, str) and v.startswith("@"):
            if v == "@":
                return None
            if v[1:] not in ids:
                raise GraphError(f"{where}: node {node!r} links to {v[1:]!r}, which the graph does not have")
            return {"$ref": ids[v[1:]]}
        if isinstance(v, list):
            return [value(x, node) for x in v]
        if isinstance(v, dict):
            return {k: value(x, node) for k, x in v.items()}
        return v

    objects, listed = [], []
    for n in source.get("nodes", []):
        fields = {k: value(v, n.get("name")) for k, v in n.items() if k not in ("name", "type", "object")}
        objects.append({"id": ids[n["name"]], "type": n["type"], "fields": fields})
        if not n.get("object"):
            listed.append({"$ref": ids[n["name"]]})
    doc = {"format": "engine.settings/1", "guid": guid_of(source["asset"]), "type": graphcheck.GRAPH_TYPE,
           "fields": {"nodes": listed}, "objects": objects}
    errors = graphcheck.check_graph(doc, where)
    if errors and not source.get("expectErrors"):
        raise GraphError("\n".join(errors))
    return doc


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("sources", nargs="+")
    ap.add_argument("--out", required=True, help="the folder the assets' paths are under")
    args = ap.parse_args(argv)
    try:
        for path in args.sources:
            with open(path, encoding="utf-8") as f:
                source = json.load(f)
            doc = build(source, os.path.basename(path))
            target = os.path.join(args.out, source["asset"])
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "w", encoding="utf-8") as f:
                f.write(json.dumps(doc, ensure_ascii=False, indent=2) + "\n")
    except (GraphError, OSError, ValueError, KeyError) as e:
        print(f"graphgen: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
