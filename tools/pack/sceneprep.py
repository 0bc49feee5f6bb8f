"""Puts a level scene's art into the neutral state the running game starts from, as the level is packed.

Level-art controls hide every level's art; the build-state control shows only its before-build art; the
room-status control shows only its "None" art; the meter hides both sets; the particle controls switch off
play-on-wake of their top-level particle systems and hide them. Objects are named by their file-local ids
("$ref"). Only the Python standard library is used.
"""

LEVEL_ART = ("ArtControlUpgradable", "ApartmentArtControlUpgradable")
STATE_SETS = ("BeforeBuildArts", "CanBuildArts", "BuiltArts", "UpgradingArts", "CanUpgradeArts",
              "NotCanUpgradeAndPreviewNotReachArts")
TENANT_SETS = ("NoneArts", "LeaseExpiredArts", "LeaseNotExpiredArts", "NoTenantArts", "CanUpgradeArts",
               "HaveNewStoryArts", "PowerOutageArts", "PowerOutageMaintainArts", "RoomGradeNotReachedArts",
               "PowerNotReachedArts", "GarbageArts", "GarbageMaintainArts", "PetSickArts", "NoPetProtestArts",
               "GarbageSmellArts", "RoomReqMoodProtestArts")
PARTICLE_CONTROLS = ("ArtControlUpgradeParticle", "ArtControlReachMaxLvParticle")


def _walk(objects, parent=None):
    for o in objects:
        yield o, parent
        yield from _walk(o.get("children", []), o)


def _refs(value):
    return [v["$ref"] for v in value or [] if isinstance(v, dict) and "$ref" in v]


def prepare(doc):
    """Changes the scene document in place; returns how many controls it touched."""
    objects = {o["id"]: o for o, _ in _walk(doc.get("objects", [])) if "id" in o}

    def show(ids, active):
        for i in ids:
            if i in objects:
                objects[i]["active"] = active

    touched = 0
    for o, _ in _walk(doc.get("objects", [])):
        for c in o.get("components", []):
            kind, fields = c.get("type"), c.get("fields", {})
            if kind in LEVEL_ART:
                show([r for e in fields.get("UpgradableItemLevelArts", []) for r in _refs([e.get("Art")])], False)
            elif kind == "ArtControlDevZoneState":
                for name in STATE_SETS:
                    show(_refs(fields.get(name)), name == "BeforeBuildArts")
            elif kind == "ArtControlDevZoneTenantState":
                for name in TENANT_SETS:
                    show(_refs(fields.get(name)), name == "NoneArts")
            elif kind == "ArtControlElectricMeterNox":
                show(_refs(fields.get("NormalArts")) + _refs(fields.get("BadArts")), False)
            elif kind in PARTICLE_CONTROLS:
                for p, parent in _walk([o]):
                    systems = [s for s in p.get("components", []) if s.get("type") == "ParticleSystem"]
                    has_parent_system = parent is not None and any(
                        s.get("type") == "ParticleSystem" for s in parent.get("components", []))
                    if systems and not has_parent_system:
                        for s in systems:
                            s.setdefault("fields", {})["playOnAwake"] = False
                        p["active"] = False
            else:
                continue
            touched += 1
    return touched
