#!/usr/bin/env python3
"""Generates the save records' C++ structs and member lists from schema/records/*.rec.

    gen_records.py SCHEMA_DIR OUT_DIR

One header per schema file (record/<Family>Records.h: its enums' value names, its record structs with the
game's member names in declaration order, and the member lists that the generic reader and writer in
game/record/RecordFormat.h walk), record/RecordEnums.h with every enum, record/Records.h with every family,
and the sources that compile the
reader, the writer, the JSON form and the records' copy, compare and destroy code once per record
(record/<Family>Records.cpp, record/<Family>RecordsJson.cpp; record/RecordsJson.h declares the JSON forms).
Python 3 standard library only.
"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from common import write_if_changed  # noqa: E402

NAMESPACE = "Nerith::Framework::RecordHelper"
FULL_NAME_PREFIX = "Nerith.Framework.RecordHelper."
NS = "::" + NAMESPACE + "::"

SCALARS = {
    "bool": ("bool", 1),
    "byte": ("std::uint8_t", 1),
    "int32": ("std::int32_t", 4),
    "int64": ("std::int64_t", 8),
    "float32": ("float", 4),
    "float64": ("double", 8),
}
KINDS = {"reference": "Reference", "value": "Value", "unmanaged": "Unmanaged"}


class SchemaError(Exception):
    pass


class Enum:
    def __init__(self, name, where):
        self.name, self.where, self.values = name, where, []


class Record:
    def __init__(self, kind, name, count, where):
        self.kind, self.name, self.count, self.where, self.members = kind, name, count, where, []


def parse(schema_dir):
    enums, records, order = {}, {}, []
    files = sorted(f for f in os.listdir(schema_dir) if f.endswith(".rec"))
    if not files:
        raise SchemaError(f"no .rec files in {schema_dir}")
    for fname in files:
        current = None
        path = os.path.join(schema_dir, fname)
        with open(path, encoding="utf-8") as f:
            for lineno, raw in enumerate(f, 1):
                where = f"{fname}:{lineno}"
                line = raw.split("#", 1)[0].rstrip()
                if not line.strip():
                    continue
                if not line[0].isspace():
                    parts = line.split()
                    if parts[0] == "enum" and len(parts) == 2:
                        current = Enum(parts[1], where)
                    elif parts[0] in KINDS and len(parts) == 3 and parts[2].isdigit():
                        current = Record(parts[0], parts[1], int(parts[2]), where)
                    else:
                        raise SchemaError(f"{where}: expected 'enum Name' or 'KIND Name COUNT'")
                    if current.name in enums or current.name in records:
                        raise SchemaError(f"{where}: {current.name} declared twice")
                    (enums if isinstance(current, Enum) else records)[current.name] = current
                    order.append(current)
                    continue
                if current is None:
                    raise SchemaError(f"{where}: indented line outside a declaration")
                if isinstance(current, Enum):
                    for item in line.split(","):
                        m = re.fullmatch(r"\s*(\w+)\s*=\s*(-?\d+)\s*", item)
                        if not m:
                            raise SchemaError(f"{where}: expected 'Name = number'")
                        current.values.append((m.group(1), int(m.group(2))))
                else:
                    m = re.fullmatch(r"\s+(\w+)\s+(\S+)", line)
                    if not m:
                        raise SchemaError(f"{where}: expected 'Member type'")
                    current.members.append((m.group(1), m.group(2), where))
    return enums, records, order


def split_args(s):
    depth, start, out = 0, 0, []
    for i, c in enumerate(s):
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif c == "," and depth == 0:
            out.append(s[start:i])
            start = i + 1
    out.append(s[start:])
    return [a.strip() for a in out]


def parse_type(t, where):
    """A type as a tree: ('scalar', name) | ('string',) | ('named', name) | ('array'|'list'|'set', elem) | ('map', k, v)."""
    if t in SCALARS:
        return ("scalar", t)
    if t == "string":
        return ("string",)
    if t.endswith("[]"):
        return ("array", parse_type(t[:-2], where))
    m = re.fullmatch(r"(List|HashSet|Dictionary)<(.+)>", t)
    if m:
        args = split_args(m.group(2))
        if m.group(1) == "Dictionary":
            if len(args) != 2:
                raise SchemaError(f"{where}: Dictionary takes two types")
            return ("map", parse_type(args[0], where), parse_type(args[1], where))
        if len(args) != 1:
            raise SchemaError(f"{where}: {m.group(1)} takes one type")
        return ("list" if m.group(1) == "List" else "set", parse_type(args[0], where))
    if re.fullmatch(r"\w+", t):
        return ("named", t)
    raise SchemaError(f"{where}: unknown type '{t}'")


class Model:
    def __init__(self, enums, records, order):
        self.enums, self.records, self.order = enums, records, order
        self.layout = {}
        for r in records.values():
            r.types = [(n, parse_type(t, w), w) for n, t, w in r.members]
        self.check()

    def named_kind(self, name, where):
        if name in self.enums:
            return "enum"
        if name in self.records:
            return self.records[name].kind
        raise SchemaError(f"{where}: unknown type '{name}'")

    def walk_named(self, t):
        if t[0] == "named":
            yield t[1]
        for sub in t[1:]:
            if isinstance(sub, tuple):
                yield from self.walk_named(sub)

    def check(self):
        for e in self.enums.values():
            names = [n for n, _ in e.values]
            if not names or len(set(names)) != len(names):
                raise SchemaError(f"{e.where}: enum {e.name} needs distinct value names")
            for _, v in e.values:
                if not -(2**31) <= v < 2**31:
                    raise SchemaError(f"{e.where}: {e.name} value {v} is not 32-bit")
        for r in self.records.values():
            if len(r.members) != r.count:
                raise SchemaError(f"{r.where}: {r.name} declares {r.count} members but lists {len(r.members)}")
            if r.count >= 250:
                raise SchemaError(f"{r.where}: {r.name} has {r.count} members; the header allows 249")
            names = [n for n, _, _ in r.members]
            if len(set(names)) != len(names):
                raise SchemaError(f"{r.where}: {r.name} lists a member twice")
            for n, t, w in r.types:
                for named in self.walk_named(t):
                    self.named_kind(named, w)
                if r.kind == "unmanaged":
                    ok = t[0] == "scalar" or (t[0] == "named" and self.named_kind(t[1], w) in ("enum", "unmanaged"))
                    if not ok:
                        raise SchemaError(f"{w}: unmanaged {r.name} may hold only numbers, bools, enums and unmanaged records")
            if r.kind == "value" and not any(self.is_managed(t, w) for _, t, w in r.types):
                raise SchemaError(f"{r.where}: value record {r.name} has only numbers; declare it unmanaged")
        self.sorted_records()   # rejects cycles
        for r in self.records.values():
            if r.kind == "unmanaged":
                self.unmanaged_layout(r.name)

    def is_managed(self, t, w):
        if t[0] in ("string", "array", "list", "set", "map"):
            return True
        return t[0] == "named" and self.named_kind(t[1], w) in ("value", "reference")

    def unmanaged_layout(self, name):
        if name in self.layout:
            return self.layout[name]
        r = self.records[name]
        offset, align, offsets = 0, 1, []
        for _, t, w in r.types:
            if t[0] == "scalar":
                size = a = SCALARS[t[1]][1]
            elif self.named_kind(t[1], w) == "enum":
                size = a = 4
            else:
                size, a, _ = self.unmanaged_layout(t[1])
            offset = (offset + a - 1) // a * a
            offsets.append(offset)
            offset += size
            align = max(align, a)
        size = (offset + align - 1) // align * align
        self.layout[name] = (size, align, offsets)
        return self.layout[name]

    def sorted_records(self):
        done, busy, out = set(), set(), []

        def visit(name):
            if name in done:
                return
            if name in busy:
                raise SchemaError(f"{self.records[name].where}: {name} contains itself")
            busy.add(name)
            for _, t, _ in self.records[name].types:
                for named in self.walk_named(t):
                    if named in self.records:
                        visit(named)
            busy.discard(name)
            done.add(name)
            out.append(self.records[name])

        for item in self.order:
            if isinstance(item, Record):
                visit(item.name)
        return out

    def cpp(self, t):
        kind = t[0]
        if kind == "scalar":
            return SCALARS[t[1]][0]
        if kind == "string":
            return "RecordString"
        if kind == "named":
            if self.named_kind(t[1], "") == "reference":
                return f"RecordRef<{NS}{t[1]}>"
            return NS + t[1]
        if kind in ("array", "list"):
            return f"RecordArray<{self.cpp(t[1])}>"
        if kind == "set":
            return f"RecordSet<{self.cpp(t[1])}>"
        return f"RecordMap<{self.cpp(t[1])}, {self.cpp(t[2])}>"


def family_name(fname):
    stem = fname[:-4]
    return stem[:1].upper() + stem[1:]


class Family:
    def __init__(self, name):
        self.name, self.items = name, []

    @property
    def header(self):
        return f"record/{self.name}Records.h"


def families(model):
    """The schema's files in name order, each with its declarations in file order."""
    out = {}
    for item in model.order:
        fam = family_name(item.where.split(":", 1)[0])
        out.setdefault(fam, Family(fam)).items.append(item)
    return [out[k] for k in sorted(out)]


def family_records(model, fam):
    names = {i.name for i in fam.items if isinstance(i, Record)}
    return [r for r in model.sorted_records() if r.name in names]


def family_deps(model, fam, by_type):
    deps = set()
    for r in family_records(model, fam):
        for _, t, _ in r.types:
            for named in model.walk_named(t):
                if by_type[named] is not fam:
                    deps.add(by_type[named])
    return sorted(deps, key=lambda f: f.name)


def instantiated(r):
    """The reader and writer entry points compiled once per record: the record itself and, for a reference
    record, its absent-or-present form."""
    types = [r.name]
    if r.kind == "reference":
        types.append(f"RecordRef<{r.name}>")
    return types


def special_members(model, r):
    """(declaration in the struct, definition in its source) of a managed record's constructors, assignments,
    destructor and comparison."""
    n = r.name
    params = ", ".join(f"{model.cpp(t)} {m}" for m, t, _ in r.types)
    inits = ", ".join(f"{m}(std::move({m}))" for m, _, _ in r.types)
    # Every member in order, so `Record{a, b}` still reads as it would for a plain struct.
    explicit = "explicit " if len(r.types) == 1 else ""
    return [
        (f"{n}()", f"{n}::{n}() = default;"),
        (f"{explicit}{n}({params})", f"{n}::{n}({params}) : {inits} {{}}"),
        (f"{n}(const {n}&)", f"{n}::{n}(const {n}&) = default;"),
        (f"{n}({n}&&) noexcept", f"{n}::{n}({n}&&) noexcept = default;"),
        (f"{n}& operator=(const {n}&)", f"{n}& {n}::operator=(const {n}&) = default;"),
        (f"{n}& operator=({n}&&) noexcept", f"{n}& {n}::operator=({n}&&) noexcept = default;"),
        (f"~{n}()", f"{n}::~{n}() = default;"),
        (f"bool operator==(const {n}&) const", f"bool {n}::operator==(const {n}&) const = default;"),
    ]


HEAD = "// Generated by tools/codegen/records/gen_records.py from schema/records. Do not edit."


def generate_header(model, fam, by_type):
    o = [HEAD, "#pragma once", '#include "game/record/RecordFormat.h"', '#include "record/RecordEnums.h"']
    for dep in family_deps(model, fam, by_type):
        o.append(f'#include "{dep.header}"')
    o += ["", "#include <array>", "#include <cstdint>", "#include <string_view>", "#include <utility>", ""]
    o.append(f"namespace {NAMESPACE} {{")
    o.append("")
    enums = [i for i in fam.items if isinstance(i, Enum)]
    records = family_records(model, fam)
    for r in records:
        o.append(f"struct {r.name};")
    o.append("")
    for r in records:
        o.append(f"// {r.kind} record, {r.count} members")
        o.append(f"struct {r.name} {{")
        for n, t, w in r.types:
            # Numbers and enums start at zero. A string, collection or record member is left to its own default
            # constructor, the same empty value, run where the record's constructor is compiled: an
            # initializer here made every includer build it.
            init = "" if model.is_managed(t, w) else "{}"
            o.append(f"    {model.cpp(t)} {n}{init};")
        if r.kind == "unmanaged":
            o.append(f"    bool operator==(const {r.name}&) const = default;")
        else:
            # Out of line: copying, destroying and comparing these nested members is compiled once.
            o += [f"    {decl};" for decl, _ in special_members(model, r)]
        o.append("};")
        o.append("")
    for e in enums:
        vals = ", ".join(f'{{{v}, "{n}"}}' for n, v in e.values)
        o.append(f"template <> struct EnumTraits<{e.name}> {{")
        o.append(f"    static constexpr std::array<std::pair<std::int32_t, std::string_view>, {len(e.values)}> values{{{{{vals}}}}};")
        o.append("};")
    if enums:
        o.append("")
    for r in records:
        size, align, offsets = model.layout.get(r.name, (0, 1, [0] * len(r.types)))
        o.append(f"template <> struct RecordTraits<{r.name}> {{")
        o.append(f"    static constexpr RecordKind kind = RecordKind::{KINDS[r.kind]};")
        o.append(f'    static constexpr std::string_view fullName = "{FULL_NAME_PREFIX}{r.name}";')
        o.append(f"    static constexpr std::size_t size = {size}, align = {align};")
        # A template, so the member tuple is made only in files that walk the members, not in every includer.
        o.append("    template <class = void> static constexpr auto members() {")
        o.append("        return std::make_tuple(")
        items = []
        for (n, _, _), off in zip(r.types, offsets):
            extra = f", {off}" if r.kind == "unmanaged" else ""
            items.append(f'            member("{n}", &{r.name}::{n}{extra})')
        o.append(",\n".join(items) + ");")
        o.append("    }")
        o.append("};")
    o.append("")
    o.append(f"// Compiled once, in record/{fam.name}Records.cpp; every other file calls them.")
    for r in records:
        o += member_instantiations(r, "extern template")
    o.append("")
    o.append(f"}} // namespace {NAMESPACE}")
    return "\n".join(o) + "\n"


def member_instantiations(r, keyword):
    """The reader and writer of each member type of r: declared (extern template) or compiled (template)."""
    lines = []
    for t in instantiated(r):
        lines.append(f"{keyword} void WriteMember<{t}>(RecordWriter&, const {t}&);")
        lines.append(f"{keyword} void ReadMember<{t}>(RecordReader&, {t}&);")
    return lines


def generate_source(model, fam):
    o = [HEAD, f'#include "{fam.header}"', "", f"namespace {NAMESPACE} {{", ""]
    for r in family_records(model, fam):
        if r.kind != "unmanaged":
            o += [definition for _, definition in special_members(model, r)]
        o += member_instantiations(r, "template")
        o.append("")
    o.append(f"}} // namespace {NAMESPACE}")
    return "\n".join(o) + "\n"


def generate_json_header(model, fams):
    o = [HEAD, "#pragma once", '#include "game/record/RecordJsonForm.h"', '#include "record/Records.h"', "",
         f"namespace {NAMESPACE} {{", "", "// Compiled once per record family, in record/<Family>RecordsJson.cpp."]
    for r in model.sorted_records():
        o.append(f"extern template nlohmann::ordered_json ToJson<{r.name}>(const {r.name}&);")
    o += ["", f"}} // namespace {NAMESPACE}"]
    return "\n".join(o) + "\n"


def generate_json_source(model, fam, by_type):
    # Only the family's own header: the forms of other families' records are named, not compiled, here.
    o = [HEAD, '#include "game/record/RecordJsonForm.h"', f'#include "{fam.header}"', "", f"namespace {NAMESPACE} {{", ""]
    for dep in family_deps(model, fam, by_type):
        for r in family_records(model, dep):
            o.append(f"extern template nlohmann::ordered_json ToJson<{r.name}>(const {r.name}&);")
    for r in family_records(model, fam):
        o.append(f"template nlohmann::ordered_json ToJson<{r.name}>(const {r.name}&);")
    o += ["", f"}} // namespace {NAMESPACE}"]
    return "\n".join(o) + "\n"


def generate(model):
    """Every output file, by its path under the output folder."""
    fams = families(model)
    by_type = {i.name: f for f in fams for i in f.items}
    out = {}
    for f in fams:
        out[f.header] = generate_header(model, f, by_type)
        out[f"record/{f.name}Records.cpp"] = generate_source(model, f)
        out[f"record/{f.name}RecordsJson.cpp"] = generate_json_source(model, f, by_type)
    out["record/Records.h"] = "\n".join(
        [HEAD, "// Every save record; a file that needs one family includes that family's header.", "#pragma once"]
        + [f'#include "{f.header}"' for f in fams]
        + ["", f"namespace {NAMESPACE} {{", "", "// Every record type, for checks over the whole schema.",
           "using AllRecords = RecordTypeList<" + ", ".join(r.name for r in model.sorted_records()) + ">;", "",
           f"}} // namespace {NAMESPACE}"]) + "\n"
    out["record/RecordsJson.h"] = generate_json_header(model, fams)
    # The values alone, without the root record and the families it holds: a transaction's name is read
    # by every file that opens one.
    out["record/RecordEnums.h"] = "\n".join(
        [HEAD, "// Every enum of the schema with its values, for code that names a value without reading a record.",
         "#pragma once", "", "#include <cstdint>", "", f"namespace {NAMESPACE} {{", ""]
        + [f"enum class {i.name} : std::int32_t {{ " + ", ".join(f"{n} = {v}" for n, v in i.values) + " };"
           for i in model.order if isinstance(i, Enum)]
        + ["", f"}} // namespace {NAMESPACE}"]) + "\n"
    out["record/RecordsFwd.h"] = "\n".join(
        [HEAD, "// Every record and enum by name only, for headers that pass records around without reading them.",
         "#pragma once", "", "#include <cstdint>", "", f"namespace {NAMESPACE} {{", ""]
        + [f"enum class {i.name} : std::int32_t;" for i in model.order if isinstance(i, Enum)]
        + [f"struct {r.name};" for r in model.sorted_records()]
        + ["", f"}} // namespace {NAMESPACE}"]) + "\n"
    return out


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        model = Model(*parse(argv[1]))
    except SchemaError as e:
        print(f"gen_records: {e}", file=sys.stderr)
        return 1
    # Rewritten only on change, so a touched schema comment does not rebuild everything.
    for rel, text in generate(model).items():
        write_if_changed(os.path.join(argv[2], rel), text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
