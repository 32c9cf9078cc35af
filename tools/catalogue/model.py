"""The interface catalogue's model: its reader, its consistency check and the helpers of the
code written from it, shared by the two generators (catalogue.py: interface headers, tables
and stubs, and the command line; bindings.py: the binding classes of the component). It
imports neither of them.
"""

from __future__ import annotations

import dataclasses
import os
import re
from typing import Callable, Dict, Iterable, List, Optional, Sequence, Tuple

GENERATOR = "tools/catalogue/catalogue.py"
ROOT_INTERFACE = "ZOV::ZOVIServiceInterface"
OBJECT_CHAIN_FIRST = 5
OBJECT_CHAIN_LAST = 130
OWN_CAPABLE = {81: "updateReference", 83: "cleanupBeforeOrphan", 84: "cleanupAfterRestore",
               89: "objectUpgrade"}


class CatalogueError(Exception):
    """One or more errors of a catalogue; str() gives one line per error."""

    def __init__(self, errors: Sequence[str]):
        super().__init__("\n".join(errors))
        self.errors = list(errors)


# ---------------------------------------------------------------------------------------
# Data model


@dataclasses.dataclass
class Param:
    type: str
    name: str


@dataclasses.dataclass
class Op:
    number: int
    ret: str
    name: str
    params: List[Param]
    line: int
    four_key: Optional[str] = None

    def signature(self, names: bool = True, comment_names: bool = False) -> str:
        parts = []
        for p in self.params:
            if names:
                parts.append(f"{p.type} {p.name}")
            elif comment_names:
                parts.append(f"{p.type} /*{p.name}*/")
            else:
                parts.append(p.type)
        return f"{self.ret} {self.name}({', '.join(parts)})"

    def argument_list(self) -> str:
        return ", ".join(p.name for p in self.params)


@dataclasses.dataclass
class Interface:
    cpp: str
    line: int
    base: Optional[str] = None
    id: Optional[str] = None
    has_id: bool = True
    name_text: Optional[str] = None
    includes: List[str] = dataclasses.field(default_factory=list)
    first: Optional[int] = None
    last: Optional[int] = None
    declared_none: bool = False
    ops: Dict[int, Op] = dataclasses.field(default_factory=dict)
    external: bool = False
    header: Optional[str] = None

    @property
    def namespace(self) -> str:
        return self.cpp.rsplit("::", 1)[0]

    @property
    def short(self) -> str:
        return self.cpp.rsplit("::", 1)[1]

    def default_name_text(self) -> str:
        text = self.cpp
        if text.endswith("Interface"):
            text = text[: -len("Interface")]
        return text.replace("::", ".")

    def header_path(self) -> str:
        if self.header:
            return self.header
        return "/".join(self.cpp.split("::")) + ".h"


@dataclasses.dataclass
class Foreign:
    cpp: str
    header: Optional[str]
    line: int


@dataclasses.dataclass
class Attribute:
    bit: int
    key: str
    type: str
    special: str
    line: int


@dataclasses.dataclass
class ClassEntry:
    """An implementation class of the component and the tie that holds it."""

    kind: str  # object, manager, query, service, base
    name: str  # class name in ZOV::QOB, e.g. BarBehavior
    line: int
    interfaces: List[str] = dataclasses.field(default_factory=list)
    chain_base: Optional[str] = None  # object classes: extended-core or beam-shape
    own: List[int] = dataclasses.field(default_factory=list)
    answers: Dict[int, str] = dataclasses.field(default_factory=dict)
    attributes: List[Attribute] = dataclasses.field(default_factory=list)
    attribute_base: Optional[str] = None  # class whose attributes come first (BeamShape)
    access: Optional[str] = None  # key or descriptor

    @property
    def tie(self) -> str:
        return self.name + "Tie"

    @property
    def service_name(self) -> str:
        return "ZOV.QOB.Orvane:" + self.name

    @property
    def impl(self) -> str:
        return "ZOV::QOB::" + self.name


@dataclasses.dataclass
class Route:
    target: str  # "virtual" or a base class
    numbers: List[int]
    shape: bool
    line: int


@dataclasses.dataclass
class TypeRow:
    first: int
    last: int
    kind: str  # interface, kernel, id
    value: str
    comment: str
    line: int


@dataclasses.dataclass
class Catalogue:
    interfaces: Dict[str, Interface] = dataclasses.field(default_factory=dict)
    order: List[str] = dataclasses.field(default_factory=list)
    foreign: Dict[str, Foreign] = dataclasses.field(default_factory=dict)
    classes: Dict[str, ClassEntry] = dataclasses.field(default_factory=dict)
    class_order: List[str] = dataclasses.field(default_factory=list)
    implementation_id: Optional[str] = None
    routes: List[Route] = dataclasses.field(default_factory=list)
    extra_args: Dict[int, str] = dataclasses.field(default_factory=dict)
    type_rows: List[TypeRow] = dataclasses.field(default_factory=list)
    type_count: Optional[int] = None
    creator_interface: Optional[str] = None
    startup: List[str] = dataclasses.field(default_factory=list)
    aliases: Dict[str, str] = dataclasses.field(default_factory=dict)

    def own_interfaces(self) -> List[Interface]:
        return [self.interfaces[n] for n in self.order if not self.interfaces[n].external]

    def chain(self, cpp: str) -> List[Interface]:
        """The interface and its bases, most derived first, the root last."""
        out = []
        seen = set()
        current: Optional[str] = cpp
        while current is not None and current in self.interfaces and current not in seen:
            seen.add(current)
            out.append(self.interfaces[current])
            current = self.interfaces[current].base
        return out

    def all_ops(self, cpp: str) -> List[Op]:
        ops: List[Op] = []
        for iface in reversed(self.chain(cpp)):
            ops.extend(iface.ops[n] for n in sorted(iface.ops))
        return ops


# ---------------------------------------------------------------------------------------
# Reading

UUID_RE = re.compile(r"^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
CPP_NAME_RE = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*$")
IDENT_RE = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
QUOTED_RE = re.compile(r'^"((?:[^"\\]|\\.)*)"$')


def identifier_errors(text: str) -> List[str]:
    """Why `text` is not a well-formed identifier of this system (empty when it is)."""
    if not UUID_RE.match(text):
        return ["malformed identifier '%s' (8-4-4-4-12 lowercase hexadecimal digits)" % text]
    digits = text.replace("-", "")
    errors = []
    if digits[12] != "3":
        errors.append("identifier %s is not name-based version 3 (thirteenth digit %s)"
                      % (text, digits[12]))
    if digits[16] not in "89ab":
        errors.append("identifier %s has variant digit %s (seventeenth digit must be 8, 9, a or b)"
                      % (text, digits[16]))
    return errors


def split_top_level(text: str, sep: str = ",") -> List[str]:
    parts, depth, current = [], 0, []
    for ch in text:
        if ch in "<([{":
            depth += 1
        elif ch in ">)]}":
            depth -= 1
        if ch == sep and depth == 0:
            parts.append("".join(current))
            current = []
        else:
            current.append(ch)
    if "".join(current).strip():
        parts.append("".join(current))
    return [p.strip() for p in parts]


def parse_declaration(text: str) -> Tuple[str, str, List[Param]]:
    """'ret name(type a, type b)' → (ret, name, params); raises ValueError when malformed."""
    text = text.strip()
    depth = 0
    open_at = -1
    for i, ch in enumerate(text):
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        elif ch == "(" and depth == 0:
            open_at = i
            break
    if open_at < 0 or not text.endswith(")"):
        raise ValueError("expected '<result> <name>(<parameters>)'")
    head = text[:open_at].rstrip()
    m = re.match(r"^(.*\S)\s+([A-Za-z_][A-Za-z0-9_]*)$", head)
    if not m:
        raise ValueError("expected a result type and an operation name before '('")
    ret, name = m.group(1), m.group(2)
    params = []
    inner = text[open_at + 1:-1].strip()
    if inner and inner != "void":
        for part in split_top_level(inner):
            pm = re.match(r"^(.*[\s&*>])([A-Za-z_][A-Za-z0-9_]*)$", part)
            if not pm or not pm.group(1).strip():
                raise ValueError("parameter '%s' needs a type and a name" % part)
            params.append(Param(pm.group(1).strip(), pm.group(2)))
    names = [p.name for p in params]
    if len(set(names)) != len(names):
        raise ValueError("two parameters share a name")
    return ret, name, params


FOUR_TYPES: Dict[str, Tuple[str, str]] = {
    # stored type: (setter parameter, getter result)
    "UString": ("icu::UnicodeString", "icu::UnicodeString"),
    "Bool": ("bool", "bool"),
    "Int32": ("int32_t", "int32_t"),
    "Real64": ("double", "double"),
    "FloatValue": ("ZOV::Util::Units::FloatValue", "ZOV::Util::Units::FloatValue"),
    "FloatValuePair": ("const ZOV::Util::Units::FloatValuePair&",
                       "ZOV::Util::Units::FloatValuePair"),
    "FloatValueArray": ("ZOV::Util::Units::FloatValDynamicArray",
                        "ZOV::Util::Units::FloatValDynamicArray"),
    "UInt32Array": ("ZOV::DynamicArray::ArrayPtr1<uint32_t>",
                    "ZOV::DynamicArray::ArrayPtr1<uint32_t>"),
}
# Stored types of attributes that have no four of the standard form.
EXTRA_ATTRIBUTE_TYPES = {"PODynamicArray"}
REF_RE = re.compile(r"^Ref\(([A-Za-z_][A-Za-z0-9_:]*)\)$")


def four_types(stored: str) -> Optional[Tuple[str, str]]:
    if stored in FOUR_TYPES:
        return FOUR_TYPES[stored]
    m = REF_RE.match(stored)
    if m:
        t = "ZOV::ZOVSmartPointer<%s>" % m.group(1)
        return (t, t)
    return None


def expand_four(number: int, key: str, stored: str, line: int) -> List[Op]:
    types = four_types(stored)
    assert types is not None
    setter, getter = types
    return [
        Op(number, "void", "set" + key, [Param(setter, "value")], line, key),
        Op(number + 1, getter, "get" + key, [], line, key),
        Op(number + 2, "bool", "checkset" + key, [], line, key),
        Op(number + 3, "void", "clearset" + key, [], line, key),
    ]


def parse_numbers(tokens: Iterable[str]) -> List[int]:
    out = []
    for tok in tokens:
        m = re.match(r"^(\d+)(?:-(\d+))?$", tok)
        if not m:
            raise ValueError("'%s' is not an operation number or range" % tok)
        a = int(m.group(1))
        b = int(m.group(2)) if m.group(2) else a
        if b < a:
            raise ValueError("range %s runs backwards" % tok)
        out.extend(range(a, b + 1))
    return out


def unquote(text: str) -> Optional[str]:
    m = QUOTED_RE.match(text.strip())
    return m.group(1) if m else None


CLASS_KINDS = ("object", "manager", "query", "service", "base")


def parse(text: str) -> Catalogue:
    """Reads a catalogue; raises CatalogueError listing every syntax error found."""
    cat = Catalogue()
    errors: List[str] = []
    block: Optional[Tuple[str, object, int]] = None  # (kind, item, line)

    def err(lineno: int, message: str) -> None:
        errors.append("line %d: %s" % (lineno, message))

    for lineno, raw in enumerate(text.splitlines(), 1):
        # '#' occurs in no declaration or text of ours: it always starts a comment.
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        word, _, rest = line.partition(" ")
        rest = rest.strip()

        if block is None:
            if word in ("interface", "external"):
                if not CPP_NAME_RE.match(rest) or "::" not in rest:
                    err(lineno, "'%s' is not a qualified C++ interface name" % rest)
                    block = ("skip", None, lineno)
                    continue
                iface = Interface(rest, lineno, external=(word == "external"))
                if rest in cat.interfaces:
                    err(lineno, "interface %s declared twice (first at line %d)"
                        % (rest, cat.interfaces[rest].line))
                else:
                    cat.interfaces[rest] = iface
                    cat.order.append(rest)
                block = ("interface", iface, lineno)
            elif word == "foreign":
                toks = rest.split(None, 1)
                if not toks or not CPP_NAME_RE.match(toks[0]):
                    err(lineno, "foreign needs a qualified C++ name")
                    continue
                header = None
                if len(toks) > 1:
                    m = re.match(r'^header\s+"([^"]+)"$', toks[1])
                    if not m:
                        err(lineno, "expected 'header \"<path>\"' after the foreign name")
                        continue
                    header = m.group(1)
                if toks[0] in cat.foreign:
                    err(lineno, "foreign %s declared twice" % toks[0])
                cat.foreign[toks[0]] = Foreign(toks[0], header, lineno)
            elif word == "implementation-id":
                if cat.implementation_id is not None:
                    err(lineno, "implementation-id given twice")
                cat.implementation_id = rest
            elif word == "creators":
                cat.creator_interface = rest
            elif word == "alias":
                toks = rest.split()
                if len(toks) != 2 or not all(CPP_NAME_RE.match(t) for t in toks):
                    err(lineno, "expected 'alias <C++ name> <interface>'")
                else:
                    cat.aliases[toks[0]] = toks[1]
            elif word == "startup":
                cat.startup.extend(rest.split())
            elif word in CLASS_KINDS:
                if not IDENT_RE.match(rest):
                    err(lineno, "'%s' is not a class name" % rest)
                    block = ("skip", None, lineno)
                    continue
                entry = ClassEntry(word, rest, lineno)
                if rest in cat.classes:
                    err(lineno, "class %s declared twice (first at line %d)"
                        % (rest, cat.classes[rest].line))
                else:
                    cat.classes[rest] = entry
                    cat.class_order.append(rest)
                block = ("class", entry, lineno)
            elif word == "forwarding":
                if rest != "object":
                    err(lineno, "only 'forwarding object' is known")
                block = ("forwarding", None, lineno)
            elif word == "typecodes":
                try:
                    cat.type_count = int(rest)
                except ValueError:
                    err(lineno, "typecodes needs the number of entries")
                block = ("typecodes", None, lineno)
            else:
                err(lineno, "unknown item '%s'" % word)
            continue

        kind, item, start = block
        if word == "end":
            block = None
            continue
        if kind == "skip":
            continue

        if kind == "interface":
            iface = item  # type: ignore[assignment]
            assert isinstance(iface, Interface)
            if word == "base":
                if iface.base is not None:
                    err(lineno, "%s has more than one base" % iface.cpp)
                iface.base = rest
            elif word == "id":
                if iface.id is not None or not iface.has_id:
                    err(lineno, "%s has more than one id" % iface.cpp)
                if rest == "none":
                    iface.has_id = False
                else:
                    iface.id = rest
            elif word == "name":
                value = unquote(rest)
                if value is None:
                    err(lineno, "name text must be quoted")
                else:
                    iface.name_text = value
            elif word in ("include", "header"):
                value = unquote(rest)
                if value is None:
                    err(lineno, "%s needs a quoted header path" % word)
                elif word == "include":
                    iface.includes.append(value)
                else:
                    iface.header = value
            elif word == "ops":
                if iface.first is not None or iface.declared_none:
                    err(lineno, "%s declares its operation range twice" % iface.cpp)
                if rest == "none":
                    iface.declared_none = True
                else:
                    m = re.match(r"^(\d+)\s+(\d+)$", rest)
                    if not m:
                        err(lineno, "expected 'ops <first> <last>' or 'ops none'")
                    else:
                        iface.first, iface.last = int(m.group(1)), int(m.group(2))
            elif word == "op":
                m = re.match(r"^(\d+)\s+(.*)$", rest)
                if not m:
                    err(lineno, "expected 'op <number> <declaration>'")
                    continue
                try:
                    ret, name, params = parse_declaration(m.group(2))
                except ValueError as e:
                    err(lineno, "operation %s: %s" % (m.group(1), e))
                    continue
                add_op(iface, Op(int(m.group(1)), ret, name, params, lineno), err)
            elif word == "four":
                toks = rest.split()
                if len(toks) != 3 or not toks[0].isdigit() or not IDENT_RE.match(toks[1]):
                    err(lineno, "expected 'four <number> <Key> <StoredType>'")
                    continue
                if four_types(toks[2]) is None:
                    err(lineno, "unknown stored type '%s' of four %s" % (toks[2], toks[1]))
                    continue
                for op in expand_four(int(toks[0]), toks[1], toks[2], lineno):
                    add_op(iface, op, err)
            else:
                err(lineno, "unknown interface item '%s'" % word)
        elif kind == "class":
            entry = item  # type: ignore[assignment]
            assert isinstance(entry, ClassEntry)
            if word == "interface":
                entry.interfaces.extend(rest.split())
            elif word == "chain":
                entry.chain_base = rest
            elif word == "access":
                entry.access = rest
            elif word == "attributes-after":
                entry.attribute_base = rest
            elif word == "own":
                try:
                    entry.own.extend(parse_numbers(rest.split()))
                except ValueError as e:
                    err(lineno, str(e))
            elif word == "answer":
                m = re.match(r"^(\d+)\s+(.+)$", rest)
                if not m:
                    err(lineno, "expected 'answer <number> <C++ expression>'")
                else:
                    entry.answers[int(m.group(1))] = m.group(2).strip()
            elif word == "attr":
                toks = rest.split()
                if len(toks) not in (3, 4) or not toks[0].isdigit():
                    err(lineno, "expected 'attr <bit> <Key> <StoredType> [<special>]'")
                    continue
                entry.attributes.append(Attribute(int(toks[0]), toks[1], toks[2],
                                                  toks[3] if len(toks) == 4 else "none",
                                                  lineno))
            else:
                err(lineno, "unknown class item '%s'" % word)
        elif kind == "forwarding":
            toks = line.split()
            try:
                if toks[0] == "extra":
                    number = int(toks[1])
                    cat.extra_args[number] = " ".join(toks[2:])
                elif toks[0] == "shape":
                    cat.routes.append(Route(toks[1], parse_numbers(toks[2:]), True, lineno))
                else:
                    cat.routes.append(Route(toks[0], parse_numbers(toks[1:]), False, lineno))
            except (ValueError, IndexError) as e:
                err(lineno, "forwarding: %s" % e)
        elif kind == "typecodes":
            m = re.match(r"^(\d+)(?:-(\d+))?\s+(interface|kernel|id)\s+(\S+)\s*(.*)$", line)
            if not m:
                err(lineno, "expected '<first>[-<last>] interface|kernel|id <value> [\"text\"]'")
                continue
            first = int(m.group(1))
            last = int(m.group(2)) if m.group(2) else first
            comment = unquote(m.group(5)) if m.group(5) else ""
            if m.group(5) and comment is None:
                err(lineno, "the text after a type code must be quoted")
                comment = ""
            cat.type_rows.append(TypeRow(first, last, m.group(3), m.group(4), comment or "",
                                         lineno))

    if block is not None:
        errors.append("line %d: block opened here has no 'end'" % block[2])
    if errors:
        raise CatalogueError(errors)
    return cat


def add_op(iface: Interface, op: Op, err: Callable[[int, str], None]) -> None:
    if op.number in iface.ops:
        err(op.line, "%s: operation number %d given twice (first at line %d)"
            % (iface.cpp, op.number, iface.ops[op.number].line))
        return
    iface.ops[op.number] = op


# ---------------------------------------------------------------------------------------
# Checking


def check(cat: Catalogue) -> List[str]:
    """Every inconsistency of a parsed catalogue, one text each (empty when it is sound)."""
    errors: List[str] = []
    ids: Dict[str, str] = {}

    for iface in cat.interfaces.values():
        where = "line %d: %s" % (iface.line, iface.cpp)
        if iface.cpp == ROOT_INTERFACE:
            if iface.base is not None:
                errors.append("%s: the root interface has no base" % where)
        elif iface.base is None:
            errors.append("%s: no base interface" % where)
        elif iface.base not in cat.interfaces:
            errors.append("%s: unknown base %s" % (where, iface.base))
        if iface.external:
            if iface.ops:
                errors.append("%s: an external interface lists no operations" % where)
            if iface.first is None and not iface.declared_none:
                errors.append("%s: an external interface needs its 'ops' range" % where)
            continue
        if iface.id is None and iface.has_id:
            errors.append("%s: no identifier ('id none' if it has none)" % where)
        if iface.id is not None:
            for e in identifier_errors(iface.id):
                errors.append("%s: %s" % (where, e))
            if iface.id in ids:
                errors.append("%s: identifier %s already belongs to %s"
                              % (where, iface.id, ids[iface.id]))
            ids.setdefault(iface.id, iface.cpp)
        if iface.first is None and not iface.declared_none:
            errors.append("%s: no 'ops' range" % where)

    if cat.implementation_id is None:
        errors.append("no implementation-id")
    else:
        for e in identifier_errors(cat.implementation_id):
            errors.append("implementation-id: %s" % e)
        if cat.implementation_id in ids:
            errors.append("implementation-id %s is also the identifier of %s"
                          % (cat.implementation_id, ids[cat.implementation_id]))

    # Inheritance: no cycles; operation ranges contiguous along each chain.
    for iface in cat.interfaces.values():
        seen = []
        current: Optional[str] = iface.cpp
        while current is not None and current in cat.interfaces:
            if current in seen:
                errors.append("line %d: %s: inheritance cycle through %s"
                              % (iface.line, iface.cpp, current))
                break
            seen.append(current)
            current = cat.interfaces[current].base
    if errors:
        return errors

    last_cache: Dict[str, int] = {}

    def last_of(cpp: str) -> int:
        if cpp in last_cache:
            return last_cache[cpp]
        iface = cat.interfaces[cpp]
        if iface.declared_none:
            value = last_of(iface.base) if iface.base else -1
        else:
            value = iface.last if iface.last is not None else -1
        last_cache[cpp] = value
        return value

    for iface in cat.interfaces.values():
        where = "line %d: %s" % (iface.line, iface.cpp)
        base_last = last_of(iface.base) if iface.base else -1
        if iface.declared_none:
            if iface.ops:
                errors.append("%s: 'ops none' but operations are listed" % where)
            continue
        if iface.first is None or iface.last is None:
            continue
        if iface.first != base_last + 1:
            errors.append("%s: operations start at %d, but the base %s ends at %d"
                          % (where, iface.first, iface.base, base_last))
        if iface.last < iface.first:
            errors.append("%s: operation range %d-%d runs backwards"
                          % (where, iface.first, iface.last))
        if iface.external:
            continue
        for number, op in sorted(iface.ops.items()):
            if number < iface.first or number > iface.last:
                errors.append("line %d: %s: operation %d (%s) outside the declared range %d-%d"
                              % (op.line, iface.cpp, number, op.name, iface.first, iface.last))
        missing = [n for n in range(iface.first, iface.last + 1) if n not in iface.ops]
        if missing:
            errors.append("%s: operations %s missing from the range %d-%d"
                          % (where, compress(missing), iface.first, iface.last))

    # Names: no two operations of one chain share a name (every tie forwards by name).
    for iface in cat.own_interfaces():
        names: Dict[str, Op] = {}
        for op in cat.all_ops(iface.cpp):
            if op.name in names and iface.ops.get(op.number) is op:
                errors.append("line %d: %s: operation %s (%d) repeats the name of operation %d"
                              % (op.line, iface.cpp, op.name, op.number,
                                 names[op.name].number))
            names.setdefault(op.name, op)

    for alias, target in cat.aliases.items():
        if target not in cat.interfaces and target not in cat.foreign:
            errors.append("alias %s: unknown interface %s" % (alias, target))

    errors.extend(check_classes(cat))
    errors.extend(check_forwarding(cat))
    errors.extend(check_type_rows(cat))
    return errors


def compress(numbers: List[int]) -> str:
    out, i = [], 0
    while i < len(numbers):
        j = i
        while j + 1 < len(numbers) and numbers[j + 1] == numbers[j] + 1:
            j += 1
        out.append(str(numbers[i]) if i == j else "%d-%d" % (numbers[i], numbers[j]))
        i = j + 1
    return ", ".join(out)


def chain_contains(cat: Catalogue, cpp: str, ancestor: str) -> bool:
    return any(i.cpp == ancestor for i in cat.chain(cpp))


OBJECT_CHAIN_TOP = "ZOV::QOB::IQOBObjectInterface"
EXTENDED_CORE = "ZOV::QOB::IQOBExtendedCoreObjectInterface"
MANAGER_TOP = "ZOV::QOB::IQOBObjectManagerInterface"
DYNAMIC_OBJECT = "ZOV::QOB::IQOBDynamicObjectInterface"
QUERY_TOP = "ZOV::QOB::IQOBSectionPropertyQueryInterface"


def check_classes(cat: Catalogue) -> List[str]:
    errors = []
    for entry in (cat.classes[n] for n in cat.class_order):
        where = "line %d: %s %s" % (entry.line, entry.kind, entry.name)
        if entry.kind != "base" and not entry.interfaces:
            errors.append("%s: no interface" % where)
        for cpp in entry.interfaces:
            if cpp not in cat.interfaces or cat.interfaces[cpp].external:
                errors.append("%s: unknown interface %s" % (where, cpp))
        if any(e for e in errors if e.startswith(where)):
            continue
        face = entry.interfaces[0] if entry.interfaces else None
        if entry.kind == "object":
            if len(entry.interfaces) != 1:
                errors.append("%s: an object tie has exactly one class interface" % where)
            if not chain_contains(cat, face, OBJECT_CHAIN_TOP):
                errors.append("%s: %s is not an object interface" % (where, face))
            if entry.chain_base not in ("extended-core", "beam-shape"):
                errors.append("%s: 'chain extended-core' or 'chain beam-shape' needed" % where)
            elif (entry.chain_base == "extended-core") != chain_contains(cat, face,
                                                                          EXTENDED_CORE):
                errors.append("%s: chain %s does not match the interface chain of %s"
                              % (where, entry.chain_base, face))
            if entry.access not in ("key", "descriptor", "none"):
                errors.append("%s: 'access key', 'access descriptor' or 'access none' needed"
                              % where)
        elif entry.kind == "manager":
            if len(entry.interfaces) != 1 or not chain_contains(cat, face, MANAGER_TOP):
                errors.append("%s: a manager tie has one manager interface" % where)
        elif entry.kind == "query":
            if len(entry.interfaces) != 1 or not chain_contains(cat, face, QUERY_TOP):
                errors.append("%s: a query tie has one query interface" % where)
        for n in entry.own:
            if entry.kind != "object" or n not in OWN_CAPABLE:
                errors.append("%s: operation %d cannot be the class's own" % (where, n))
        if face is not None and entry.kind != "base":
            ops = {op.number: op for op in cat.all_ops(face)}
            for n in entry.answers:
                if n not in ops:
                    errors.append("%s: answer for operation %d, which %s does not have"
                                  % (where, n, face))
                elif entry.kind == "object" and n <= OBJECT_CHAIN_LAST:
                    errors.append("%s: operation %d is served by the object model" % (where, n))
        errors.extend(check_attributes(cat, entry, where))
    # Creators: one per tie that is not the service's, named create<Class>.
    if cat.creator_interface is not None:
        if cat.creator_interface not in cat.interfaces:
            errors.append("creators: unknown interface %s" % cat.creator_interface)
        else:
            creators = {op.name: op for op in cat.interfaces[cat.creator_interface].ops.values()}
            for entry in cat.classes.values():
                if entry.kind in ("object", "manager", "query"):
                    if "create" + entry.name not in creators:
                        errors.append("line %d: %s has no creator create%s in %s"
                                      % (entry.line, entry.name, entry.name,
                                         cat.creator_interface))
            for name, op in creators.items():
                target = name[len("create"):]
                if target not in cat.classes or cat.classes[target].kind not in (
                        "object", "manager", "query"):
                    errors.append("line %d: creator %s names no object, manager or query class"
                                  % (op.line, name))
                elif op.ret != "ZOV::ZOVIService":
                    errors.append("line %d: creator %s must return ZOV::ZOVIService"
                                  % (op.line, name))
    for name in cat.startup:
        if name not in cat.classes or cat.classes[name].kind != "manager":
            errors.append("startup: %s is not a manager class" % name)
    if len(set(cat.startup)) != len(cat.startup):
        errors.append("startup: a manager is listed twice")
    return errors


def check_attributes(cat: Catalogue, entry: ClassEntry, where: str) -> List[str]:
    errors = []
    if not entry.attributes:
        return errors
    first_bit = 0
    if entry.attribute_base:
        base = cat.classes.get(entry.attribute_base)
        if base is None:
            return ["%s: attributes-after names unknown class %s" % (where, entry.attribute_base)]
        first_bit = max((a.bit for a in base.attributes), default=-1) + 1
    keys = set()
    expected = first_bit
    for a in entry.attributes:
        if a.key in keys:
            errors.append("line %d: %s: attribute %s listed twice" % (a.line, entry.name, a.key))
        keys.add(a.key)
        if four_types(a.type) is None and a.type not in EXTRA_ATTRIBUTE_TYPES:
            errors.append("line %d: %s: unknown stored type %s" % (a.line, entry.name, a.type))
        if a.bit == expected:
            expected += 1
        elif a.bit == expected - 1 and a.special.startswith("shares-bit"):
            pass
        else:
            errors.append("line %d: %s: attribute %s has bit %d, expected %d"
                          % (a.line, entry.name, a.key, a.bit, expected))
            expected = a.bit + 1
    # A standard four of the class's interfaces must agree with its attribute's stored type.
    if entry.interfaces:
        fours = {}
        for op in cat.all_ops(entry.interfaces[0]):
            if op.four_key and op.name == "set" + op.four_key:
                fours[op.four_key] = op
        for a in entry.attributes:
            op = fours.get(a.key)
            if op is None:
                continue
            types = four_types(a.type)
            if types is not None and op.params[0].type != types[0]:
                errors.append("line %d: %s: attribute %s is %s but its four takes %s"
                              % (a.line, entry.name, a.key, a.type, op.params[0].type))
    return errors


def check_forwarding(cat: Catalogue) -> List[str]:
    if not cat.routes:
        return []
    errors = []
    plain: Dict[int, Route] = {}
    shape: Dict[int, Route] = {}
    for route in cat.routes:
        table = shape if route.shape else plain
        for n in route.numbers:
            if n in table:
                errors.append("line %d: forwarding of operation %d given twice" % (route.line, n))
            table[n] = route
    missing = [n for n in range(OBJECT_CHAIN_FIRST, OBJECT_CHAIN_LAST + 1) if n not in plain]
    if missing:
        errors.append("forwarding object: operations %s have no route" % compress(missing))
    extra = [n for n in plain if n < OBJECT_CHAIN_FIRST or n > OBJECT_CHAIN_LAST]
    extra += [n for n in shape if n not in plain]
    if extra:
        errors.append("forwarding object: operations %s are not common object operations"
                      % compress(sorted(extra)))
    ops = {op.number: op for op in cat.all_ops(EXTENDED_CORE)} \
        if EXTENDED_CORE in cat.interfaces else {}
    for n in cat.extra_args:
        if n not in ops:
            errors.append("forwarding object: extra arguments for unknown operation %d" % n)
    return errors


def check_type_rows(cat: Catalogue) -> List[str]:
    if cat.type_count is None:
        return []
    errors = []
    expected = 0
    for row in cat.type_rows:
        if row.first != expected:
            errors.append("line %d: type codes: entry %d follows entry %d"
                          % (row.line, row.first, expected - 1))
        expected = row.last + 1
        if row.kind == "interface":
            iface = cat.interfaces.get(row.value)
            if iface is None or iface.id is None:
                errors.append("line %d: type codes: %s is no interface with an identifier"
                              % (row.line, row.value))
        elif row.kind == "id":
            errors.extend("line %d: type codes: %s" % (row.line, e)
                          for e in identifier_errors(row.value))
        elif row.kind == "kernel" and not IDENT_RE.match(row.value):
            errors.append("line %d: type codes: %s is not a kernel function" % (row.line,
                                                                               row.value))
    if expected != cat.type_count:
        errors.append("type codes: %d entries listed, %d declared" % (expected, cat.type_count))
    return errors


def load(path: str) -> Catalogue:
    with open(path, encoding="utf-8") as f:
        cat = parse(f.read())
    errors = check(cat)
    if errors:
        raise CatalogueError(errors)
    return cat


# ---------------------------------------------------------------------------------------
# Writing helpers


def banner(source: str) -> str:
    return "// generated from %s by %s — do not edit\n" % (source, GENERATOR)


def open_namespace(ns: str) -> str:
    return "namespace %s {\n" % ns


def close_namespace(ns: str) -> str:
    return "}  // namespace %s\n" % ns


def split_uuid(text: str) -> Tuple[str, str]:
    digits = text.replace("-", "")
    return "0x%sull" % digits[:16], "0x%sull" % digits[16:]


def mentions(text: str, name: str) -> bool:
    return re.search(r"(?<![A-Za-z0-9_:])%s(?![A-Za-z0-9_])" % re.escape(name), text) is not None


def referenced_names(cat: Catalogue, text: str) -> List[str]:
    """Interface and foreign names that occur in a piece of C++ text, directly or through
    a handle alias."""
    found = []
    for name in list(cat.interfaces) + list(cat.foreign):
        if mentions(text, name):
            found.append(name)
    for alias, target in cat.aliases.items():
        if mentions(text, alias) and target not in found:
            found.append(target)
    return found


def complete_type_headers(cat: Catalogue, text: str, exclude: Iterable[str] = ()) -> List[str]:
    """Headers that make every interface named in `text` a complete type."""
    incs = set()
    skip = set(exclude)
    for name in referenced_names(cat, text):
        if name in skip:
            continue
        if name in cat.interfaces:
            incs.add('"%s"' % cat.interfaces[name].header_path())
        elif name in cat.foreign:
            incs.add('"%s"' % foreign_header(cat.foreign[name]))
    return sorted(incs)


def foreign_header(item: "Foreign") -> str:
    return item.header or "/".join(item.cpp.split("::")) + ".h"


def forward_declarations(names: Iterable[str]) -> str:
    by_ns: Dict[str, List[str]] = {}
    for name in sorted(set(names)):
        ns, cls = name.rsplit("::", 1)
        by_ns.setdefault(ns, []).append(cls)
    out = []
    for ns, classes in by_ns.items():
        out.append("namespace %s {\n" % ns)
        out.extend("class %s;\n" % c for c in classes)
        out.append("}  // namespace %s\n" % ns)
    return "".join(out)


STANDARD_INCLUDES = ["<unicode/unistr.h>", "<cstdint>", "<string>"]
TYPE_INCLUDES = [
    ("ZOV::Util::Units::", '"ZOV/Units.h"'),
    ("ZOV::DynamicArray::", '"ZOV/DynamicArray.h"'),
    ("ZOV::ZOVResult_22_9", '"ZOV/ZOVResult.h"'),
    ("ZOV::ZOVSequence", '"ZOV/ZOVSequence.h"'),
    ("ZOV::ZOVUUIDSequence", '"ZOV/ZOVSequence.h"'),
    ("ZOV::ZOVAny_22_9", '"ZOV/ZOVAny.h"'),
    ("ZOV::ZOVTypeCode_22_9", '"ZOV/TypeCode.h"'),
    ("ZOV::QOB::ConstructOption", '"ZOV/QOB/ObjectModelTypes.h"'),
    ("ZOV::QOB::ObjectPtr", '"ZOV/QOB/ObjectModelTypes.h"'),
    ("ZOV::QOB::ObjectManagerPtr", '"ZOV/QOB/ObjectModelTypes.h"'),
    ("ZOV::QOB::ObjectFactoryPtr", '"ZOV/QOB/ObjectModelTypes.h"'),
    ("ZOV::QOB::IQOBObjectSequence", '"ZOV/QOB/ObjectModelTypes.h"'),
    ("ZOV::PersistenceFW::CAEData::", '"ZOV/QOB/ObjectModelTypes.h"'),
    ("std::array", "<array>"),
]


def ops_text(ops: Iterable[Op]) -> str:
    return "\n".join(op.signature() for op in ops)


def header_includes(cat: Catalogue, iface: Interface) -> List[str]:
    text = ops_text(iface.ops.values())
    incs = []
    base = cat.interfaces[iface.base] if iface.base else None
    if base is not None:
        incs.append('"%s"' % base.header_path())
    for inc in iface.includes:
        incs.append('"%s"' % inc if not inc.startswith("<") else inc)
    for needle, inc in TYPE_INCLUDES:
        if needle in text:
            incs.append(inc)
    incs.append('"ZOV/ZOVIService.h"')
    incs.append('"ZOV/Visibility.h"')
    out, seen = [], set()
    system = [i for i in STANDARD_INCLUDES + incs if i.startswith("<")]
    local = [i for i in incs if not i.startswith("<")]
    for inc in sorted(set(system)) + sorted(set(local)):
        if inc not in seen:
            seen.add(inc)
            out.append(inc)
    return out


class Writer:
    """Collects the generated files; writes each only when its content changed."""

    def __init__(self) -> None:
        self.files: Dict[str, str] = {}

    def add(self, path: str, content: str) -> None:
        self.files[path] = content

    def write(self) -> int:
        changed = 0
        for path, content in sorted(self.files.items()):
            os.makedirs(os.path.dirname(path), exist_ok=True)
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() == content:
                        continue
            except FileNotFoundError:
                pass
            tmp = path + ".tmp"
            with open(tmp, "w", encoding="utf-8") as f:
                f.write(content)
            os.replace(tmp, path)
            changed += 1
        return changed


# ---------------------------------------------------------------------------------------
# Names and arguments of the generated code


def name_text(iface: Interface) -> str:
    return iface.name_text if iface.name_text is not None else iface.default_name_text()


def extra_arguments(cat: Catalogue, op: Op) -> str:
    """The arguments the object model's operation takes after the interface's own."""
    if op.number not in cat.extra_args or DYNAMIC_OBJECT not in cat.interfaces:
        return ""
    if cat.interfaces[DYNAMIC_OBJECT].ops.get(op.number) is not op:
        return ""
    return cat.extra_args[op.number]


def call_arguments(cat: Catalogue, op: Op) -> str:
    args = [a for a in (op.argument_list(), extra_arguments(cat, op)) if a]
    return ", ".join(args)


def forward_name(iface: Interface) -> str:
    return iface.short + "Forward"


def forward_path(iface: Interface) -> str:
    parts = iface.cpp.split("::")
    return "/".join(parts[:-1] + ["generated", forward_name(iface) + ".h"])
