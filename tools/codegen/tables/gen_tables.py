#!/usr/bin/env python3
"""Generates the configuration row and table classes from schema/tables into the build tree.

Usage: gen_tables.py --schema <schema/tables> --out <generated/cfg>
Writes one header per class (rows/<Class>.h) and per table (<Table>.h, its row class and table class), Fwd.h
(every class by name), Tables.h (the set, naming the tables only), TableParts.h (what the set calls), Enums.h/.cpp,
Rows_<schema file>.cpp (the rows and tables of one schema file), Rows_stubs.cpp, Tables.cpp and schema.json
(what the table compiler reads). Files whose text is unchanged are left alone, so a file that includes only
the tables it reads is rebuilt only when those change. --list prints the names of the files it writes.
"""
import argparse
import json
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from common import write_if_changed  # noqa: E402
import schema as sc  # noqa: E402

HEADER = "// Generated from schema/tables by tools/codegen/tables/gen_tables.py. Do not edit.\n"

CPP_KEYWORDS = {
    "alignas", "alignof", "and", "asm", "auto", "bool", "break", "case", "catch", "char", "class", "const",
    "constexpr", "continue", "default", "delete", "do", "double", "else", "enum", "explicit", "export", "extern",
    "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new",
    "noexcept", "not", "nullptr", "operator", "or", "private", "protected", "public", "register", "return",
    "short", "signed", "sizeof", "static", "struct", "switch", "template", "this", "throw", "true", "try",
    "typedef", "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "while", "xor",
}


class Gen:
    def __init__(self, s):
        self.s = s

    # ---- types -------------------------------------------------------------------------------------------
    def cls(self, name):
        return self.s.classes[name]

    def ctype(self, t):
        k = t.kind
        if k == "int":
            return "std::int32_t"
        if k == "long":
            return "std::int64_t"
        if k == "float":
            return "float"
        if k == "bool":
            return "bool"
        if k == "string":
            return "::cfg::Text"
        if k == "enum":
            return f"::cfg::Hearthold::{t.name}"
        if k == "value":
            return self.cls(t.name).cpp
        if k in ("row", "family"):
            return f"std::shared_ptr<{self.cls(t.name).cpp}>"
        if k == "opt":
            if t.elem.kind in ("row", "family"):
                return self.ctype(t.elem)
            return f"std::optional<{self.ctype(t.elem)}>"
        if k == "list":
            return f"::cfg::List<{self.ctype(t.elem)}>"
        if k == "map":
            return f"::cfg::OrderedMap<{self.ctype(t.key)}, {self.ctype(t.val)}>"
        raise AssertionError(k)

    def read(self, t):
        k = t.kind
        if k == "int":
            return "buf.ReadInt()"
        if k == "long":
            return "buf.ReadLong()"
        if k == "float":
            return "buf.ReadFloat()"
        if k == "bool":
            return "buf.ReadBool()"
        if k == "string":
            return "buf.ReadText()"
        if k == "enum":
            return f"static_cast<{self.ctype(t)}>(buf.ReadInt())"
        if k in ("value", "row", "family"):
            c = self.cls(t.name)
            return f"{c.cpp}::Deserialize{c.name}(buf)"
        if k == "opt":
            if t.elem.kind in ("row", "family"):
                return f"(buf.ReadBool() ? {self.read(t.elem)} : nullptr)"
            return f"(buf.ReadBool() ? {self.ctype(t)}({self.read(t.elem)}) : std::nullopt)"
        if k == "list":
            if self.rows_side_by_side(t.elem):
                return f"::cfg::ReadRows{self.rows_args(t.elem)}"
            return f"::cfg::ReadRowList<{self.ctype(t.elem)}>(buf, [&] {{ return {self.read(t.elem)}; }})"
        if k == "map":
            return (f"::cfg::ReadMap<{self.ctype(t.key)}, {self.ctype(t.val)}>(buf, [&] {{ return {self.read(t.key)}; }}, "
                    f"[&] {{ return {self.read(t.val)}; }})")
        raise AssertionError(k)

    def plain_read(self, t):
        """The read of a number, bool, enum or text through a row's field cursor `f`, or None for a field
        read through the buffer itself."""
        k = t.kind
        if k in ("int", "long", "float", "bool"):
            return f"f.{k.capitalize()}()"
        if k == "enum":
            return f"static_cast<{self.ctype(t)}>(f.Int())"
        return None

    def field_reads(self, fields, acc, pad):
        """Statements reading `fields` in file order into `acc`<field>: plain fields through one cursor,
        the rest through the buffer, handed over current."""
        out = []
        # A lone number has no field before it to wait on: the buffer reads it without a cursor to set up.
        if len(fields) == 1 and self.plain_read(fields[0].type):
            out.append(f"{pad}{acc}{fields[0].name} = {self.read(fields[0].type)};")
            return out
        if not any(self.plain_read(f.type) or f.type.kind == "string" for f in fields):
            for f in fields:
                out.append(f"{pad}{self.read_into(acc + f.name, f.type)};")
            return out
        out.append(f"{pad}::cfg::ByteBuf::Fields f(buf);")
        on_buf = False
        groups = self.empty_text_groups(fields)
        for i, f in enumerate(fields):
            plain = self.plain_read(f.type)
            if plain or f.type.kind == "string":
                if on_buf:
                    out.append(f"{pad}f.Resume();")
                    on_buf = False
                if i in groups:
                    out.append(f"{pad}if (!f.SkipEmptyTexts<{groups[i]}>()) {{")
                if f.type.kind == "string":
                    out.append(f"{pad}    f.ReadText({acc}{f.name});" if self.in_group(i, groups) else f"{pad}f.ReadText({acc}{f.name});")
                else:
                    out.append(f"{pad}{acc}{f.name} = {plain};")
                if any(start + n - 1 == i for start, n in groups.items()):
                    out.append(f"{pad}}}")
            else:
                if not on_buf:
                    out.append(f"{pad}f.Buf();")
                    on_buf = True
                out.append(f"{pad}{self.read_into(acc + f.name, f.type)};")
        if not on_buf:
            out.append(f"{pad}f.Done();")
        return out

    # A run of at least this many text fields is read with its tail in groups that one test skips when empty.
    EMPTY_TEXT_RUN = 8
    # The texts a run starts with (its names and main language) are taken to be set, and read one by one.
    SET_TEXTS = 4

    def empty_text_groups(self, fields):
        """{index of a group's first field: its size (8 or 4)} for the tails of long runs of text fields,
        grouped from the run's end."""
        groups = {}
        i = 0
        while i < len(fields):
            j = i
            while j < len(fields) and fields[j].type.kind == "string":
                j += 1
            if j - i >= self.EMPTY_TEXT_RUN:
                end = j
                start = i + self.SET_TEXTS
                while end - start >= 8:
                    groups[end - 8] = 8
                    end -= 8
                if end - start >= 4:
                    groups[end - 4] = 4
            i = max(j, i + 1)
        return groups

    def in_group(self, i, groups):
        return any(start <= i < start + n for start, n in groups.items())

    def resolves(self, c, seen=None):
        """Whether a row of class `c` (any kind of a family) has a reference to resolve, in itself or in the
        rows it nests: rows with none are not walked when the set resolves."""
        seen = set() if seen is None else seen
        if c.name in seen:
            return False
        seen.add(c.name)
        kinds = [self.cls(k) for k in c.kinds] if c.cat == "family" else []
        return (any(f.ref or self.nests_resolving(f.type, seen) for f in sc.all_fields(self.s, c))
                or any(self.resolves(k, seen) for k in kinds))

    def ref_targets(self, c, seen=None):
        """The tables a row of class `c` (any kind of a family) looks keys up in, in itself or in the rows it
        nests."""
        seen = set() if seen is None else seen
        if c.name in seen:
            return set()
        seen.add(c.name)
        out = set()
        for f in sc.all_fields(self.s, c):
            if f.ref:
                out.add(f.ref)
            for n in self.type_classes(f.type, []):
                if self.cls(n).cat != "value":
                    out |= self.ref_targets(self.cls(n), seen)
        for k in (c.kinds if c.cat == "family" else []):
            out |= self.ref_targets(self.cls(k), seen)
        return out

    def resolve_points(self):
        """{position in the set's build order: the tables resolved once the table there is built}: each table
        with references as soon as it and every table it looks keys up in are built, while its rows and theirs
        are still warm, rather than all in a pass over the whole set at its end."""
        tables = self.s.tables
        at = {t.name: i for i, t in enumerate(tables)}
        points = {}
        for i, t in enumerate(tables):
            if t.declared and self.resolves(t.cls):
                p = max([i] + [at[r] for r in self.ref_targets(t.cls)])
                points.setdefault(p, []).append(t)
        return points

    def nests_resolving(self, t, seen):
        if t.kind in ("row", "family"):
            return self.resolves(self.cls(t.name), seen)
        if t.kind in ("opt", "list"):
            return self.nests_resolving(t.elem, seen)
        if t.kind == "map":
            return self.nests_resolving(t.val, seen)
        return False

    def plain_type(self, t):
        """Whether a value of this type holds nothing that its destructor frees: numbers, bools, enums, and
        optional or value rows of those."""
        if t.kind in ("int", "long", "float", "bool", "enum"):
            return True
        if t.kind == "opt":
            return self.plain_type(t.elem)
        if t.kind == "value":
            return all(self.plain_type(f.type) for f in self.cls(t.name).fields)
        return False

    def arena_new(self, c):
        """The arena call that makes a row of class `c`: one whose fields are all plain needs no cleanup record."""
        return "NewPlain" if all(self.plain_type(f.type) for f in sc.all_fields(self.s, c)) else "New"

    def read_into(self, into, t):
        """A statement reading a field of type `t` into `into`, which holds its default: a list is filled
        where it lies."""
        if t.kind == "list":
            if self.rows_side_by_side(t.elem):
                return f"::cfg::ReadRowsInto{self.rows_args(t.elem, into)}"
            return f"::cfg::ReadRowListInto({into}, buf, [&] {{ return {self.read(t.elem)}; }})"
        return f"{into} = {self.read(t)}"

    def rows_side_by_side(self, t):
        """A list of rows of one final class: made side by side in the arena, not each on its own."""
        return t.kind == "row" and self.cls(t.name).cat in ("row", "kind")

    def rows_args(self, t, into=None):
        """The template arguments and arguments of a ReadRows or ReadRowsInto call for a list of rows of `t`."""
        c = self.cls(t.name)
        least = max(1, self.min_bytes(t))
        destroyed = "true" if self.arena_new(c) == "New" else "false"
        head = f"{into}, " if into else ""
        return (f"<{c.cpp}, {least}, {destroyed}>({head}buf, [&](void* at) {{ return ::new (at) {c.cpp}(buf, ::cfg::ReadFromBytes{{}}); }}, "
                f"[&] {{ return {self.read(t)}; }})")

    def needs_resolve(self, t):
        if t.kind in ("row", "family"):
            return self.resolves(self.cls(t.name))
        if t.kind in ("opt", "list"):
            return self.needs_resolve(t.elem)
        if t.kind == "map":
            return self.needs_resolve(t.val)
        return False

    def resolve_nested(self, expr, t, depth, out, indent):
        pad = "    " * indent
        if t.kind in ("row", "family") or (t.kind == "opt" and t.elem.kind in ("row", "family")):
            out.append(f"{pad}if ({expr}) {expr}->ResolveRef(tables);")
        elif t.kind == "list":
            v = f"e{depth}"
            out.append(f"{pad}for (auto& {v} : {expr}) {{")
            self.resolve_nested(v, t.elem, depth + 1, out, indent + 1)
            out.append(f"{pad}}}")
        elif t.kind == "map":
            v = f"e{depth}"
            out.append(f"{pad}for (auto& {v} : {expr}) {{")
            self.resolve_nested(f"{v}.second", t.val, depth + 1, out, indent + 1)
            out.append(f"{pad}}}")

    def ref_row(self, f):
        return self.s.table_map[f.ref].cls

    def ref_member(self, f):
        row = self.ref_row(f).cpp
        if f.type.kind == "list":
            return f"::cfg::List<const {row}*> {f.name}_Ref;"
        return f"const {row}* {f.name}_Ref = nullptr;"

    # ---- classes -----------------------------------------------------------------------------------------
    def owner_of(self, c, f):
        if c.cat == "kind" and f in self.cls(c.base).fields:
            return self.cls(c.base)
        return c

    def has_refs(self, c):
        return any(f.ref or self.needs_resolve(f.type) for f in sc.all_fields(self.s, c))

    def check_names(self, c):
        for f in c.fields:
            if f.name in CPP_KEYWORDS or f.name.endswith("_Ref") or f.name in ("kTypeId", "buf", "f"):
                raise sc.SchemaError(f"{f.where}: '{f.name}' cannot be a field name here")

    def class_decl(self, c):
        self.check_names(c)
        out = []
        fields = c.fields
        if c.cat == "value":
            out.append(f"struct {c.name} {{")
            for f in fields:
                out.append(f"    {self.ctype(f.type)} {f.name}{{}};")
            out.append("")
            out.append(f"    {c.name}() = default;")
            if fields:
                params = ", ".join(f"{self.ctype(f.type)} {f.name[0].lower() + f.name[1:]}_" for f in fields)
                init = ", ".join(f"{f.name}({f.name[0].lower() + f.name[1:]}_)" for f in fields)
                out.append(f"    {c.name}({params}) : {init} {{}}")
            out.append(f"    static {c.name} Deserialize{c.name}(::cfg::ByteBuf& buf);")
            out.append("    std::string ToString() const;")
        else:
            if c.cat == "family":
                base = "::cfg::ConfigRowBase"
            elif c.cat == "kind":
                base = self.cls(c.base).cpp
            else:
                base = "::cfg::ConfigRowBase"
            final = "" if c.cat == "family" else " final"
            out.append(f"class {c.name}{final} : public {base} {{")
            out.append("public:")
            if c.cat == "stub":
                out.append("    // Placeholder: this row is not declared in schema/tables yet, so its table stays empty.")
            for f in fields:
                out.append(f"    {self.ctype(f.type)} {f.name}{{}};")
                if f.ref:
                    out.append(f"    {self.ref_member(f)}")
            if fields:
                out.append("")
            out.append(f"    static constexpr std::int32_t kTypeId = {sc.type_hash(c.full_name)};  // \"{c.full_name}\"")
            out.append(f"    {c.name}() = default;")
            out.append("    // Reads the fields from a table file in its order, each straight into its place.")
            out.append(f"    {c.name}(::cfg::ByteBuf& buf, ::cfg::ReadFromBytes from);")
            if c.cat == "family":
                out.append(f"    static std::shared_ptr<{c.name}> Deserialize{c.name}(::cfg::ByteBuf& buf);")
                out.append("    virtual void ResolveRef(const ::cfg::Tables& tables) = 0;")
            else:
                out.append(f"    static std::shared_ptr<{c.name}> Deserialize{c.name}(::cfg::ByteBuf& buf);")
                out.append("    std::int32_t GetTypeId() const override { return kTypeId; }")
                out.append("    std::string ToString() const override;")
                if c.cat == "kind":
                    out.append("    void ResolveRef(const ::cfg::Tables& tables) override;")
                else:
                    out.append("    void ResolveRef(const ::cfg::Tables& tables);")
        for m in c.methods:
            out.append(f"    {m};")
        out.append("};")
        return "\n".join(out)

    def reading_ctor(self, c):
        """The constructor that reads a row's own fields in file order, a kind's family fields through the
        family's own reading constructor first."""
        own = c.fields
        inits = []
        if c.cat == "kind":
            inits.append(f"{self.cls(c.base).name}(buf, from)")
        # Fields before the first plain one are made in place; from it on they are read through the cursor.
        first_plain = next((i for i, f in enumerate(own) if self.plain_read(f.type) or f.type.kind == "string"), len(own))
        for f in own[:first_plain]:
            inits.append(f"{f.name}({self.read(f.type)})")
        if self.text_row_class(c):
            # Read in its table's own loop; this constructor, off that path, reads the texts one by one through
            # shared code rather than inlining them all again.
            body = ["    ::cfg::ByteBuf::Fields f(buf);",
                    "    ::cfg::Text* const texts[] = {" + ", ".join(f"&{f.name}" for f in own) + "};",
                    f"    f.ReadTexts(texts, {len(own)});",
                    "    f.Done();"]
        else:
            body = self.field_reads(own[first_plain:], "", "    ") if first_plain < len(own) else []
        for f in own:
            if f.ref and f.type.kind == "list":
                # Room for the resolved rows next to the keys, so resolving fills it without a heap block.
                row = self.ref_row(f).cpp
                body.append(f"    if (::cfg::RowArena* arena = buf.Arena(); arena && !{f.name}.empty())")
                body.append(f"        {f.name}_Ref = ::cfg::List<const {row}*>::OnStorage(")
                body.append(f"            arena->Allocate(sizeof(const {row}*) * {f.name}.size(), alignof(const {row}*)), {f.name}.size());")
        buf = "::cfg::ByteBuf& buf" if inits or body else "::cfg::ByteBuf&"
        tag = "::cfg::ReadFromBytes from" if c.cat == "kind" else "::cfg::ReadFromBytes"
        out = [f"{c.name}::{c.name}({buf}, {tag})"]
        if inits:
            out[0] += ""
            out.append("    : " + ",\n      ".join(inits) + " {")
        else:
            out[0] += " {"
        out.extend(body)
        out.append("}")
        return out

    def class_defs(self, c):
        out = []
        ns_name = c.name
        fields = sc.all_fields(self.s, c)
        if c.cat == "family":
            out.extend(self.reading_ctor(c))
            out.append("")
            out.append(f"std::shared_ptr<{c.name}> {c.name}::Deserialize{c.name}(::cfg::ByteBuf& buf) {{")
            out.append("    ::cfg::RowArena* arena = buf.Arena();")
            out.append("    switch (buf.ReadTypeId()) {")
            for k in c.kinds:
                kc = self.cls(k)
                # Made here in the arena, as the kind's own reader would: one call and no pointer conversion.
                out.append(f"    case {kc.cpp}::kTypeId:")
                out.append(f"        if (arena) return std::shared_ptr<{c.name}>(std::shared_ptr<void>(), arena->{self.arena_new(kc)}<{kc.cpp}>(buf, ::cfg::ReadFromBytes{{}}));")
                out.append(f"        return {kc.cpp}::Deserialize{k}(buf);")
            out.append("    default: throw ::cfg::TableFormatError(\"unknown kind id of " + c.name + "\");")
            out.append("    }")
            out.append("}")
            return "\n".join(out)
        # reader
        if c.cat == "value":
            out.append(f"{c.name} {c.name}::Deserialize{c.name}(::cfg::ByteBuf& buf) {{")
            out.append(f"    {c.name} r;")
            acc = "r."
        else:
            out.append(f"std::shared_ptr<{c.name}> {c.name}::Deserialize{c.name}(::cfg::ByteBuf& buf) {{")
            out.append("    if (::cfg::RowArena* arena = buf.Arena())")
            out.append("        // Owned by the arena: the pointer counts no owner, and the table keeps the arena.")
            out.append(f"        return std::shared_ptr<{c.name}>(std::shared_ptr<void>(), arena->{self.arena_new(c)}<{c.name}>(buf, ::cfg::ReadFromBytes{{}}));")
            out.append(f"    return std::make_shared<{c.name}>(buf, ::cfg::ReadFromBytes{{}});")
            out.append("}")
            out.append("")
            out.extend(self.reading_ctor(c))
        if c.cat == "value":
            if not fields:
                out.append("    (void)buf;")
            out.extend(self.field_reads(fields, acc, "    "))
            out.append("    return r;")
            out.append("}")
        # text form
        out.append("")
        out.append(f"std::string {ns_name}::ToString() const {{")
        out.append('    std::string s = "{ ";')
        for f in fields:
            lab = sc.label(self.owner_of(c, f), f, self.s)
            out.append(f'    s += "{lab}:";')
            out.append(f"    ::cfg::AppendText(s, {f.name});")
            out.append("    s += ',';")
        out.append("    s += '}';")
        out.append("    return s;")
        out.append("}")
        if c.cat == "value":
            return "\n".join(out)
        # references
        out.append("")
        body = []
        for f in fields:
            if f.ref:
                tb = f.ref
                if f.type.kind == "list":
                    body.append(f"    {f.name}_Ref.clear();")
                    body.append(f"    {f.name}_Ref.reserve({f.name}.size());")
                    body.append(f"    for (const auto& key : {f.name}) {f.name}_Ref.push_back(tables.{tb}().GetOrDefault(key));")
                elif f.type.kind == "opt":
                    body.append(f"    {f.name}_Ref = {f.name} ? tables.{tb}().GetOrDefault(*{f.name}) : nullptr;")
                else:
                    body.append(f"    {f.name}_Ref = tables.{tb}().GetOrDefault({f.name});")
            if self.needs_resolve(f.type):
                self.resolve_nested(f.name, f.type, 0, body, 1)
        param = "const ::cfg::Tables& tables" if body else "const ::cfg::Tables&"
        out.append(f"void {ns_name}::ResolveRef({param}) {{")
        out.extend(body)
        out.append("}")
        return "\n".join(out)

    # ---- files -------------------------------------------------------------------------------------------
    def enums_h(self):
        out = [HEADER, "#pragma once", "#include <cstdint>", "", "namespace cfg::Hearthold {", ""]
        for e in self.s.enums.values():
            out.append(f"enum class {e.name} : std::int32_t {{")
            for n, v in e.constants:
                out.append(f"    {n} = {v},")
            out.append("};")
            out.append(f"// The constant's name, or nullptr for a number that names none.")
            out.append(f"const char* EnumName({e.name} value);")
            out.append("")
        out.append("} // namespace cfg::Hearthold")
        return "\n".join(out) + "\n"

    def enums_cpp(self):
        out = [HEADER, '#include "cfg/Enums.h"', "", "namespace cfg::Hearthold {", ""]
        for e in self.s.enums.values():
            out.append(f"const char* EnumName({e.name} value) {{")
            out.append("    switch (value) {")
            for n, _ in e.constants:
                out.append(f'    case {e.name}::{n}: return "{n}";')
            out.append("    }")
            out.append("    return nullptr;")
            out.append("}")
            out.append("")
        out.append("} // namespace cfg::Hearthold")
        return "\n".join(out) + "\n"

    def ordered_classes(self):
        s = self.s
        values = [c for c in s.classes.values() if c.cat == "value"]
        # value rows may nest value rows: emit dependencies first
        done, ordered = set(), []

        def visit(c, stack=()):
            if c.name in done:
                return
            if c.name in stack:
                raise sc.SchemaError(f"{c.where}: value rows nest each other in a cycle")
            for f in c.fields:
                for n in self.value_names(f.type):
                    visit(self.cls(n), stack + (c.name,))
            done.add(c.name)
            ordered.append(c)

        for c in values:
            visit(c)
        fams = [c for c in s.classes.values() if c.cat == "family"]
        rest = [c for c in s.classes.values() if c.cat in ("row", "kind", "stub")]
        return ordered, fams, rest

    def value_names(self, t):
        if t.kind == "value":
            return [t.name]
        if t.kind in ("opt", "list"):
            return self.value_names(t.elem)
        if t.kind == "map":
            return self.value_names(t.key) + self.value_names(t.val)
        return []

    # ---- per-class and per-table headers -----------------------------------------------------------------
    def row_path(self, c):
        return f"cfg/rows/{c.name}.h"

    def table_path(self, t):
        return f"cfg/{t.name}.h"

    def type_classes(self, t, out):
        """Names of the classes a field type mentions, outermost first."""
        if t.kind in ("value", "row", "family"):
            out.append(t.name)
        elif t.kind in ("opt", "list"):
            self.type_classes(t.elem, out)
        elif t.kind == "map":
            self.type_classes(t.key, out)
            self.type_classes(t.val, out)
        return out

    def has_map(self, t):
        if t.kind == "map":
            return True
        if t.kind in ("opt", "list"):
            return self.has_map(t.elem)
        return False

    def method_values(self, c):
        """Value rows the hand-written declarations name: returned or passed by value, they must be complete."""
        names = []
        for m in c.methods:
            for v in self.s.classes.values():
                if v.cat == "value" and v.name != c.name and re.search(rf"\b{v.name}\b", m):
                    names.append(v.name)
        return names

    def fwd_h(self):
        out = [HEADER, "#pragma once", "// Every row and table class by name, for headers that hold pointers or references only.", "",
               "namespace cfg {", "class ByteBuf;", "class RowArena;", "class Tables;", "}", ""]
        by_module = {}
        for c in self.s.classes.values():
            by_module.setdefault(c.module, []).append(c)
        for m, cs in by_module.items():
            out.append(f"namespace cfg::{m} {{")
            for c in cs:
                out.append(f"{'struct' if c.cat == 'value' else 'class'} {c.name};")
            for t in self.s.tables:
                if t.row_module == m:
                    out.append(f"class {t.name};")
            out.append("}")
        return "\n".join(out) + "\n"

    def row_h(self, c):
        fields = c.fields
        deps = []
        for f in fields:
            for n in self.type_classes(f.type, []):
                if self.cls(n).cat == "value" and n not in deps:
                    deps.append(n)
        for n in self.method_values(c):
            if n not in deps:
                deps.append(n)
        if c.cat == "kind":
            deps.insert(0, c.base)
        std = ["<cstdint>", "<memory>", "<string>"]
        if any("std::optional" in self.ctype(f.type) for f in fields):
            std.append("<optional>")
        if any("std::vector" in m for m in c.methods):
            std.append("<vector>")
        out = [HEADER, "#pragma once"] + [f"#include {h}" for h in std] + ["",
               '#include "cfg/Enums.h"', '#include "cfg/Fwd.h"']
        if c.cat != "value":
            out.append('#include "game/config/ConfigRowBase.h"')
        types = [self.ctype(f.type) for f in fields]
        if any(self.has_map(f.type) for f in fields):
            out.append('#include "game/config/bytes/OrderedMap.h"')
        elif any("::cfg::List<" in t for t in types) or any(f.ref and f.type.kind == "list" for f in fields):
            out.append('#include "game/config/bytes/List.h"')
        if any("::cfg::Text" in t for t in types):
            out.append('#include "game/config/bytes/Text.h"')
        out += [f"#include {inc}" for inc in self.s.includes]
        out += [f'#include "{self.row_path(self.cls(n))}"' for n in deps]
        out += ["", f"namespace cfg::{c.module} {{", self.class_decl(c), "}"]
        # The rows held through the fields, after the class is complete, so headers that hold each other
        # in a cycle still build and a reader of the fields has their rows complete.
        held = []
        for f in fields:
            for n in self.type_classes(f.type, []):
                h = self.cls(n)
                for r in [h] + ([self.cls(k) for k in h.kinds] if h.cat == "family" else []):
                    if r.cat != "value" and r.name != c.name and r.name not in held:
                        held.append(r.name)
        if held:
            out.append("")
            out += [f'#include "{self.row_path(self.cls(n))}"' for n in held]
        return "\n".join(out) + "\n"

    def table_h(self, t):
        c = t.cls
        rows = [c] + ([self.cls(k) for k in c.kinds] if c.cat == "family" else [])
        out = [HEADER, "#pragma once"] + (["#include <atomic>"] if t.mode == "map" else []) + [
               "#include <cstdint>", "#include <memory>", "#include <string>", "#include <string_view>", "#include <unordered_map>", "#include <vector>", "",
               '#include "cfg/Fwd.h"', '#include "game/config/bytes/List.h"', '#include "game/config/bytes/RowIndex.h"']
        out += [f'#include "{self.row_path(r)}"' for r in rows]
        out += ["", f"namespace cfg::{t.row_module} {{", self.table_decl(t), "}"]
        return "\n".join(out) + "\n"

    # The first block of the arena a set's tables share: about what the sample set takes.
    SET_ARENA_ROOM = "std::size_t{1} << 20"

    # A generated source holds about this many lines: few enough that no one file is slow to compile, many
    # enough that the headers every piece reads are not read too often.
    CHUNK_LINES = 600

    def rows_cpps(self, stem):
        """The rows and tables of one schema file, as [(file name, text)]: split into pieces of about
        CHUNK_LINES lines, each including only what its own definitions use."""
        cs = [c for c in self.s.classes.values() if (c.file == stem if stem != "stubs" else c.cat == "stub")]
        names = {c.name for c in cs}
        ts = [t for t in self.s.tables if t.cls.name in names]
        units = []  # (text, headers it needs)
        for c in cs:
            heads = [self.row_path(c)] + [self.row_path(self.cls(k)) for k in c.kinds]
            for f in sc.all_fields(self.s, c):
                heads += [self.row_path(self.cls(n)) for n in self.type_classes(f.type, [])]
                if f.ref:
                    heads.append(self.table_path(self.s.table_map[f.ref]))
            text = f"namespace cfg::{c.module} {{\n\n{self.class_defs(c)}\n\n}}\n"
            units.append((text, heads))
        for t in ts:
            text = f"namespace cfg::{t.row_module} {{\n\n{self.table_def(t)}\n\n}}\n"
            text += f"\nnamespace cfg::detail {{\n\n{self.parts_def(t)}\n\n}}\n"
            units.append((text, [self.table_path(t)]))
        if not units:
            return []
        chunks, cur, size = [], [], 0
        for u in units:
            n = u[0].count("\n")
            if cur and size + n > self.CHUNK_LINES:
                chunks.append(cur)
                cur, size = [], 0
            cur.append(u)
            size += n
        if cur:
            chunks.append(cur)
        files = []
        for i, chunk in enumerate(chunks):
            heads = []
            for _, hs in chunk:
                for h in hs:
                    if h not in heads:
                        heads.append(h)
            out = [HEADER, "#include <algorithm>", "#include <memory>", "#include <stdexcept>", "#include <string>", "#include <vector>", "",
                   '#include "cfg/Tables.h"', '#include "cfg/TableParts.h"', '#include "game/config/ConfigText.h"',
                   '#include "game/config/bytes/ByteBuf.h"', '#include "game/config/bytes/RowArena.h"',
                   '#include "game/config/bytes/TableRows.h"']
            out += [f'#include "{h}"' for h in heads]
            out.append("")
            out += [text for text, _ in chunk]
            name = f"Rows_{stem}.cpp" if i == 0 else f"Rows_{stem}_{i + 1}.cpp"
            files.append((name, "\n".join(out)))
        return files

    def dump_name(self, t):
        return f"Dump{t.name}"

    def make_name(self, t):
        return f"Make{t.name}"

    def parts_def(self, t):
        """The set's handles on one table, so the set never needs the table's full class."""
        q = f"::cfg::{t.row_module}::{t.name}"
        out = [f"{q}* New({q}*, ::cfg::ByteBuf* buf, const std::shared_ptr<::cfg::RowArena>* set) {{ return {q}::NewInArena(buf, set); }}",
               f"void* {self.make_name(t)}(::cfg::ByteBuf* buf, const std::shared_ptr<::cfg::RowArena>* set) {{ return {q}::NewInArena(buf, set); }}",
               f"void Delete({q}* table) {{ {q}::Destroy(table); }}",
               f"void Resolve({q}& table, const ::cfg::Tables& tables) {{ table.ResolveRef(tables); }}"]
        if t.declared:
            out += ["", f"std::vector<std::string> {self.dump_name(t)}(::cfg::ByteBuf& buf) {{",
                    "    std::vector<std::string> rows;", f"    {q} t(buf);"]
            if t.mode == "one":
                out.append("    rows.push_back(t.Data().ToString());")
            else:
                out.append("    for (const auto& row : t.DataList()) rows.push_back(row->ToString());")
            out.append("    return rows;")
            out.append("}")
        return "\n".join(out)

    def table_parts_h(self):
        out = [HEADER, "#pragma once",
               "// Each table's construction, destruction, references and text form, defined next to its reader:",
               "// the set builds and drops tables through these without their full classes.",
               "#include <memory>", "#include <string>", "#include <vector>", "", '#include "cfg/Fwd.h"', "", "namespace cfg::detail {"]
        for t in self.s.tables:
            q = f"::cfg::{t.row_module}::{t.name}"
            out.append(f"{q}* New({q}*, ::cfg::ByteBuf* buf, const std::shared_ptr<::cfg::RowArena>* set);  // buf null: an empty table")
            out.append(f"void* {self.make_name(t)}(::cfg::ByteBuf* buf, const std::shared_ptr<::cfg::RowArena>* set);  // the same, untyped")
            out.append(f"void Delete({q}* table);")
            out.append(f"void Resolve({q}& table, const ::cfg::Tables& tables);")
            if t.declared:
                out.append(f"std::vector<std::string> {self.dump_name(t)}(::cfg::ByteBuf& buf);")
        out.append("")
        out.append("template <class T> void TableDelete::operator()(T* table) const { Delete(table); }")
        out.append("} // namespace cfg::detail")
        return "\n".join(out) + "\n"

    def key_ctype(self, word):
        """The key as the table hands it out (DataMap's key): a text key is a std::string there."""
        if word == "string":
            return "std::string"
        if word in ("int", "long"):
            return self.ctype(sc.Type(word, name=word))
        return f"::cfg::Hearthold::{word}"

    def key_lookup(self, word):
        """What a lookup takes: a text key by view, so a literal, a string or a row's text all find it."""
        return "std::string_view" if word == "string" else self.key_ctype(word)

    def key_index(self, word):
        """The flat index over a key field: lookup type, row, field type."""
        field = self.ctype(sc.Type(word, name=word)) if word in ("int", "long", "string") else self.key_ctype(word)
        return f"::cfg::RowIndex<{self.key_lookup(word)}, RowType, {field}>"

    def table_decl(self, t):
        row = t.cls.cpp
        out = [f"class {t.name} {{", "public:", f"    using RowType = {row};"]
        if t.mode == "one":
            out.append(f"    {t.name}();")
            out.append(f"    explicit {t.name}(::cfg::ByteBuf& buf);")
            out.append(f"    ~{t.name}();")
            out.extend(self.arena_decls(t))
            out.append("    const RowType& Data() const { return *data_; }")
            if t.declared:
                for f in sc.all_fields(self.s, t.cls):
                    ct = self.ctype(f.type)
                    # numbers, enums and value rows (GameCurrencyNum) come back as copies
                    ret = ct if f.type.kind in ("int", "long", "float", "bool", "enum", "value") else f"const {ct}&"
                    if f.name == "Data":
                        raise sc.SchemaError(f"{f.where}: a one-row table's field cannot be named Data")
                    out.append(f"    {ret} {f.name}() const {{ return data_->{f.name}; }}")
            out.append("    void ResolveRef(const ::cfg::Tables& tables);")
            out.append("")
            out.append("private:")
            out.append("    std::shared_ptr<::cfg::RowArena> arena_;  // the row and what it nests; data_ shares it")
            out.append("    bool inArena_ = false;  // placed in arena_ by NewInArena")
            out.append("    std::shared_ptr<RowType> data_;")
        else:
            # Out of line: the containers' code is made once, next to the reader, not in every includer.
            out.append(f"    {t.name}();")
            out.append(f"    explicit {t.name}(::cfg::ByteBuf& buf);")
            out.append(f"    ~{t.name}();")
            out.extend(self.arena_decls(t))
            out.append("    const ::cfg::List<std::shared_ptr<RowType>>& DataList() const { return dataList_; }")
            if t.mode == "map":
                k = self.key_ctype(t.keys[0][1])
                out.append(f"    using KeyType = {k};")
                out.append(f"    using LookupType = {self.key_lookup(t.keys[0][1])};")
                out.append("    using MapType = std::unordered_map<KeyType, std::shared_ptr<RowType>>;")
                out.append("    // Every row by key, made on the first call: lookups go through GetOrDefault and Get.")
                out.append("    const MapType& DataMap() const;")
                out.append("    // The row, or nullptr when no row has this key.")
                out.append("    const RowType* GetOrDefault(const LookupType& key) const;")
                out.append("    // Throw std::out_of_range when no row has this key.")
                out.append("    const RowType& Get(const LookupType& key) const;")
                out.append("    const RowType& operator[](const LookupType& key) const { return Get(key); }")
            else:
                for name, word, acc in t.keys:
                    if acc:
                        k = self.key_lookup(word)
                        out.append("    // The row, or nullptr when no row has this key.")
                        out.append(f"    const RowType* {acc}(const {k}& key) const;")
            out.append("    void ResolveRef(const ::cfg::Tables& tables);")
            out.append("")
            out.append("private:")
            out.append("    std::shared_ptr<::cfg::RowArena> arena_;  // every row; dataList_ shares it")
            out.append("    bool inArena_ = false;  // placed in arena_ by NewInArena")
            out.append("    ::cfg::List<std::shared_ptr<RowType>> dataList_;  // in the arena")
            if t.mode == "map":
                out.append(f"    {self.key_index(t.keys[0][1])} dataMap_;")
                out.append("    mutable std::atomic<const MapType*> dataMapMade_{nullptr};  // owned")
            else:
                for name, word, _ in t.keys:
                    out.append(f"    {self.key_index(word)} by{name}_;")
        out.append("};")
        return "\n".join(out)

    def arena_decls(self, t):
        return [f"    // Reads into `arena` (made here when null), which the table then holds.",
                f"    {t.name}(::cfg::ByteBuf& buf, std::shared_ptr<::cfg::RowArena> arena);",
                "    // The table placed in the arena it reads into, so a table and its rows take one heap block;",
                "    // Destroy ends either kind.",
                f"    static {t.name}* NewInArena(::cfg::ByteBuf& buf);",
                "    // The same in `set` when given, an arena the tables of a set share; with neither, an empty table.",
                f"    static {t.name}* NewInArena(::cfg::ByteBuf* buf, const std::shared_ptr<::cfg::RowArena>* set);",
                f"    static void Destroy({t.name}* table);",
                f"    {t.name}(const {t.name}&) = delete;",
                f"    {t.name}& operator=(const {t.name}&) = delete;"]

    def arena_bytes_def(self, t):
        """A function giving the arena room a table's rows take, from their count and the bytes they are read
        from, so the arena is made with the room in its own heap block."""
        n = t.name
        out = ["namespace {",
               "// The rows, their list and index, the texts' copy of the file and what the bytes may nest in the rows.",
               f"std::size_t ArenaBytesOf{n}(std::size_t n, std::size_t bytes) {{"]
        if not t.declared:
            out += ["    (void)n;", "    (void)bytes;", "    return 0;"]
        else:
            parts = []
            if t.mode == "one":
                out.append("    (void)n;")
                parts.append(f"sizeof({n}::RowType)")
            else:
                row = f"sizeof({n}::RowType) + " if self.in_place(t) else ""
                parts.append(f"({row}sizeof(std::shared_ptr<{n}::RowType>)) * n")
                indexes = 1 if t.mode == "map" else len(t.keys)
                if indexes:
                    parts.append(f"{indexes} * ::cfg::RowIndexBytes(n)")
            if self.class_has_text(t.cls, set()):
                parts.append("bytes + 1")
            factor = self.arena_factor(t)
            if factor:
                parts.append(f"{factor} * bytes")
            parts.append("64")
            if not any("bytes" in x for x in parts):
                out.append("    (void)bytes;")
            out.append(f"    return {' + '.join(parts)};")
        out += ["}", "} // namespace", ""]
        return out

    def arena_defs(self, t):
        n = t.name
        if t.declared and t.mode != "one":
            least = max(1, self.min_bytes(sc.Type("row", name=t.cls.name))) if self.in_place(t) else 1
            count = f"std::min(static_cast<std::size_t>(buf.PeekCount()), static_cast<std::size_t>(buf.Size()) / {least})"
        else:
            count = "1"
        return self.arena_bytes_def(t) + [f"{n}* {n}::NewInArena(::cfg::ByteBuf& buf) {{ return NewInArena(&buf, nullptr); }}",
                "",
                f"{n}* {n}::NewInArena(::cfg::ByteBuf* in, const std::shared_ptr<::cfg::RowArena>* set) {{",
                "    if (!in && !set)",
                f"        return new {n}();",
                "    // Placed by shared code: only the table's own construction is made here.",
                "    static constexpr ::cfg::TablePlace kPlace{",
                f"        sizeof({n}), alignof({n}),",
                f"        [](::cfg::ByteBuf& buf) -> std::size_t {{ return ArenaBytesOf{n}({count}, static_cast<std::size_t>(buf.Size())); }},",
                "        [](void* at, ::cfg::ByteBuf* from, std::shared_ptr<::cfg::RowArena>& arena) {",
                f"            {n}* table = from ? ::new (at) {n}(*from, std::move(arena)) : ::new (at) {n}();",
                "            if (!from)",
                "                table->arena_ = std::move(arena);",
                "            table->inArena_ = true;",
                "        }};",
                f"    return static_cast<{n}*>(::cfg::PlaceTable(in, set, kPlace));",
                "}",
                "",
                f"void {n}::Destroy({n}* table) {{",
                "    if (!table->inArena_) {",
                "        delete table;",
                "        return;",
                "    }",
                "    // Held past the destructor: the table's own room is in the arena.",
                "    std::shared_ptr<::cfg::RowArena> keep = table->arena_;",
                f"    table->~{n}();",
                "}",
                ""]

    def in_place(self, t):
        """Rows of a concrete class sit in one array per table; a family's rows are each their own kind."""
        return t.declared and t.mode != "one" and t.cls.cat != "family"

    def min_bytes(self, t):
        """The fewest bytes a value of this type takes in a table file."""
        if t.kind == "float":
            return 4
        if t.kind in ("value", "row"):
            return sum(self.min_bytes(f.type) for f in sc.all_fields(self.s, self.cls(t.name)))
        return 1

    def type_has_text(self, t, seen):
        if t.kind == "string":
            return True
        if t.kind in ("opt", "list"):
            return self.type_has_text(t.elem, seen)
        if t.kind == "map":
            return self.type_has_text(t.key, seen) or self.type_has_text(t.val, seen)
        if t.kind in ("value", "row", "family"):
            return self.class_has_text(self.cls(t.name), seen)
        return False

    def class_has_text(self, c, seen):
        if c.name in seen:
            return False
        seen.add(c.name)
        kinds = [self.cls(k) for k in c.kinds] if c.cat == "family" else []
        return (any(self.type_has_text(f.type, seen) for f in sc.all_fields(self.s, c))
                or any(self.class_has_text(k, seen) for k in kinds))

    def use_arena(self, t):
        """Rows with texts read them as stretches of one copy of the file in the arena."""
        texts = ", true" if self.class_has_text(t.cls, set()) else ""
        return f"    ::cfg::ByteBuf::UseArena use(buf, arena_.get(){texts});"

    def arena_factor(self, t):
        """Arena bytes a byte of the file may turn into past the rows and the texts' copy, as a C++ expression:
        the largest ratio of what a nested row, list or map entry takes in the arena to the fewest bytes it
        takes in the file, capped; 0 for rows that nest nothing."""
        terms = []
        seen = set()
        if self.in_place(t) or t.mode == "one":
            for f in sc.all_fields(self.s, t.cls):
                self.nest_terms(f.type, bool(f.ref), terms, seen)
        else:
            self.nest_terms(sc.Type("row", name=t.cls.name), False, terms, seen)
        if not terms:
            return 0
        terms = list(dict.fromkeys(terms))
        if len(terms) == 1:
            return f"std::min<std::size_t>({self.MAX_ARENA_FACTOR}, {terms[0]})"
        return f"std::min<std::size_t>({self.MAX_ARENA_FACTOR}, std::max<std::size_t>({{{', '.join(terms)}}}))"

    # The most arena bytes a file byte is taken to turn into: past it the arena grows by further blocks.
    MAX_ARENA_FACTOR = 16
    # What a row made on its own takes past its size: its cleanup and alignment.
    ROW_OVERHEAD = 48

    def nest_terms(self, t, ref, terms, seen):
        k = t.kind
        if k == "opt":
            self.nest_terms(t.elem, False, terms, seen)
        elif k == "value":
            if t.name not in seen:
                seen.add(t.name)
                for f in sc.all_fields(self.s, self.cls(t.name)):
                    self.nest_terms(f.type, bool(f.ref), terms, seen)
        elif k in ("row", "family"):
            c = self.cls(t.name)
            for r in ([self.cls(n) for n in c.kinds] if c.cat == "family" else [c]):
                if r.name in seen:
                    continue
                seen.add(r.name)
                least = max(1, self.min_bytes(sc.Type("row", name=r.name)) + (1 if c.cat == "family" else 0))
                terms.append(f"(sizeof({r.cpp}) + {self.ROW_OVERHEAD}) / {least}")
                for f in sc.all_fields(self.s, r):
                    self.nest_terms(f.type, bool(f.ref), terms, seen)
        elif k == "list":
            least = max(1, self.min_bytes(t.elem))
            terms.append(f"(sizeof({self.ctype(t.elem)}) + {least - 1}) / {least}")
            if ref:
                terms.append(f"(sizeof(void*) + {least - 1}) / {least}")
            self.nest_terms(t.elem, False, terms, seen)
        elif k == "map":
            least = max(1, self.min_bytes(t.key) + self.min_bytes(t.val))
            terms.append(f"(sizeof(std::pair<{self.ctype(t.key)}, {self.ctype(t.val)}>) + {least - 1}) / {least}")
            self.nest_terms(t.key, False, terms, seen)
            self.nest_terms(t.val, False, terms, seen)

    def own_loop(self, t):
        """Whether a table keeps a row loop of its own: rows with a long run of texts make the large text
        tables, where the shared reader's two calls a row cost more than its code shared saves."""
        return bool(self.empty_text_groups(sc.all_fields(self.s, t.cls)))

    def text_row_class(self, c):
        """Rows of texts only, with a long run of them: a table of them reads them in its own loop."""
        fields = sc.all_fields(self.s, c)
        return (c.cat == "row" and bool(fields) and all(f.type.kind == "string" for f in fields)
                and bool(self.empty_text_groups(fields)))

    def text_row_loop(self, t, indexes):
        """The row loop of a table of text rows: each row's texts read in the loop, with one cursor for the
        whole table, where a constructor per row would set the cursor up and hand it back for every row."""
        reads = self.field_reads(sc.all_fields(self.s, t.cls), "row->", "            ")
        assert reads[0].endswith("::cfg::ByteBuf::Fields f(buf);") and reads[-1].endswith("f.Done();")
        count = "static_cast<std::size_t>(n)"
        out = [f"    RowType* const rows = static_cast<RowType*>(arena_->AllocateObjects(sizeof(RowType) * {count}, alignof(RowType), true));",
               "    std::size_t made = 0;",
               "    try {",
               "        ::cfg::ByteBuf::Fields f(buf);",
               f"        for (; made < {count};) {{",
               "            RowType* row = ::new (rows + made) RowType();",
               "            ++made;"]
        out += reads[1:-1]
        out.append("            dataList_.EmplaceInPlace(arena_, row);")
        out += ["        }",
                "        f.Done();"]
        # Indexed once every row is read, in batches whose slots are fetched ahead: in the row loop each key's
        # slot was waited on beside the reads of the next row's texts.
        for index, _, _, repeat in indexes:
            out.append(f"        {repeat} = {index}.AddRows(rows, sizeof(RowType), {count});")
        out += [
                "    } catch (...) {",
                "        // The entries first: each holds the arena the rows lie in.",
                "        dataList_.clear();",
                "        while (made > 0) rows[--made].~RowType();",
                "        throw;",
                "    }",
                f"    arena_->LinkObjects(rows, sizeof(RowType) * {count}, {count}, [](void* at, std::size_t k) {{",
                "        for (std::size_t i = 0; i < k; ++i) static_cast<RowType*>(at)[i].~RowType();",
                "    });"]
        return out

    def shared_read(self, t):
        """A table of rows in one array read through the shared reader: the table gives its rows' shape, its
        indexes' keys, and fills its list from the rows made."""
        c = t.cls
        n = t.name
        least = max(1, self.min_bytes(sc.Type("row", name=c.name)))
        texts = "true" if self.class_has_text(c, set()) else "false"
        plain = all(self.plain_type(f.type) for f in sc.all_fields(self.s, c))
        destroy = "nullptr" if plain else \
            "[](void* rows, std::size_t count) { for (std::size_t i = 0; i < count; ++i) static_cast<RowType*>(rows)[i].~RowType(); }"
        keys = [t.keys[0]] if t.mode == "map" else t.keys
        indexes = [("dataMap_" if t.mode == "map" else f"by{name}_", name, "key" if t.mode == "map" else name)
                   for name, _, _ in keys]
        if len(indexes) > 2:
            raise sc.SchemaError(f"{t.name}: a table has at most two keys")
        out = ["    using Entry = std::shared_ptr<RowType>;",
               "    static_assert(sizeof(Entry) == sizeof(std::shared_ptr<void>));",
               "    static constexpr ::cfg::RowShape kShape{",
               f"        sizeof(RowType), alignof(RowType), {least}, {texts}, &ArenaBytesOf{n},",
               "        [](void* at, void* entry, ::cfg::ByteBuf& in, const std::shared_ptr<::cfg::RowArena>& arena) {",
               "            ::new (entry) Entry(arena, ::new (at) RowType(in, ::cfg::ReadFromBytes{}));",
               "        },",
               f"        {destroy},",
               "        [](void* entries, std::size_t count) { for (std::size_t i = 0; i < count; ++i) static_cast<Entry*>(entries)[i].~Entry(); }};"]
        for index, name, _ in indexes:
            out.append(f"    {index}.KeyBy(&RowType::{name});")
        if indexes:
            out.append(f"    ::cfg::RowIndexCore* const indexes[] = {{{', '.join('&' + i for i, _, _ in indexes)}}};")
            out.append(f"    const ::cfg::TableRows read = ::cfg::ReadTableRows(buf, arena_, kShape, indexes, {len(indexes)});")
        else:
            out.append("    const ::cfg::TableRows read = ::cfg::ReadTableRows(buf, arena_, kShape, nullptr, 0);")
        out.append("    dataList_.TakeFilled(read.list, read.n);")
        for k, (index, name, what) in enumerate(indexes):
            out.append(f"    if (read.repeat[{k}] < read.n)")
            out.append(f"        throw ::cfg::TableFormatError(\"duplicate {what} \" + ::cfg::KeyText(dataList_[read.repeat[{k}]]->{name}));")
        return out

    def table_def(self, t):
        c = t.cls
        out = []
        if t.mode == "one":
            out.append(f"{t.name}::{t.name}() : data_(std::make_shared<RowType>()) {{}}")
        else:
            out.append(f"{t.name}::{t.name}() = default;")
        if t.mode == "map":
            out.append(f"{t.name}::~{t.name}() {{ delete dataMapMade_.load(std::memory_order_acquire); }}")
        else:
            out.append(f"{t.name}::~{t.name}() = default;")
        out.append("")
        out.append(f"{t.name}::{t.name}(::cfg::ByteBuf& buf) : {t.name}(buf, nullptr) {{}}")
        out.append("")
        out.extend(self.arena_defs(t))
        out.append(f"{t.name}::{t.name}(::cfg::ByteBuf& buf, std::shared_ptr<::cfg::RowArena> arena) : arena_(std::move(arena)) {{")
        if not t.declared:
            out.append("    (void)buf;")
            if t.mode == "one":
                out.append("    data_ = std::make_shared<RowType>();")
        elif t.mode == "one":
            out.append("    if (buf.ReadSize() != 1) throw ::cfg::TableFormatError(\"table mode=one, but size != 1\");")
            out.append(f"    ::cfg::RowArena::Expect(arena_, ArenaBytesOf{t.name}(1, static_cast<std::size_t>(buf.Size())));")
            out.append(self.use_arena(t))
            out.append(f"    data_ = std::shared_ptr<RowType>(arena_, RowType::Deserialize{c.name}(buf).get());")
        elif self.in_place(t) and not self.own_loop(t):
            out.extend(self.shared_read(t))
        else:
            out.append("    const std::int32_t n = buf.ReadCount();")
            if self.in_place(t):
                # Counted against the bytes left before the rows are made, so a damaged count costs no memory.
                least = max(1, self.min_bytes(sc.Type("row", name=c.name)))
                out.append(f"    if (n > buf.Size() / {least}) throw ::cfg::TableFormatError(\"unexpected end of data\");")
            out.append(f"    ::cfg::RowArena::Expect(arena_, ArenaBytesOf{t.name}(static_cast<std::size_t>(n), static_cast<std::size_t>(buf.Size())));")
            out.append(self.use_arena(t))
            out.append("    dataList_ = ::cfg::List<std::shared_ptr<RowType>>::OnStorage(")
            out.append("        arena_->Allocate(sizeof(std::shared_ptr<RowType>) * static_cast<std::size_t>(n), alignof(std::shared_ptr<RowType>)),")
            out.append("        static_cast<std::size_t>(n));")
            keys = [t.keys[0]] if t.mode == "map" else t.keys
            indexes = [("dataMap_" if t.mode == "map" else f"by{name}_", name, "key" if t.mode == "map" else name, f"repeat{k}")
                       for k, (name, word, _) in enumerate(keys)]
            # Each row indexed as soon as it is read, while it and its key are in cache; a repeated key is
            # reported once every row is read, as the first row whose key came before.
            for index, name, _, repeat in indexes:
                out.append(f"    {index}.Reserve(static_cast<std::size_t>(n), &RowType::{name}, *arena_);")
                out.append(f"    std::size_t {repeat} = static_cast<std::size_t>(n);")
            take = ["        dataList_.emplace_back(arena_, row);"]
            for index, _, _, repeat in indexes:
                take.append(f"        if ({repeat} == static_cast<std::size_t>(n) && !{index}.Add(row)) {repeat} = dataList_.size() - 1;")
            if self.in_place(t) and self.text_row_class(t.cls):
                out.extend(self.text_row_loop(t, indexes))
            elif self.in_place(t):
                out.append("    arena_->NewRowsEach<RowType>(")
                out.append("        static_cast<std::size_t>(n),")
                out.append("        [&](RowType& made) {")
                out.append("            RowType* row = &made;")
                out.extend("    " + x for x in take)
                out.append("        },")
                out.append("        buf, ::cfg::ReadFromBytes{});")
            else:
                out.append("    for (std::int32_t i = 0; i < n; ++i) {")
                out.append(f"        RowType* row = RowType::Deserialize{c.name}(buf).get();")
                out.extend(take)
                out.append("    }")
            for index, name, what, repeat in indexes:
                out.append(f"    if ({repeat} < static_cast<std::size_t>(n))")
                out.append(f"        throw ::cfg::TableFormatError(\"duplicate {what} \" + ::cfg::KeyText(dataList_[{repeat}]->{name}));")
        out.append("}")
        out.append("")
        if t.mode == "map":
            out.append(f"const {t.name}::MapType& {t.name}::DataMap() const {{")
            out.append("    if (const MapType* made = dataMapMade_.load(std::memory_order_acquire)) return *made;")
            out.append("    // Rows go in in file order, so the map walks in the same order every run.")
            out.append("    auto map = std::make_unique<MapType>();")
            out.append(f"    for (const auto& row : dataList_) map->emplace(row->{t.keys[0][0]}, row);")
            out.append("    const MapType* before = nullptr;")
            out.append("    if (dataMapMade_.compare_exchange_strong(before, map.get(), std::memory_order_acq_rel)) return *map.release();")
            out.append("    return *before;  // another thread made it first")
            out.append("}")
            out.append("")
            out.append(f"const {t.name}::RowType* {t.name}::GetOrDefault(const LookupType& key) const {{ return dataMap_.Find(key); }}")
            out.append("")
            out.append(f"const {t.name}::RowType& {t.name}::Get(const LookupType& key) const {{")
            out.append("    const RowType* row = dataMap_.Find(key);")
            out.append(f"    if (!row) throw std::out_of_range(\"{t.name}: no row has this key\");")
            out.append("    return *row;")
            out.append("}")
            out.append("")
        elif t.mode == "list":
            for name, word, acc in t.keys:
                if acc:
                    out.append(f"const {t.name}::RowType* {t.name}::{acc}(const {self.key_lookup(word)}& key) const {{")
                    out.append(f"    return by{name}_.Find(key);")
                    out.append("}")
                    out.append("")
        if t.mode == "one":
            if t.declared and self.resolves(t.cls):
                out.append(f"void {t.name}::ResolveRef(const ::cfg::Tables& tables) {{ data_->ResolveRef(tables); }}")
            else:
                out.append(f"void {t.name}::ResolveRef(const ::cfg::Tables&) {{}}")
        else:
            if t.declared and self.resolves(t.cls):
                out.append(f"void {t.name}::ResolveRef(const ::cfg::Tables& tables) {{")
                out.append("    for (auto& row : dataList_) row->ResolveRef(tables);")
                out.append("}")
            else:
                out.append(f"void {t.name}::ResolveRef(const ::cfg::Tables&) {{}}")
        return "\n".join(out)

    def tables_h(self):
        s = self.s
        out = [HEADER, "#pragma once",
               "// The whole table set. Only names the tables: include cfg/<Table>.h for the rows a file reads.",
               "#include <array>", "#include <cstddef>", "#include <functional>", "#include <memory>",
               "#include <string>", "#include <string_view>", "#include <vector>", "",
               '#include "cfg/Fwd.h"', '#include "engine/core/Owned.h"', '#include "game/config/bytes/ByteBuf.h"', ""]
        out.append("namespace cfg {")
        out.append("")
        out.append("namespace detail {")
        out.append("// Drops a table through its own source file (cfg/TableParts.h), so the set needs no table's full class.")
        out.append("struct TableDelete {")
        out.append("    template <class T> void operator()(T* table) const;")
        out.append("};")
        out.append("// Owns one table, deleted through its own source.")
        out.append("template <class T> using TableOwner = ::engine::Owned<T, TableDelete>;")
        out.append("} // namespace detail")
        out.append("")
        out.append("// The whole table set: one instance of every table, each built from its own file, references resolved.")
        out.append("class Tables {")
        out.append("public:")
        out.append("    // From a file name (\"hearthold_tbsimlevel\") to a reader over that file's whole content.")
        out.append("    using Loader = std::function<::cfg::ByteBuf(const std::string& file)>;")
        out.append("    struct TableFile {")
        out.append("        const char* table;")
        out.append("        const char* file;")
        out.append("        bool declared;  // false: a placeholder whose file is not read")
        out.append("    };")
        out.append(f"    static constexpr std::size_t kTableCount = {len(s.tables)};")
        out.append("    // Every table in load order.")
        out.append("    static const std::array<TableFile, kTableCount>& Files();")
        out.append("")
        out.append("    // Builds every table in load order, then resolves references. Nothing is caught: a failure leaves")
        out.append("    // no set behind.")
        out.append("    explicit Tables(const Loader& loader);")
        out.append("    ~Tables();")
        out.append("    Tables(const Tables&) = delete;")
        out.append("    Tables& operator=(const Tables&) = delete;")
        out.append("")
        for t in s.tables:
            q = f"{t.row_module}::{t.name}"
            out.append(f"    const {q}& {t.name}() const {{ return *{self.member(t)}; }}")
        out.append("")
        out.append("    void ResolveRef();")
        out.append("")
        out.append("private:")
        for t in s.tables:
            out.append(f"    detail::TableOwner<{t.row_module}::{t.name}> {self.member(t)};")
        out.append("};")
        out.append("")
        out.append("// Reads one table file and gives each row's text form in file order (a one-row table: its row).")
        out.append("// Throws std::invalid_argument for a table name that is not in the set or not declared yet.")
        out.append("std::vector<std::string> DumpTableRows(std::string_view table, ::cfg::ByteBuf& buf);")
        out.append("")
        out.append("} // namespace cfg")
        return "\n".join(out) + "\n"

    def member(self, t):
        return t.name[0].lower() + t.name[1:] + "_"

    def tables_cpp(self):
        s = self.s
        out = [HEADER, '#include "cfg/Tables.h"', '#include "cfg/TableParts.h"', "", "#include <memory>", "#include <stdexcept>", "",
               '#include "game/config/bytes/RowArena.h"', "", ]
        out.append("namespace cfg {")
        out.append("")
        out.append("namespace {")
        out.append("using Make = void* (*)(::cfg::ByteBuf*, const std::shared_ptr<RowArena>*);")
        out.append("")
        out.append("// Builds one table from its file through `make`; a format error gets the file's name. One routine for")
        out.append("// every table, so its code is fetched once in a build rather than once a table.")
        out.append("void* BuildFrom(const Tables::Loader& loader, const std::string& file, const std::shared_ptr<RowArena>& set, Make make) {")
        out.append("    ::cfg::ByteBuf buf = loader(file);")
        out.append("    try {")
        out.append("        return make(&buf, &set);")
        out.append("    } catch (const TableFormatError& e) {")
        out.append("        throw TableFormatError(file, e);")
        out.append("    }")
        out.append("}")
        out.append("")
        out.append("template <class T>")
        out.append("void Build(detail::TableOwner<T>& into, const Tables::Loader& loader, const std::string& file,")
        out.append("           const std::shared_ptr<RowArena>& set, Make make) {")
        out.append("    into.reset(static_cast<T*>(BuildFrom(loader, file, set, make)));")
        out.append("}")
        out.append("")
        out.append("struct Dumper {")
        out.append("    const char* table;")
        out.append("    std::vector<std::string> (*dump)(::cfg::ByteBuf&);")
        out.append("};")
        out.append("")
        out.append("constexpr Dumper kDumpers[] = {")
        for t in s.tables:
            if t.declared:
                out.append(f'    {{"{t.name}", &detail::{self.dump_name(t)}}},')
        out.append("};")
        out.append("} // namespace")
        out.append("")
        out.append("const std::array<Tables::TableFile, Tables::kTableCount>& Tables::Files() {")
        out.append("    static const std::array<TableFile, kTableCount> files{{")
        for t in s.tables:
            out.append(f'        {{"{t.name}", "{t.file}", {"true" if t.declared else "false"}}},')
        out.append("    }};")
        out.append("    return files;")
        out.append("}")
        out.append("")
        out.append("Tables::Tables(const Loader& loader) {")
        out.append("    // Every table and its rows in one arena, which the tables share: a few large blocks for the set")
        out.append("    // rather than one or two for each table.")
        out.append(f"    const std::shared_ptr<RowArena> set = RowArena::MakeShared({self.SET_ARENA_ROOM});")
        out.append("    // Made once, not on every build.")
        out.append("    static const std::string kFiles[] = {")
        declared = [t for t in s.tables if t.declared]
        for t in declared:
            out.append(f'        "{t.file}",')
        out.append("    };")
        out.append("    // A table's references are resolved once it and the tables they name are built: its rows are")
        out.append("    // still in cache then, where a pass at the end found most of the set gone from it.")
        points = self.resolve_points()
        for i, t in enumerate(s.tables):
            q = f"{t.row_module}::{t.name}"
            if t.declared:
                out.append(f'    Build({self.member(t)}, loader, kFiles[{declared.index(t)}], set, &detail::{self.make_name(t)});  // {t.file}')
            else:
                out.append(f"    {self.member(t)}.reset(detail::New(static_cast<{q}*>(nullptr), nullptr, &set));  // placeholder, not loaded")
            for r in points.get(i, []):
                out.append(f"    detail::Resolve(*{self.member(r)}, *this);")
        out.append("}")
        out.append("")
        out.append("Tables::~Tables() = default;")
        out.append("")
        out.append("void Tables::ResolveRef() {")
        for t in s.tables:
            out.append(f"    detail::Resolve(*{self.member(t)}, *this);")
        out.append("}")
        out.append("")
        out.append("std::vector<std::string> DumpTableRows(std::string_view table, ::cfg::ByteBuf& buf) {")
        out.append("    for (const auto& d : kDumpers)")
        out.append("        if (table == d.table) return d.dump(buf);")
        out.append('    throw std::invalid_argument("no declared table named " + std::string(table));')
        out.append("}")
        out.append("")
        out.append("} // namespace cfg")
        return "\n".join(out) + "\n"

    def outputs(self, schema_dir):
        """Every generated file by name with its text, in a stable order."""
        self.ordered_classes()  # value rows that nest each other in a cycle cannot include each other
        files = {
            "Enums.h": self.enums_h(),
            "Enums.cpp": self.enums_cpp(),
            "Fwd.h": self.fwd_h(),
            "Tables.h": self.tables_h(),
            "TableParts.h": self.table_parts_h(),
            "Tables.cpp": self.tables_cpp(),
            "schema.json": self.schema_json(),
        }
        stems = [n[:-4] for n in sorted(os.listdir(schema_dir)) if n.endswith(".tbl") and n != "Tables.tbl"]
        for stem in stems + ["stubs"]:
            files.update(self.rows_cpps(stem))
        for c in self.s.classes.values():
            files[self.row_path(c)[len("cfg/"):]] = self.row_h(c)
        for t in self.s.tables:
            files[self.table_path(t)[len("cfg/"):]] = self.table_h(t)
        return files

    # ---- schema for the table compiler -------------------------------------------------------------------
    def jtype(self, t):
        if t.kind in sc.PRIMS:
            return {"k": t.kind}
        if t.kind in ("enum", "value", "row", "family"):
            return {"k": t.kind, "n": t.name}
        if t.kind in ("opt", "list"):
            return {"k": t.kind, "e": self.jtype(t.elem)}
        return {"k": "map", "key": self.jtype(t.key), "val": self.jtype(t.val)}

    def schema_json(self):
        s = self.s
        classes = {}
        for c in s.classes.values():
            if c.cat == "stub":
                continue
            fields = []
            for f in sc.all_fields(s, c):
                jf = {"name": f.name, "type": self.jtype(f.type)}
                if f.ref:
                    jf["ref"] = f.ref
                if "default" in f.attrs:
                    jf["default"] = json.loads(f.attrs["default"])
                fields.append(jf)
            jc = {"cat": c.cat, "fields": fields}
            if c.cat == "kind":
                jc["family"] = c.base
                jc["typeId"] = sc.type_hash(c.full_name)
            if c.cat == "family":
                jc["kinds"] = c.kinds
            classes[c.name] = jc
        return json.dumps({
            "enums": {e.name: {n: v for n, v in e.constants} for e in s.enums.values()},
            "classes": classes,
            "tables": [{"name": t.name, "row": t.row, "mode": t.mode, "file": t.file, "declared": t.declared,
                        "keys": [k for k, _, _ in t.keys]} for t in s.tables],
        }, indent=1, ensure_ascii=False) + "\n"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--schema", required=True)
    ap.add_argument("--out")
    ap.add_argument("--list", action="store_true", help="print the generated files' names, one a line, and stop")
    a = ap.parse_args()
    try:
        s = sc.load(a.schema)
        g = Gen(s)
        files = g.outputs(a.schema)
        if a.list:
            print(";".join(files))
            return 0
        if not a.out:
            ap.error("--out is needed")
    except sc.SchemaError as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    for name, text in files.items():
        write_if_changed(os.path.join(a.out, name), text)
    # The folder is ours: a header left from an older layout would still compile and go stale.
    for root, _, names in os.walk(a.out):
        for n in names:
            rel = os.path.relpath(os.path.join(root, n), a.out).replace(os.sep, "/")
            if n.endswith((".h", ".cpp")) and rel not in files:
                os.remove(os.path.join(root, n))
    return 0


if __name__ == "__main__":
    sys.exit(main())
