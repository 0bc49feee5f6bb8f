"""Reads the table schema (schema/tables/*.tbl) into plain Python objects.

File syntax, one declaration per block, '#' starts a comment:

    module Localization                 # module word of the declarations below (default Hearthold)
    enum GameCurrencyType {             # constants in order; "= n" sets a value, the next ones count on
        Cash = 1
        Diamond, Contract               # several per line are fine
    }
    value GameCurrencyNum [lower] { ... }          # small value type: no base, no type id, no references
    row DefaultCurrency { ... }                     # plain row class
    family GameItem { ... }                         # abstract family base; its fields come before a kind's
    kind GameItemTenant : GameItem { ... }          # one kind of a family
    table TbGameCurrency GameCurrency list Id:int CurrencyType:GameCurrencyType:GetByCurrencyType

Inside a class block:

    TenantId: int -> TbTenantsData [label=tenantId] [default=0]
    method GameCurrencyNum ApplyBuff(int buffValue) const      # hand-written operation (C++ declaration)

    include "game/config/RowSupport.h"  # (top level) a header the hand-written declarations need

Class attributes: [lower] writes every label with a lower-case first letter. Field attributes: [label=x] sets
the label of the text form, [keep] keeps the field's own name under [lower], [default=<json>] lets content
leave the field out.
"""
import os
import re

PRIMS = ("int", "long", "float", "bool", "string")


class SchemaError(Exception):
    pass


class Type:
    def __init__(self, kind, name=None, elem=None, key=None, val=None):
        self.kind = kind  # prim word, 'named' (until resolved), 'enum', 'value', 'row', 'family', 'opt', 'list', 'map'
        self.name = name
        self.elem = elem
        self.key = key
        self.val = val

    def __str__(self):
        if self.kind == "opt":
            return f"{self.elem}?"
        if self.kind == "list":
            return f"list<{self.elem}>"
        if self.kind == "map":
            return f"map<{self.key},{self.val}>"
        return self.name or self.kind


class Field:
    def __init__(self, name, type_text, type_, ref, attrs, where):
        self.name = name
        self.type_text = type_text
        self.type = type_
        self.ref = ref  # target table name or None
        self.attrs = attrs
        self.where = where


class Cls:
    def __init__(self, cat, name, module, base, attrs, where):
        self.cat = cat  # value, row, family, kind, stub
        self.name = name
        self.module = module
        self.base = base
        self.attrs = attrs
        self.where = where
        self.fields = []
        self.methods = []
        self.kinds = []  # families: kind names in declaration order
        self.file = None

    @property
    def full_name(self):
        return f"{self.module}.{self.name}"

    @property
    def cpp(self):
        return f"::cfg::{self.module}::{self.name}"


class Enum:
    def __init__(self, name, where):
        self.name = name
        self.where = where
        self.constants = []  # (name, value)


class Table:
    def __init__(self, name, row, mode, keys, file, where):
        self.name = name
        self.row = row  # class name (no module)
        self.row_module = None
        self.mode = mode
        self.keys = keys  # list of (field, type word, accessor or None)
        self.file = file
        self.where = where
        self.cls = None

    @property
    def declared(self):
        return self.cls is not None and self.cls.cat != "stub"


class Schema:
    def __init__(self):
        self.enums = {}
        self.classes = {}
        self.tables = []
        self.files = []  # schema file stems that declare classes, in name order
        self.includes = []  # headers the hand-written operations need, as written


def type_hash(text):
    h = 0
    for ch in text:
        h = (h * 31 + ord(ch)) & 0xFFFFFFFF
    return h - (1 << 32) if h & 0x80000000 else h


def parse_type(text, where):
    pos = 0

    def err(msg):
        raise SchemaError(f"{where}: bad type '{text}': {msg}")

    def ident():
        nonlocal pos
        m = re.compile(r"[A-Za-z_][A-Za-z0-9_]*").match(text, pos)
        if not m:
            err("name expected")
        pos = m.end()
        return m.group(0)

    def expect(ch):
        nonlocal pos
        if pos >= len(text) or text[pos] != ch:
            err(f"'{ch}' expected")
        pos += 1

    def one():
        nonlocal pos
        word = ident()
        if word == "list":
            expect("<")
            t = Type("list", elem=one())
            expect(">")
        elif word == "map":
            expect("<")
            k = one()
            expect(",")
            v = one()
            expect(">")
            t = Type("map", key=k, val=v)
        elif word in PRIMS:
            t = Type(word, name=word)
        else:
            t = Type("named", name=word)
        if pos < len(text) and text[pos] == "?":
            pos += 1
            t = Type("opt", elem=t)
        return t

    text = text.replace(" ", "")
    t = one()
    if pos != len(text):
        err("unexpected text at the end")
    return t


ATTR_RE = re.compile(r"\[([A-Za-z]+)(?:=([^\]]*))?\]")


def split_attrs(text):
    attrs = {}
    for m in ATTR_RE.finditer(text):
        attrs[m.group(1)] = m.group(2) if m.group(2) is not None else True
    return ATTR_RE.sub("", text).strip(), attrs


def strip_comment(line):
    # '#' inside [default="..."] is rare; keep it simple and only cut a '#' that follows whitespace or starts the line.
    m = re.search(r"(^|\s)#", line)
    return line[: m.start()] if m else line


def parse_file(path, schema):
    stem = os.path.splitext(os.path.basename(path))[0]
    module = "Hearthold"
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    i = 0
    declares_classes = False
    while i < len(lines):
        where = f"{path}:{i + 1}"
        line = strip_comment(lines[i]).strip()
        i += 1
        if not line:
            continue
        words = line.split()
        if words[0] == "module":
            module = words[1]
            continue
        if words[0] == "include":
            inc = line[len("include"):].strip()
            if not (inc.startswith('"') and inc.endswith('"')):
                raise SchemaError(f'{where}: include "path/Header.h" expected')
            if inc not in schema.includes:
                schema.includes.append(inc)
            continue
        if words[0] == "table":
            body, _ = split_attrs(line)
            parts = body.split()
            if len(parts) < 4:
                raise SchemaError(f"{where}: table <class> <row> <mode> [keys] expected")
            name, row, mode = parts[1], parts[2], parts[3]
            file = "hearthold_" + name.lower()
            keys = []
            for p in parts[4:]:
                if p.startswith("file="):
                    file = p[5:]
                    continue
                k = p.split(":")
                if len(k) < 2:
                    raise SchemaError(f"{where}: key '{p}' needs a type (Id:int)")
                keys.append((k[0], k[1], k[2] if len(k) > 2 else None))
            if mode not in ("map", "one", "list"):
                raise SchemaError(f"{where}: mode must be map, one or list")
            if (mode == "one") != (not keys):
                raise SchemaError(f"{where}: a one-row table has no key, the others need one")
            if mode == "map" and len(keys) != 1:
                raise SchemaError(f"{where}: a map table has exactly one key")
            t = Table(name, row, mode, keys, file, where)
            if "." in row:
                t.row_module, t.row = row.split(".", 1)
            schema.tables.append(t)
            continue
        if not line.endswith("{"):
            raise SchemaError(f"{where}: declaration expected, got '{line}'")
        head, attrs = split_attrs(line[:-1])
        hw = head.split()
        if hw[0] == "enum":
            e = Enum(hw[1], where)
            if e.name in schema.enums or e.name in schema.classes:
                raise SchemaError(f"{where}: '{e.name}' declared twice")
            nxt = 0
            while True:
                if i >= len(lines):
                    raise SchemaError(f"{where}: enum not closed")
                body = strip_comment(lines[i]).strip()
                i += 1
                if body == "}":
                    break
                for item in [x.strip() for x in body.split(",") if x.strip()]:
                    m = re.fullmatch(r"([A-Za-z_][A-Za-z0-9_]*)\s*(?:=\s*(-?\d+))?", item)
                    if not m:
                        raise SchemaError(f"{path}:{i}: bad enum constant '{item}'")
                    if m.group(2) is not None:
                        nxt = int(m.group(2))
                    if any(c[0] == m.group(1) for c in e.constants):
                        raise SchemaError(f"{path}:{i}: constant '{m.group(1)}' twice")
                    e.constants.append((m.group(1), nxt))
                    nxt += 1
            schema.enums[e.name] = e
            continue
        if hw[0] not in ("value", "row", "family", "kind"):
            raise SchemaError(f"{where}: unknown declaration '{hw[0]}'")
        cat, name = hw[0], hw[1]
        base = None
        if cat == "kind":
            if len(hw) != 4 or hw[2] != ":":
                raise SchemaError(f"{where}: kind <Name> : <Family> expected")
            base = hw[3]
        if name in schema.classes or name in schema.enums:
            raise SchemaError(f"{where}: '{name}' declared twice")
        c = Cls(cat, name, module, base, attrs, where)
        c.file = stem
        declares_classes = True
        while True:
            if i >= len(lines):
                raise SchemaError(f"{where}: '{name}' not closed")
            fwhere = f"{path}:{i + 1}"
            body = strip_comment(lines[i]).strip()
            i += 1
            if not body:
                continue
            if body == "}":
                break
            if body.startswith("method "):
                c.methods.append(body[len("method "):].rstrip(";"))
                continue
            fbody, fattrs = split_attrs(body)
            m = re.fullmatch(r"([A-Za-z_][A-Za-z0-9_]*)\s*:\s*(.+?)(?:\s*->\s*([A-Za-z_][A-Za-z0-9_]*))?", fbody)
            if not m:
                raise SchemaError(f"{fwhere}: field 'Name: type' expected, got '{body}'")
            fname, ftype, ref = m.group(1), m.group(2), m.group(3)
            if any(f.name == fname for f in c.fields):
                raise SchemaError(f"{fwhere}: field '{fname}' twice in {name}")
            c.fields.append(Field(fname, ftype, parse_type(ftype, fwhere), ref, fattrs, fwhere))
        schema.classes[name] = c
    if declares_classes:
        schema.files.append(stem)


def resolve_type(t, schema, where):
    if t.kind in PRIMS:
        return
    if t.kind in ("opt", "list"):
        resolve_type(t.elem, schema, where)
        if t.kind == "opt" and t.elem.kind in ("opt", "list", "map"):
            raise SchemaError(f"{where}: an optional must hold a single value")
        return
    if t.kind == "map":
        resolve_type(t.key, schema, where)
        resolve_type(t.val, schema, where)
        if t.key.kind not in ("int", "long", "string", "enum", "bool"):
            raise SchemaError(f"{where}: map keys are int, long, bool, string or an enum")
        return
    if t.name in schema.enums:
        t.kind = "enum"
        return
    c = schema.classes.get(t.name)
    if c is None:
        raise SchemaError(f"{where}: unknown type '{t.name}'")
    if c.cat == "stub":
        raise SchemaError(f"{where}: '{t.name}' is only a table's placeholder row; declare it first")
    t.kind = {"value": "value", "row": "row", "kind": "row", "family": "family"}[c.cat]


def key_word_ok(t):
    return t.kind in ("int", "long", "string", "enum")


def load(schema_dir):
    schema = Schema()
    names = sorted(n for n in os.listdir(schema_dir) if n.endswith(".tbl"))
    if "Tables.tbl" not in names:
        raise SchemaError(f"{schema_dir}: Tables.tbl (the table list) is missing")
    for n in names:
        parse_file(os.path.join(schema_dir, n), schema)
    # Families know their kinds; kinds know their family.
    for c in schema.classes.values():
        if c.cat == "kind":
            fam = schema.classes.get(c.base)
            if fam is None or fam.cat != "family":
                raise SchemaError(f"{c.where}: '{c.base}' is not a family")
            fam.kinds.append(c.name)
    # Tables: each row is declared or becomes a placeholder.
    seen = set()
    for t in schema.tables:
        if t.name in seen:
            raise SchemaError(f"{t.where}: table '{t.name}' twice")
        seen.add(t.name)
        c = schema.classes.get(t.row)
        if c is None:
            c = Cls("stub", t.row, t.row_module or "Hearthold", None, {}, t.where)
            schema.classes[t.row] = c
        elif t.row_module and c.module != t.row_module:
            raise SchemaError(f"{t.where}: '{t.row}' is declared in module {c.module}")
        if c.cat == "value":
            raise SchemaError(f"{t.where}: a table row cannot be a value row")
        t.cls = c
        t.row_module = c.module
    tables = {t.name: t for t in schema.tables}
    schema.table_map = tables
    for c in schema.classes.values():
        for f in c.fields:
            resolve_type(f.type, schema, f.where)
            if f.ref:
                tgt = tables.get(f.ref)
                if tgt is None:
                    raise SchemaError(f"{f.where}: reference to unknown table '{f.ref}'")
                if tgt.mode != "map":
                    raise SchemaError(f"{f.where}: references name map tables only")
                inner = f.type.elem if f.type.kind in ("opt", "list") else f.type
                if not key_word_ok(inner):
                    raise SchemaError(f"{f.where}: a reference key is int, long, string or an enum (or a list of them)")
            if "default" in f.attrs and f.attrs["default"] is True:
                raise SchemaError(f"{f.where}: [default=<json value>] needs a value")
    for t in schema.tables:
        if not t.declared:
            continue
        fields = all_fields(schema, t.cls)
        for k, word, _ in t.keys:
            f = next((f for f in fields if f.name == k), None)
            if f is None:
                raise SchemaError(f"{t.where}: key '{k}' is not a field of {t.row}")
            if str(f.type) != word or not key_word_ok(f.type):
                raise SchemaError(f"{t.where}: key '{k}' is {f.type} in {t.row}, the list says {word}")
    return schema


def all_fields(schema, c):
    """Fields in file order: a kind's family fields first."""
    if c.cat == "kind":
        return schema.classes[c.base].fields + c.fields
    return c.fields


def label(c, f, schema):
    if "label" in f.attrs:
        return f.attrs["label"]
    owner = c
    lower = "lower" in owner.attrs
    if lower and "keep" not in f.attrs:
        return f.name[0].lower() + f.name[1:]
    return f.name
