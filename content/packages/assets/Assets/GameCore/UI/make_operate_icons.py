#!/usr/bin/python3
"""Writes OperateIcons.json, the operate page's sample sprites (level 101's zone and facility icons, tenant
portraits, photos, quality and mood icons, tenant buff icons), and lists each sprite under the address the
game asks for in the "core" bundle. Rerun after the tables change."""
import json
import os

import icon_art as art
from icon_art import PACKAGES, load

PATH = "Assets/GameCore/UI/OperateIcons.json"
BUFF_PREFIX = "Assets/Diduzodiz/UI/Sprites/Addressable/Tenant/Buff/"
GREY_BG = "Assets/Diduzodiz/UI/Sprites/Addressable/Tenant/灰底.png"
SPECIAL_GREY_BG = BUFF_PREFIX + "特殊租客灰底.png"
LEVEL = 101
SIZE = 64
PER_ROW = 16


def addresses():
    out = []
    prefix = next(r["IconPathPrefix"] for r in load("TbSimLevel.json") if r["Id"] == LEVEL)
    zones = [z for z in load("TbDevZone.json") if z["Level"] == LEVEL]
    for z in zones:
        out += [prefix + z["IconPath"], prefix + z["TitleIconPath"]]
    ids = {z["Id"] for z in zones}
    types = {f["Type"] for f in load("TbFacility.json") if f["DevZone"] in ids}
    facility_prefix = load("TbFacilityTypeDataConfig.json")["IconPathPrefix"]
    for t in load("TbFacilityTypeData.json"):
        if t["FacilityType"] in types:
            out += [facility_prefix + l["IconPath"] for l in t["LevelData"]]
    tenant_prefix = load("TbTenantConfig.json")["IconPathPrefix"]
    out += [tenant_prefix + t["IconPath"] for t in load("TbTenantsData.json")]
    for q in load("TbTenantQualityTypeData.json"):
        out += [tenant_prefix + q["QualityIcon"], tenant_prefix + q["PhotoIconBg"]]
    out += [tenant_prefix + m["IconPath"] for m in load("TbTenantMoodTypeData.json")]
    out += [BUFF_PREFIX + b["BuffIcon"] + ".png" for b in load("TbTenantBuffTypeData.json")]
    # The handbook's backgrounds of a locked card.
    out += [GREY_BG, SPECIAL_GREY_BG]
    # The build page's picture of each zone (after the rest, so earlier sprites keep their ids).
    out += [prefix + z["ThumbnailPath"] for z in zones]
    return list(dict.fromkeys(out))


def kept_aliases():
    """The further addresses each sprite is listed under (added for pages that look it up elsewhere), by its
    first address, so a rerun keeps them."""
    with open(PACKAGES, encoding="utf-8") as f:
        core = next(b for b in json.load(f)["bundles"] if b["name"] == "core")
    asset = next((a for a in core["assets"] if a["path"] == PATH), {})
    return {v[0]: v[1:] for v in asset.get("localAliases", {}).values() if v}


def main():
    kept = kept_aliases()
    names = addresses()
    rows = (len(names) + PER_ROW - 1) // PER_ROW
    sprites, aliases = [], {}
    for i, address in enumerate(names):
        local = 21300000 + 2 * i
        x, y = (i % PER_ROW) * SIZE, (i // PER_ROW) * SIZE
        sprites.append({"local": local, "name": address.rsplit("/", 1)[-1].rsplit(".", 1)[0],
                        "rect": [x, y, SIZE, SIZE], "pivot": [0.5, 0.5], "border": [0, 0, 0, 0], "pixelsPerUnit": 100})
        aliases[str(local)] = [address] + kept.get(address, [])
    texture = {"format": "engine.texture/1", "guid": "5b2e8f3c-91a4-4d67-8c1e-3f7a0d6b9e28",
               "width": SIZE * PER_ROW, "height": SIZE * rows, "pixels": {"$file": "OperateIcons.png"},
               "sprites": sprites}
    art.dump(os.path.join(art.HERE, "OperateIcons.json"), texture)
    art.list_in_core(PATH, aliases)


if __name__ == "__main__":
    main()
