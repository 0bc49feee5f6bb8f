"""Checks of behaviour-graph assets ("ActorFlowGraphModel" settings files), shared by the pack and graphgen.

check_graph(doc, where) returns a list of messages naming the file and the node: references that name no
object of the file (check_links, which the other graph assets, the tutorial's, get too), repeated entry ids, a missing Default entry, list lengths that disagree, enum values
outside their enumeration. Only the Python standard library is used."""

GRAPH_TYPE = "ActorFlowGraphModel"

_INTERRUPT = ["GoToInterrupt", "CannotInterrupt", "Interruptable"]
_QUERY = ["Id", "Tag", "DevZoneType", "FacilityCategory", "DevZoneId", "FacilityId"]
_QUEUE_QUERY = ["Id", "Tag", "DevZoneType", "FacilityType", "DevZoneId", "FacilityId"]
_TIME = ["AnimationTime", "InteractionTime", "RepairTime"]
_MOVE = ["Walk", "Run"]
_CONDITION = ["None", "HasFreePosition"]

# Per node class: enum fields and their constants.
ENUMS = {
    "EntryNode": {"Id": ["Default"]},
    "EndSpecialEventNode": {"Type": ["SpawnTenantActor", "PowerRepair", "RepairWorkerSpawn", "ClerkWorkerSpawn",
                                     "CleanermanSpawn", "CleanerFinish", "TenantLeaveFinished", "ForceGoToBathRoom"]},
    "InteractionNode": {"InterruptType": _INTERRUPT, "ConditionType": _CONDITION,
                        "SelectType": ["Random", "FreeFirstRandom"], "TimeMode": _TIME,
                        "LightOffType": ["None", "LightOffOnArrive", "LightOff"], "MoveMode": _MOVE},
    "MovePointNode": {"InterruptType": _INTERRUPT, "SelectType": ["Random"],
                      "ActionType": ["None", "RandomMove", "RandomPoint"]},
    "ActorQueueNode": {"InterruptType": _INTERRUPT, "ConditionType": _CONDITION, "SelectType": ["Random", "LessPeople"],
                       "StopPushCondition": ["None", "RoomPowerOutage"], "MoveMode": _MOVE},
    "ActorQueueInteractionNode": {"InterruptType": _INTERRUPT, "MatchType": ["Id", "Tag", "DevZoneId", "FacilityId"],
                                  "TimeMode": _TIME, "MoveMode": _MOVE},
    "VehicleNode": {"Type": ["Tenant"], "Mode": ["Spawn", "Leave"]},
}
QUERY_LISTS = {"InteractionPointQueryList": _QUERY, "MovePointQueryList": _QUERY, "QueueQueryList": _QUEUE_QUERY}
# Lists that go pairwise with an output list.
PAIRED = {"RandomSelectNode": ("RandomSelectWeight", "OutputList"),
          "RandomSelectNodeWithCondition": ("Outputs", "OutputList"),
          "RandomSwitchNode": ("OutputConfigList", "OutputList")}


def _enum_ok(value, names):
    if isinstance(value, str):
        return value in names
    return isinstance(value, int) and 0 <= value < len(names)


def _refs(node, out):
    if isinstance(node, dict):
        if "$ref" in node:
            out.append(node["$ref"])
        for v in node.values():
            _refs(v, out)
    elif isinstance(node, list):
        for v in node:
            _refs(v, out)


def check_links(doc, where):
    """The check every graph asset gets, whatever its type: each link names an object of the file."""
    errors = []
    objects = doc.get("objects", [])
    ids = {o.get("id") for o in objects}
    for r in _refs_of(doc.get("fields", {})):
        if r not in ids:
            errors.append(f"{where}: the node list names object {r}, which the file does not hold")
    for o in objects:
        for r in _refs_of(o.get("fields", {})):
            if r not in ids:
                errors.append(f"{where}: node {o.get('id')} ({o.get('type', '')}): a link names object {r}, "
                              "which the file does not hold")
    return errors


def check_graph(doc, where):
    errors = check_links(doc, where)
    objects = doc.get("objects", [])
    entries = {}
    for o in objects:
        kind, fields = o.get("type", ""), o.get("fields", {})
        name = f"{where}: node {o.get('id')} ({kind})"
        for field, names in ENUMS.get(kind, {}).items():
            if field in fields and not _enum_ok(fields[field], names):
                errors.append(f"{name}: {field} {fields[field]!r} is not one of {names}")
        for field, names in QUERY_LISTS.items():
            for q in fields.get(field, []) or []:
                if "Type" in q and not _enum_ok(q["Type"], names):
                    errors.append(f"{name}: a query of {field} has Type {q['Type']!r}, not one of {names}")
        if kind in PAIRED:
            a, b = PAIRED[kind]
            if len(fields.get(a, []) or []) != len(fields.get(b, []) or []):
                errors.append(f"{name}: {a} has {len(fields.get(a, []) or [])} entries, {b} "
                              f"{len(fields.get(b, []) or [])}")
        if kind == "EntryNode":
            eid = fields.get("Id", 0)
            eid = ENUMS["EntryNode"]["Id"].index(eid) if isinstance(eid, str) and eid in ENUMS["EntryNode"]["Id"] else eid
            if eid in entries:
                errors.append(f"{name}: entry id {eid} repeats node {entries[eid]}'s")
            entries[eid] = o.get("id")
    if 0 not in entries:
        errors.append(f"{where}: no entry node with the Default id")
    return errors


def _refs_of(fields):
    out = []
    _refs(fields, out)
    return out
