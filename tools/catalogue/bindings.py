"""The binding classes of the component, generated from the catalogue.

Everything that is the same for every tie is written once: the hand-written templates of
source/Property/bindings (OrvaneTies.h: reference counting, getInterface, deletion, the
type-provider and service-information faces) and, generated once from the catalogue's
'forwarding object' block, ObjectChainOperations (operations 5 to 130 of every object tie).
Per class the generator writes only what the catalogue says about that class: its class
operations from 131 on (forwarded by name), its own 81/83/84/89, the operations its tie
answers itself, its tie class and its attribute list.

Files (relative to the bindings directory):
  ZOV/QOB/generated/ObjectChainOperations.h   operations 5-130, routed per the catalogue
  ZOV/QOB/generated/<Class>Operations.h       class face of an object tie
  ZOV/QOB/generated/<Class>Tie.h              the tie template <Class>TieT<Impl>
  ZOV/QOB/generated/AllTies.h                 every tie
  ZOV/QOB/generated/CreatorDeclarations.inc   the 22 creators, inside OrvaneCommon
  ZOV/QOB/generated/CreatorDefinitions.inc    their definitions
  ZOV/QOB/generated/StartupManagers.inc       the managers of the service, in order
  ZOV/QOB/generated/TypeCodeTable.inc         the rows of the type provider
  ZOV/QOB/generated/InterfaceNames.h/.inc     the name texts as icu::UnicodeString constants
  ZOV/QOB/generated/<Class>Attributes.def     X-macro list of a class's attributes
"""

from __future__ import annotations

from typing import Dict, List

import model

OUT = "ZOV/QOB/generated/"


def _ops_from(cat: model.Catalogue, cpp: str, first: int) -> List[model.Op]:
    return [op for op in cat.all_ops(cpp) if op.number >= first]


def _body(ret: str, call: str) -> str:
    return ("{ %s; }" % call) if ret == "void" else ("{ return %s; }" % call)


def _target() -> str:
    return "static_cast<Derived*>(this)->forwardTarget()"


def _route_tables(cat: model.Catalogue):
    plain: Dict[int, str] = {}
    shape: Dict[int, str] = {}
    for route in cat.routes:
        table = shape if route.shape else plain
        for n in route.numbers:
            table[n] = route.target
    return plain, shape


def _routed_call(cat: model.Catalogue, op: model.Op, target: str) -> str:
    args = model.call_arguments(cat, op)
    if target == "virtual":
        return "%s->%s(%s)" % (_target(), op.name, args)
    return "%s->%s::%s(%s)" % (_target(), target, op.name, args)


def emit_object_chain(cat: model.Catalogue, source: str) -> str:
    plain, shape = _route_tables(cat)
    ops = [op for op in cat.all_ops(model.DYNAMIC_OBJECT) if op.number >= model.OBJECT_CHAIN_FIRST]
    out = [model.banner(source)]
    out.append("//\n// ObjectChainOperations<Face, Derived, Shape>: operations %d to %d of every object\n"
               "// tie, each passed with its arguments to the operation of the same name that the\n"
               "// catalogue names: a virtual operation of the implementation, or a qualified call\n"
               "// of one of its object-model bases. Shape selects the routes of the shape ties\n"
               "// (chain beam-shape). Derived::forwardTarget() gives the implementation object.\n"
               "// Nothing is caught.\n" % (model.OBJECT_CHAIN_FIRST, model.OBJECT_CHAIN_LAST))
    out.append("#pragma once\n\n")
    out.append('#include "%s"\n' % cat.interfaces[model.DYNAMIC_OBJECT].header_path())
    # The object-model bases the routes name, by their namespace path.
    for target in sorted({r.target for r in cat.routes if r.target != "virtual"}):
        out.append('#include "%s.h"\n' % "/".join(target.split("::")))
    for inc in model.complete_type_headers(cat, model.ops_text(ops), exclude=[model.DYNAMIC_OBJECT]):
        out.append("#include %s\n" % inc)
    out.append("\nnamespace ZOV::QOB::generated {\n\n")
    out.append("template <class Face, class Derived, bool Shape>\n")
    out.append("class ObjectChainOperations : public Face {\npublic:\n")
    for op in ops:
        if op.number in shape and shape[op.number] != plain[op.number]:
            body = ("{\n        if constexpr (Shape) {\n            %s\n        } else {\n"
                    "            %s\n        }\n    }"
                    % (_stmt(op, _routed_call(cat, op, shape[op.number])),
                       _stmt(op, _routed_call(cat, op, plain[op.number]))))
        else:
            body = _body(op.ret, _routed_call(cat, op, plain[op.number]))
        out.append("    %s override %s  // %d\n" % (op.signature(), body, op.number))
    out.append("\nprotected:\n    ~ObjectChainOperations() = default;\n};\n\n")
    out.append("}  // namespace ZOV::QOB::generated\n")
    return "".join(out)


def _stmt(op: model.Op, call: str) -> str:
    return ("%s;" % call) if op.ret == "void" else ("return %s;" % call)


def _answer_signature(op: model.Op) -> str:
    return op.signature(names=False, comment_names=True)


def emit_object_operations(cat: model.Catalogue, entry: model.ClassEntry, source: str) -> str:
    face = cat.interfaces[entry.interfaces[0]]
    shape = "true" if entry.chain_base == "beam-shape" else "false"
    class_ops = _ops_from(cat, face.cpp, model.OBJECT_CHAIN_LAST + 1)
    chain_ops = {op.number: op for op in cat.all_ops(face.cpp)}
    name = entry.name + "Operations"
    out = [model.banner(source)]
    out.append("//\n// %s<Derived>: the class face of %s (%s). Operations 5 to 130\n"
               "// come from ObjectChainOperations; the class's own %s; operations from %d on\n"
               "// go by name to the implementation object%s.\n"
               % (name, entry.tie, face.cpp,
                  ", ".join("%d %s" % (n, model.OWN_CAPABLE[n]) for n in entry.own) or "(none)",
                  model.OBJECT_CHAIN_LAST + 1,
                  ", except those the tie answers itself (%s)"
                  % ", ".join(str(n) for n in sorted(entry.answers)) if entry.answers else ""))
    out.append("#pragma once\n\n")
    out.append('#include "ZOV/QOB/generated/ObjectChainOperations.h"\n')
    out.append('#include "%s"\n' % face.header_path())
    for inc in model.complete_type_headers(cat, model.ops_text(class_ops), exclude=[face.cpp]):
        out.append("#include %s\n" % inc)
    out.append("\nnamespace ZOV::QOB::generated {\n\n")
    out.append("template <class Derived>\n")
    out.append("class %s : public ObjectChainOperations<%s, Derived, %s> {\npublic:\n"
               % (name, face.cpp, shape))
    for n in entry.own:
        op = chain_ops[n]
        out.append("    %s override %s  // %d, the class's own\n"
                   % (op.signature(), _body(op.ret, "%s->%s(%s)" % (_target(), op.name,
                                                                   op.argument_list())), n))
    for op in class_ops:
        if op.number in entry.answers:
            out.append("    %s override { return %s; }  // %d, answered by the tie\n"
                       % (_answer_signature(op), entry.answers[op.number], op.number))
            continue
        out.append("    %s override %s  // %d\n"
                   % (op.signature(), _body(op.ret, "%s->%s(%s)" % (_target(), op.name,
                                                                   op.argument_list())),
                      op.number))
    out.append("\nprotected:\n    ~%s() = default;\n};\n\n" % name)
    out.append("}  // namespace ZOV::QOB::generated\n")
    return "".join(out)


def _forward_face(cat: model.Catalogue, cpp: str, derived: str) -> str:
    iface = cat.interfaces[cpp]
    return "%s::generated::%s<%s, %s>" % (iface.namespace, model.forward_name(iface), cpp, derived)


def emit_tie(cat: model.Catalogue, entry: model.ClassEntry, source: str) -> str:
    tie = entry.tie + "T"
    derived = "%s<Impl>" % tie
    out = [model.banner(source)]
    faces = entry.interfaces
    out.append("//\n// %s: the tie of %s (service name \"%s\"), over the template %s\n"
               "// of OrvaneTies.h. Impl is the implementation class; the component instantiates\n"
               "// it with %s (BuiltClasses.h), tests with test doubles.\n"
               % (entry.tie, entry.impl, entry.service_name, _tie_template(entry),
                  entry.impl))
    out.append("#pragma once\n\n")
    out.append('#include "OrvaneTies.h"\n')
    if entry.kind == "object":
        out.append('#include "ZOV/QOB/generated/%sOperations.h"\n' % entry.name)
    else:
        for cpp in faces:
            out.append('#include "%s"\n' % model.forward_path(cat.interfaces[cpp]))
    out.append("\nnamespace ZOV::QOB {\nclass %s;\n}  // namespace ZOV::QOB\n\n" % entry.name)
    out.append("namespace ZOV::QOB::generated {\n\n")
    if entry.kind == "object":
        face_args = "%s, %sOperations<%s>" % (faces[0], entry.name, derived)
    else:
        face_args = ", ".join("%s, %s" % (cpp, _forward_face(cat, cpp, derived))
                              for cpp in faces)
    base = "%s<%s, Impl, %s>" % (_tie_template(entry), derived, face_args)
    out.append("template <class Impl = %s>\n" % entry.impl)
    out.append("class %s final : public %s {\npublic:\n" % (tie, base))
    out.append('    static constexpr const char* kServiceName = "%s";\n' % entry.service_name)
    out.append('    static constexpr const char* kClassName = "%s";\n' % entry.name)
    out.append("    using %s::%s;\n" % (base, _tie_template(entry)))
    out.append("};\n\n")
    out.append("using %s = %s<>;\n\n" % (entry.tie, tie))
    out.append("}  // namespace ZOV::QOB::generated\n")
    return "".join(out)


def _tie_template(entry: model.ClassEntry) -> str:
    return {"object": "ObjectTie", "manager": "PlainTie", "query": "PlainTie",
            "service": "ServiceTie"}[entry.kind]


def _tie_entries(cat: model.Catalogue) -> List[model.ClassEntry]:
    return [cat.classes[n] for n in cat.class_order if cat.classes[n].kind != "base"]


def emit_all_ties(cat: model.Catalogue, source: str) -> str:
    out = [model.banner(source), "//\n// Every tie of the component.\n#pragma once\n\n"]
    for entry in _tie_entries(cat):
        out.append('#include "ZOV/QOB/generated/%sTie.h"\n' % entry.name)
    return "".join(out)


def _creators(cat: model.Catalogue) -> List[model.Op]:
    iface = cat.interfaces[cat.creator_interface]
    return [iface.ops[n] for n in sorted(iface.ops)]


def emit_creator_declarations(cat: model.Catalogue, source: str) -> str:
    out = [model.banner(source)]
    out.append("// The creators of %s, declared inside OrvaneCommon.\n"
               % cat.creator_interface)
    for op in _creators(cat):
        out.append("%s override;  // %d\n" % (op.signature(), op.number))
    return "".join(out)


def emit_creator_definitions(cat: model.Catalogue, source: str) -> str:
    out = [model.banner(source)]
    out.append("// The creators of %s: each builds the tie of its class with the\n"
               "// implementation class that BuiltClasses.h names (or fails, naming the class, when\n"
               "// it names NotBuilt), on this tie's factory access. Included by OrvaneCommon.cpp.\n"
               % cat.creator_interface)
    for op in _creators(cat):
        cls = op.name[len("create"):]
        args = op.argument_list()
        out.append("\n%s OrvaneCommon::%s(%s) {\n" % (op.ret, op.name,
                                                     ", ".join("%s %s" % (p.type, p.name)
                                                               for p in op.params)))
        out.append('    return makeTie<%sTieT, built::%s>("%s", "%s"%s);\n'
                   % (cls, cls, cls, op.name, (", " + args) if args else ""))
        out.append("}\n")
    return "".join(out)


def emit_startup(cat: model.Catalogue, source: str) -> str:
    out = [model.banner(source)]
    out.append("// The managers the service creates and registers at start-up, in this order; a\n"
               "// manager whose class BuiltClasses.h names NotBuilt is passed over.\n")
    out.append("inline constexpr StartupManager kStartupManagers[] = {\n")
    for name in cat.startup:
        out.append('    {"%s", &ZOV::QOB::ZOVIOrvaneServiceAccess::create%s, isBuilt<built::%s>},\n'
                   % (name, name, name))
    out.append("};\n")
    return "".join(out)


def emit_type_table(cat: model.Catalogue, source: str) -> str:
    cells: List[str] = []
    cell_of: Dict[str, int] = {}
    rows: List[str] = []
    comments: List[str] = []
    for row in cat.type_rows:
        if row.kind == "kernel":
            entry = "{-1, &ZOV::%s}" % row.value
            what = row.value
        else:
            ident = cat.interfaces[row.value].id if row.kind == "interface" else row.value
            if ident not in cell_of:
                cell_of[ident] = len(cells)
                cells.append(ident)
            entry = "{%d, nullptr}" % cell_of[ident]
            what = row.value if row.kind == "interface" else (row.comment or ident)
        for i in range(row.first, row.last + 1):
            rows.append(entry)
            comments.append("%d %s" % (i, what))
    out = [model.banner(source)]
    out.append("// The type list of the type provider: %d entries; each is the type code of a\n"
               "// cache cell (one per identifier) or of a kernel function.\n" % len(rows))
    out.append("inline constexpr std::size_t kTypeCodeCount = %d;\n" % len(rows))
    out.append("inline constexpr std::size_t kTypeCodeCellCount = %d;\n" % len(cells))
    out.append("inline constexpr ZOV::ZOVUUID kTypeCodeCellIds[kTypeCodeCellCount] = {\n")
    for ident in cells:
        hi, lo = model.split_uuid(ident)
        out.append("    {%s, %s},  // %s\n" % (hi, lo, ident))
    out.append("};\n")
    out.append("inline constexpr TypeCodeRow kTypeCodeRows[kTypeCodeCount] = {\n")
    for entry, comment in zip(rows, comments):
        out.append("    %s,  // %s\n" % (entry, comment))
    out.append("};\n")
    return "".join(out)


def _constant_name(iface: model.Interface) -> str:
    short = iface.short
    if short.endswith("Interface"):
        short = short[: -len("Interface")]
    return "k" + short


def emit_names_header(cat: model.Catalogue, source: str) -> str:
    out = [model.banner(source)]
    out.append("//\n// The name texts of the interfaces, as the texts of the object model: constants\n"
               "// built when the library is loaded (their definitions are in the component's one\n"
               "// translation unit of static initialisation) and destroyed at unload.\n")
    out.append("#pragma once\n\n#include <unicode/unistr.h>\n\nnamespace ZOV::QOB::InterfaceNames {\n\n")
    for iface in cat.own_interfaces():
        out.append("extern const icu::UnicodeString %s;  // \"%s\"\n"
                   % (_constant_name(iface), model.name_text(iface)))
    out.append("\n}  // namespace ZOV::QOB::InterfaceNames\n")
    return "".join(out)


def emit_names_definitions(cat: model.Catalogue, source: str) -> str:
    out = [model.banner(source)]
    out.append("// Definitions of the constants of InterfaceNames.h.\n")
    out.append("namespace ZOV::QOB::InterfaceNames {\n")
    for iface in cat.own_interfaces():
        out.append('const icu::UnicodeString %s(%s::kNameText, -1, US_INV);\n'
                   % (_constant_name(iface), iface.cpp))
    out.append("}  // namespace ZOV::QOB::InterfaceNames\n")
    return "".join(out)


ATTRIBUTE_VALUE_TYPES = {
    "UString": "icu::UnicodeString",
    "Bool": "bool",
    "Int32": "int32_t",
    "Real64": "double",
    "FloatValue": "ZOV::Util::Units::FloatValue",
    "FloatValuePair": "ZOV::Util::Units::FloatValuePair",
    "FloatValueArray": "ZOV::Util::Units::FloatValDynamicArray",
    "UInt32Array": "ZOV::DynamicArray::ArrayPtr1<uint32_t>",
    "PODynamicArray": "ZOV::PersistenceFW::CAEData::IPODynamicArray",
}


def _attribute_columns(attr: model.Attribute):
    m = model.REF_RE.match(attr.type)
    if m:
        return "Ref", "ZOV::ZOVSmartPointer<%s>" % m.group(1)
    return attr.type, ATTRIBUTE_VALUE_TYPES[attr.type]


def emit_attributes(cat: model.Catalogue, entry: model.ClassEntry, source: str) -> str:
    out = [model.banner(source)]
    out.append("//\n// The attributes of ZOV::QOB::%s in bit order%s, one line each:\n"
               "//   ORVANE_ATTRIBUTE(Key, StoredType, Bit, Special, ValueType)\n"
               "// Key is the attribute key (the text and the name of its four); StoredType one of\n"
               "// UString Bool Int32 Real64 FloatValue FloatValuePair FloatValueArray\n"
               "// UInt32Array Ref PODynamicArray; Bit the attribute-set bit; Special 'none' or\n"
               "// the name of the rule the class writes by hand; ValueType the value at the\n"
               "// interface. Define ORVANE_ATTRIBUTE before including; it is undefined after.\n"
               % (entry.name, " (after those of %s)" % entry.attribute_base
                  if entry.attribute_base else ""))
    out.append("// ORVANE_ATTRIBUTE_ACCESS(Style), when defined, receives the class's access style:\n"
               "// key (by-key accessors) or descriptor (accessors by cached descriptor).\n")
    out.append("#ifndef ORVANE_ATTRIBUTE\n"
               "#error \"define ORVANE_ATTRIBUTE(Key, StoredType, Bit, Special, ValueType)\"\n"
               "#endif\n")
    if entry.access in ("key", "descriptor"):
        out.append("#ifdef ORVANE_ATTRIBUTE_ACCESS\nORVANE_ATTRIBUTE_ACCESS(%s)\n"
                   "#undef ORVANE_ATTRIBUTE_ACCESS\n#endif\n" % entry.access)
    for attr in entry.attributes:
        stored, value = _attribute_columns(attr)
        special = attr.special.replace("-", "_")
        out.append("ORVANE_ATTRIBUTE(%s, %s, %d, %s, %s)\n" % (attr.key, stored, attr.bit,
                                                              special, value))
    out.append("#undef ORVANE_ATTRIBUTE\n")
    return "".join(out)


def emit(cat: model.Catalogue, source: str) -> Dict[str, str]:
    files: Dict[str, str] = {}
    files[OUT + "ObjectChainOperations.h"] = emit_object_chain(cat, source)
    for entry in _tie_entries(cat):
        if entry.kind == "object":
            files[OUT + entry.name + "Operations.h"] = emit_object_operations(cat, entry, source)
        files[OUT + entry.name + "Tie.h"] = emit_tie(cat, entry, source)
    for entry in (cat.classes[n] for n in cat.class_order):
        if entry.attributes:
            files[OUT + entry.name + "Attributes.def"] = emit_attributes(cat, entry, source)
    files[OUT + "AllTies.h"] = emit_all_ties(cat, source)
    files[OUT + "CreatorDeclarations.inc"] = emit_creator_declarations(cat, source)
    files[OUT + "CreatorDefinitions.inc"] = emit_creator_definitions(cat, source)
    files[OUT + "StartupManagers.inc"] = emit_startup(cat, source)
    files[OUT + "TypeCodeTable.inc"] = emit_type_table(cat, source)
    files[OUT + "InterfaceNames.h"] = emit_names_header(cat, source)
    files[OUT + "InterfaceNames.inc"] = emit_names_definitions(cat, source)
    return files
