#!/usr/bin/env python3
"""Lays out the app folder's settings assets and asset bundles from the readable content.

  content/settings/*.json      -> <out>/Resources/GameConfigs/*.json  (BuildRuntimeConfig.json -> <out>/Resources/)
  content/settings/<dir>/*.json -> <out>/Resources/GameConfigs/<dir>/*.json  (graph assets)
  content/resources/**         -> <out>/Resources/**  (built-in resources other than settings, as they are)
  content/shaders/*.vert|frag  -> <out>/Resources/Shaders/ with the manifest Shaders.json ([{"name", "files",
                               "keywords"}], from each file's "// shader:" and "// keywords:" lines); a material
                               of the packages that names a shader the manifest lacks fails the pack
  content/packages/packages.json + content/packages/assets/**  -> <out>/AssetBundles/<bundle>/...
                               and the package manifest inside <out>/Resources/GameConfigs/AssetBundleRuntimeConfig.json

packages.json:
  {"packages": [{"name": "AppLaunch", "bundles": ["ui_launch"]}, ...],
   "bundles": [{"name": "ui_launch", "dependencies": ["core"],
                "assets": [{"path": "Assets/UI/Launch/LaunchTips.json", "aliases": ["UIPages_AppLaunchPage"]}]}]}
Each asset is a content file under content/packages/assets/<path> with "format" and "guid" at the top. A scene
file ("engine.scene/1") makes its bundle a scene bundle. A package lists the bundles it needs; the bundles those
depend on are added to it here. A {"$file": name} that is not beside its content file is taken from the same folder
under --baked (files the build makes, such as navigation meshes). Level scenes are written with their art
controls' art in its neutral state (sceneprep.py). Every behaviour graph is checked (graphcheck.py), and
the links of the settings' graphs (the tutorial's): a broken one fails the pack, naming the file and the node. Only the Python standard library is used.
"""
import argparse
import hashlib
import json
import os
import shutil
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import graphcheck  # noqa: E402
import sceneprep  # noqa: E402

SCENE_FORMAT = "engine.scene/1"
SETTINGS_FORMAT = "engine.settings/1"


class PackError(Exception):
    pass


def read_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        raise PackError(f"{path}: {e}")


def write_json(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(doc, ensure_ascii=False, indent=2) + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return text.encode("utf-8")


def name_guid(text):
    """A stable GUID text for files the pack itself makes."""
    h = hashlib.md5(text.encode("utf-8")).hexdigest()
    return f"{h[0:8]}-{h[8:12]}-{h[12:16]}-{h[16:20]}-{h[20:32]}"


def plain_relative(path):
    parts = path.replace("\\", "/").split("/")
    return bool(path) and not os.path.isabs(path) and ".." not in parts


def objects_of(doc):
    """(local id, type, name) of every object a content file holds, main object first."""
    fmt = doc.get("format", "")
    if fmt == SETTINGS_FORMAT:
        return [(0, doc.get("type", ""), "")]
    if fmt == "engine.object/1":
        return [(0, doc.get("type", ""), "")]
    if fmt == "engine.texture/1":
        out = [(0, "Texture2D", "")]
        for s in doc.get("sprites", []):
            out.append((int(s["local"]), "Sprite", s.get("name", "")))
        return out
    if fmt == "engine.text/1":
        return [(0, "TextAsset", "")]
    if fmt == "engine.template/1":
        return [(0, "Template", doc.get("name", ""))]
    if fmt == SCENE_FORMAT:
        return [(0, "Scene", doc.get("name", ""))]
    if fmt == "engine.navmesh/1":
        return [(0, "NavMesh", "")]
    return [(0, fmt, "")]


def file_refs(node, out):
    """Names of the {"$file": name} bytes a content file keeps beside itself."""
    if isinstance(node, dict):
        if isinstance(node.get("$file"), str):
            out.add(node["$file"])
        for v in node.values():
            file_refs(v, out)
    elif isinstance(node, list):
        for v in node:
            file_refs(v, out)


def layout_settings(settings_dir, out_dir):
    resources = os.path.join(out_dir, "Resources")
    configs = os.path.join(resources, "GameConfigs")
    shutil.rmtree(configs, ignore_errors=True)
    os.makedirs(configs, exist_ok=True)
    docs = {}
    for name in sorted(os.listdir(settings_dir)):
        if not name.endswith(".json"):
            continue
        doc = read_json(os.path.join(settings_dir, name))
        if doc.get("format") != SETTINGS_FORMAT:
            raise PackError(f"{name}: not an {SETTINGS_FORMAT} file")
        stem = name[:-5]
        if stem != doc.get("type") and not stem.startswith(doc.get("type", "") + "_"):
            raise PackError(f"{name}: file name does not match its type {doc.get('type')!r}")
        docs[stem] = doc
    if "BuildRuntimeConfig" not in docs:
        raise PackError("content/settings has no BuildRuntimeConfig.json")
    for stem, doc in docs.items():
        target = os.path.join(resources if stem == "BuildRuntimeConfig" else configs, stem + ".json")
        if stem != "AssetBundleRuntimeConfig":
            write_json(target, doc)
    # Graph assets the settings name live in sub-folders (content/settings/Tutorial/*.json ->
    # GameConfigs/Tutorial/*.json); they are settings assets of their graph's type.
    for sub in sorted(os.listdir(settings_dir)):
        folder = os.path.join(settings_dir, sub)
        if not os.path.isdir(folder):
            continue
        for name in sorted(os.listdir(folder)):
            if not name.endswith(".json"):
                continue
            doc = read_json(os.path.join(folder, name))
            if doc.get("format") != SETTINGS_FORMAT:
                raise PackError(f"{sub}/{name}: not an {SETTINGS_FORMAT} file")
            errors = graphcheck.check_links(doc, f"{sub}/{name}")
            if errors:
                raise PackError("\n".join(errors))
            write_json(os.path.join(configs, sub, name), doc)
    return docs


def layout_resources(resources_dir, out_dir):
    if not os.path.isdir(resources_dir):
        return
    resources = os.path.join(out_dir, "Resources")
    for name in sorted(os.listdir(resources_dir)):
        src = os.path.join(resources_dir, name)
        if not os.path.isdir(src) or name == "GameConfigs":
            raise PackError(f"content/resources/{name}: only folders other than GameConfigs belong there")
        dst = os.path.join(resources, name)
        shutil.rmtree(dst, ignore_errors=True)
        shutil.copytree(src, dst)


def layout_shaders(shaders_dir, out_dir):
    """Copies the shader sources and writes their manifest; returns the shader names."""
    dst = os.path.join(out_dir, "Resources", "Shaders")
    shutil.rmtree(dst, ignore_errors=True)
    if not os.path.isdir(shaders_dir):
        return set()
    os.makedirs(dst)
    shaders = {}
    for name in sorted(os.listdir(shaders_dir)):
        if not name.endswith((".vert", ".frag")):
            continue
        src = os.path.join(shaders_dir, name)
        shader, keywords = None, []
        with open(src, encoding="utf-8") as f:
            for line in f:
                line = line.strip()
                if line.startswith("// shader:"):
                    shader = line[len("// shader:"):].strip()
                elif line.startswith("// keywords:"):
                    keywords = line[len("// keywords:"):].split()
        if not shader:
            raise PackError(f"content/shaders/{name}: no \"// shader:\" line names its shader")
        entry = shaders.setdefault(shader, {"name": shader, "files": [], "keywords": []})
        entry["files"].append(name)
        for k in keywords:
            if k not in entry["keywords"]:
                entry["keywords"].append(k)
        shutil.copyfile(src, os.path.join(dst, name))
    for s in shaders.values():
        kinds = sorted(os.path.splitext(f)[1] for f in s["files"])
        if kinds != [".frag", ".vert"]:
            raise PackError(f"shader {s['name']}: needs one .vert and one .frag, has {s['files']}")
    write_json(os.path.join(dst, "Shaders.json"), {"shaders": sorted(shaders.values(), key=lambda s: s["name"])})
    return set(shaders)


def asset_documents(packages_dir):
    """Every JSON asset that reads, as (path relative to the packages folder, document)."""
    assets = os.path.join(packages_dir, "assets")
    for root, _, files in os.walk(assets):
        for name in sorted(files):
            if not name.endswith(".json"):
                continue
            path = os.path.join(root, name)
            try:
                doc = read_json(path)
            except PackError:
                continue
            yield os.path.relpath(path, packages_dir), doc


def check_material_shaders(packages_dir, shaders):
    for rel, doc in asset_documents(packages_dir):
        if not isinstance(doc, dict) or doc.get("type") != "Material":
            continue
        shader = (doc.get("fields") or {}).get("shader")
        if shader and shader not in shaders:
            raise PackError(f"{rel}: material names the shader {shader}, which content/shaders lacks")


def scene_ids(doc):
    """Every object, component and transform id a scene or template holds, with its count."""
    ids = {}

    def walk(x, key=None):
        if isinstance(x, dict):
            if isinstance(x.get("id"), int) and ("name" in x or "type" in x or key == "transform"):
                ids[x["id"]] = ids.get(x["id"], 0) + 1
            for k, v in x.items():
                walk(v, k)
        elif isinstance(x, list):
            for v in x:
                walk(v, key)

    walk(doc)
    return ids


def check_unique_ids(packages_dir):
    # References inside a scene or template name ids; two things under one id make one of them unreachable.
    for rel, doc in asset_documents(packages_dir):
        repeated = sorted(i for i, n in scene_ids(doc).items() if n > 1)
        if repeated:
            raise PackError(f"{rel}: ids used more than once: {repeated[:8]}")


def layout_packages(packages_dir, out_dir, runtime_config, baked_dir=None):
    listing = read_json(os.path.join(packages_dir, "packages.json"))
    assets_dir = os.path.join(packages_dir, "assets")
    bundles_out = os.path.join(out_dir, "AssetBundles")
    shutil.rmtree(bundles_out, ignore_errors=True)
    os.makedirs(bundles_out, exist_ok=True)

    bundle_specs = {}
    for b in listing.get("bundles", []):
        if b["name"] in bundle_specs:
            raise PackError(f"bundle {b['name']} listed twice")
        bundle_specs[b["name"]] = b
    for b in bundle_specs.values():
        for d in b.get("dependencies", []):
            if d not in bundle_specs:
                raise PackError(f"bundle {b['name']} depends on unknown bundle {d}")

    # The manifest graph: every record is an embedded object, shared by id.
    objects = []
    next_id = [1]

    def add(type_name, fields):
        oid = next_id[0]
        next_id[0] += 1
        objects.append({"id": oid, "type": type_name, "fields": fields})
        return oid

    bundle_ids = {}
    file_ids = {}
    seen_guids = {}
    for name, b in bundle_specs.items():
        folder = os.path.join(bundles_out, name)
        files, scenes, records = [], [], []
        manifest_entries, manifest_files = [], []
        for a in b.get("assets", []):
            path = a["path"]
            if not plain_relative(path):
                raise PackError(f"bundle {name}: asset path {path!r} leaves the content folder")
            src = os.path.join(assets_dir, path)
            doc = read_json(src)
            guid = doc.get("guid")
            if not isinstance(guid, str) or len(guid) != 36:
                raise PackError(f"{path}: no 36-character guid")
            if guid in seen_guids and seen_guids[guid] != path:
                raise PackError(f"{path}: guid {guid} already used by {seen_guids[guid]}")
            seen_guids[guid] = path
            if doc.get("format") == SETTINGS_FORMAT and doc.get("type") == graphcheck.GRAPH_TYPE:
                errors = graphcheck.check_graph(doc, path)
                if errors:
                    raise PackError("\n".join(errors))
            dst = os.path.join(folder, path)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            if doc.get("format") == SCENE_FORMAT and path.startswith("Assets/Levels/") and sceneprep.prepare(doc):
                write_json(dst, doc)  # the level's art in its neutral state
            else:
                shutil.copyfile(src, dst)
            extra = set()
            file_refs(doc, extra)
            for e in sorted(extra):
                if not plain_relative(e):
                    raise PackError(f"{path}: $file {e!r} leaves the content folder")
                beside = os.path.join(os.path.dirname(src), e)
                if not os.path.exists(beside) and baked_dir:
                    beside = os.path.join(baked_dir, os.path.dirname(path), e)
                if not os.path.exists(beside):
                    raise PackError(f"{path}: $file {e!r} is neither beside it nor baked")
                shutil.copyfile(beside, os.path.join(os.path.dirname(dst), e))
            objs = objects_of(doc)
            if doc.get("format") == SCENE_FORMAT:
                scenes.append({"path": path, "file": path})
            else:
                files.append({"path": path, "guid": guid, "file": path,
                              "objects": [{"local": l, "type": t, "name": n} for l, t, n in objs]})
            if path not in file_ids:
                file_ids[path] = add("GameAssetFileRuntime", {"AssetPath": path})
            aliases = list(a.get("aliases", []))
            local_aliases = a.get("localAliases", {})
            wanted = objs if doc.get("format") != SCENE_FORMAT else [(0, "Scene", "")]
            for l, _, _ in wanted:
                rec_aliases = aliases if l == 0 else list(local_aliases.get(str(l), []))
                records.append(add("GameAssetRuntime", {"AssetGuid": guid, "LocalId": l, "Aliases": rec_aliases,
                                                         "AssetFile": {"$ref": file_ids[path]}}))
                manifest_entries.append({"Guid": guid, "LocalId": l, "Asset": {"$asset": {"guid": guid, "local": l}}})
            manifest_files.append({"Guid": guid, "Assets": [{"$asset": {"guid": guid, "local": l}} for l, _, _ in objs]})
        is_scene = bool(scenes)
        if is_scene and files:
            raise PackError(f"bundle {name}: a scene bundle holds scenes only")
        if records and not is_scene:
            # The bundle's own index of its objects, loaded once the bundle is open.
            mpath = f"Assets/BuildAssetBundleTemp/{name}.asset"
            mdoc = {"format": SETTINGS_FORMAT, "guid": name_guid("manifest:" + name), "type": "AssetBundleManifest",
                    "fields": {"GameAssetMap": manifest_entries, "GameAssetFileMap": manifest_files}}
            write_json(os.path.join(folder, mpath), mdoc)
            files.append({"path": mpath, "guid": mdoc["guid"], "file": mpath,
                          "objects": [{"local": 0, "type": "AssetBundleManifest", "name": name}]})
        bundle_json = {"format": "engine.bundle/1", "name": name, "dependencies": b.get("dependencies", []),
                       "files": files, "scenes": scenes}
        data = write_json(os.path.join(folder, "bundle.json"), bundle_json)
        bundle_ids[name] = add("AssetBundleRuntime", {
            "Name": name, "FileName": name, "Crc": zlib.crc32(data) & 0xFFFFFFFF, "IsContainScene": is_scene,
            "GameAssetRuntimes": [{"$ref": r} for r in records], "Dependencies": []})
    for obj in objects:
        if obj["type"] == "AssetBundleRuntime":
            deps = bundle_specs[obj["fields"]["Name"]].get("dependencies", [])
            obj["fields"]["Dependencies"] = [{"$ref": bundle_ids[d]} for d in deps]

    def closure(names):
        out, stack = [], list(names)
        while stack:
            n = stack.pop(0)
            if n not in bundle_specs:
                raise PackError(f"package names unknown bundle {n}")
            if n in out:
                continue
            out.append(n)
            stack.extend(bundle_specs[n].get("dependencies", []))
        return out

    package_ids, package_names = [], set()
    for p in listing.get("packages", []):
        if p["name"] in package_names:
            raise PackError(f"package {p['name']} listed twice")
        package_names.add(p["name"])
        package_ids.append(add("GameAssetPackageRuntime", {
            "Name": p["name"], "AssetBundles": [{"$ref": bundle_ids[n]} for n in closure(p.get("bundles", []))]}))
    manifest_id = add("Manifest", {"GameAssetPackages": [{"$ref": i} for i in package_ids],
                                   "AssetBundleList": [{"$ref": bundle_ids[n]} for n in bundle_specs]})

    config = dict(runtime_config) if runtime_config else {"format": SETTINGS_FORMAT, "type": "AssetBundleRuntimeConfig"}
    fields = dict(config.get("fields", {}))
    fields["Manifest"] = {"$ref": manifest_id}
    config["fields"] = fields
    config["objects"] = objects
    write_json(os.path.join(out_dir, "Resources", "GameConfigs", "AssetBundleRuntimeConfig.json"), config)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--content", required=True, help="the content folder (holds settings/ and packages/)")
    ap.add_argument("--out", required=True, help="the app data folder to lay out")
    ap.add_argument("--baked", help="where the build puts the files it makes for the packages (by asset folder)")
    args = ap.parse_args(argv)
    try:
        docs = layout_settings(os.path.join(args.content, "settings"), args.out)
        layout_resources(os.path.join(args.content, "resources"), args.out)
        shaders = layout_shaders(os.path.join(args.content, "shaders"), args.out)
        check_material_shaders(os.path.join(args.content, "packages"), shaders)
        check_unique_ids(os.path.join(args.content, "packages"))
        layout_packages(os.path.join(args.content, "packages"), args.out, docs.get("AssetBundleRuntimeConfig"),
                        args.baked)
    except (PackError, KeyError) as e:
        print(f"pack: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
