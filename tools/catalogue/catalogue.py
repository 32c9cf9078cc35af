#!/usr/bin/env python3
"""The interface catalogue: reader, consistency check and code generator.

The catalogue (include/interfaces.catalogue) lists every interface a tie of the component
answers, the classes that sit behind the ties, how the ties forward the common object
operations and the type list of the type provider. This script reads it, checks it (strictly:
anything it cannot account for is an error) and writes the C++ that is derived from it:

  --include DIR    one header per interface, <namespace path>/<Class>.h, the tables of
                   identifiers and name texts, and per interface a forwarding template
                   <namespace path>/generated/<Class>Forward.h
  --stubs DIR      for tests: a stub class per interface, every operation doing nothing,
                   and a recording implementation per class (<Class>Recording.h)
  --bindings DIR   the binding classes of the component (forwarding templates, ties,
                   creators, type list, attribute lists)
  --check          only check the catalogue; exit status 1 and one line per error if it fails
  --list           print the files the other options would write (for the build system)

Files are rewritten only when their content changes, so that an unchanged catalogue does not
recompile anything.

The catalogue's model (reader, check, helpers of the generated code) is model.py; the
binding classes are written by bindings.py. Both generators import the model, neither the
other: this file, the command line, brings them together.
"""

from __future__ import annotations

import argparse
import os
import sys
from typing import List, Optional, Sequence

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bindings  # noqa: E402
from model import *  # noqa: E402,F401,F403


# ---------------------------------------------------------------------------------------
# Interface headers, constant tables and stubs


def emit_interface(cat: Catalogue, iface: Interface, source: str) -> str:
    out = [banner(source)]
    out.append("//\n// Interface %s\n// identifier %s, name text \"%s\",\n// base %s,\n"
               % (iface.cpp, iface.id or "(none)", name_text(iface), iface.base))
    if iface.declared_none:
        out.append("// no operations of its own.\n")
    else:
        out.append("// operations %d to %d. Interface pointers carry no reference of their own:\n"
                   % (iface.first, iface.last))
    out.append("// a holder adds one (ZOVSmartPointer) and releases it when it lets go.\n")
    out.append("#pragma once\n\n")
    for inc in header_includes(cat, iface):
        out.append("#include %s\n" % inc)
    included = {i for i in cat.interfaces
                if any(cat.interfaces[i].header_path() in inc for inc in iface.includes)}
    refs = [n for n in referenced_names(cat, ops_text(iface.ops.values()))
            if n != iface.cpp and n != iface.base and n not in included
            and not any(n == cat.aliases.get(a) for a in cat.aliases
                        if mentions(ops_text(iface.ops.values()), a)
                        and not mentions(ops_text(iface.ops.values()), n))]
    if refs:
        out.append("\n")
        out.append(forward_declarations(refs))
    out.append("\n")
    out.append(open_namespace(iface.namespace))
    out.append("\n")
    out.append("class ZOV_SHARED %s : public %s {\n" % (iface.short, iface.base))
    if iface.id is not None:
        out.append('    ZOV_INTERFACE("%s", "%s", %s)\n' % (iface.id, name_text(iface), iface.base))
    else:
        out.append("    // No identifier: no tie answers this interface through getInterface.\n")
        out.append("public:\n")
        out.append('    static constexpr const char* kNameText = "%s";\n' % name_text(iface))
        out.append("    using ZOVBaseInterface = %s;\n" % iface.base)
    out.append("public:\n")
    for n in sorted(iface.ops):
        op = iface.ops[n]
        out.append("    virtual %s = 0;  // %d\n" % (op.signature(), n))
    out.append("\nprotected:\n")
    out.append("    ~%s() = default;\n" % iface.short)
    out.append("};\n\n")
    out.append(close_namespace(iface.namespace))
    return "".join(out)


def emit_tables(cat: Catalogue, source: str) -> str:
    ifaces = cat.own_interfaces()
    out = [banner(source)]
    out.append("//\n// Every interface of the catalogue with its identifier, name text, base and\n"
               "// operation range, and the implementation identifier that every tie answers\n"
               "// with its implementation object.\n#pragma once\n\n")
    out.append("#include <array>\n#include <cstdint>\n\n#include \"ZOV/ZOVUUID.h\"\n\n")
    for iface in ifaces:
        out.append('#include "%s"\n' % iface.header_path())
    out.append("\nnamespace ZOV::QOB {\n\n")
    hi, lo = split_uuid(cat.implementation_id or "00000000-0000-3000-8000-000000000000")
    out.append("// The implementation identifier (no interface): %s.\n" % cat.implementation_id)
    out.append("inline constexpr ::ZOV::ZOVUUID kImplementationIID{%s, %s};\n\n" % (hi, lo))
    out.append("struct CatalogueInterface {\n"
               "    const char* cppName;   // qualified C++ name\n"
               "    const char* nameText;  // name text\n"
               "    bool hasId;\n"
               "    ::ZOV::ZOVUUID id;\n"
               "    const char* baseName;  // qualified C++ name of the base\n"
               "    int firstOperation;    // -1 when it declares none\n"
               "    int lastOperation;     // the last operation of its table\n"
               "};\n\n")
    out.append("inline constexpr std::array<CatalogueInterface, %d> kCatalogueInterfaces = {{\n"
               % len(ifaces))
    for iface in ifaces:
        if iface.id:
            hi, lo = split_uuid(iface.id)
            idtext = "{%s, %s}" % (hi, lo)
        else:
            idtext = "{0, 0}"
        last = iface.last
        if iface.declared_none:
            last = next((i.last for i in cat.chain(iface.cpp) if not i.declared_none), -1)
        out.append('    {"%s", "%s", %s, %s, "%s", %d, %d},\n'
                   % (iface.cpp, name_text(iface), "true" if iface.id else "false", idtext,
                      iface.base, -1 if iface.declared_none else iface.first, last))
    out.append("}};\n\n}  // namespace ZOV::QOB\n")
    return "".join(out)


def stub_name(iface: Interface) -> str:
    return iface.short + "Stub"


def stub_supported(cat: Catalogue, iface: Interface) -> bool:
    """Stubs cover chains that hold only catalogue operations above the root's five."""
    return all(not i.external or i.cpp == ROOT_INTERFACE for i in cat.chain(iface.cpp))


def emit_stub(cat: Catalogue, iface: Interface, source: str) -> str:
    ns = iface.namespace + "::testing"
    ops = [op for op in cat.all_ops(iface.cpp) if op.number >= 5]
    out = [banner(source)]
    out.append("//\n// For tests: %s with every operation from 5 on doing nothing and\n"
               "// returning a default value. A test double derives from it, overrides what it\n"
               "// records, and supplies the five root operations (or uses ZOVServiceImpl).\n"
               % iface.cpp)
    out.append("#pragma once\n\n")
    out.append('#include "%s"\n' % iface.header_path())
    for inc in complete_type_headers(cat, ops_text(ops), exclude=[iface.cpp]):
        out.append("#include %s\n" % inc)
    out.append("\n" + open_namespace(ns) + "\n")
    out.append("class %s : public %s {\npublic:\n" % (stub_name(iface), iface.cpp))
    for op in ops:
        body = "{}" if op.ret == "void" else "{ return {}; }"
        out.append("    %s override %s  // %d\n"
                   % (op.signature(names=False, comment_names=True), body, op.number))
    out.append("\nprotected:\n    ~%s() = default;\n};\n\n" % stub_name(iface))
    out.append(close_namespace(ns))
    return "".join(out)


def emit_forward(cat: Catalogue, iface: Interface, source: str) -> str:
    ns = iface.namespace + "::generated"
    ops = [op for op in cat.all_ops(iface.cpp) if op.number >= 5]
    out = [banner(source)]
    out.append("//\n// %s<Face, Derived>: implements every operation of %s from 5 on\n"
               "// by passing it, with its arguments, to the operation of the same name of\n"
               "// static_cast<Derived*>(this)->forwardTarget() and returning its result. Face is\n"
               "// %s or an interface derived from it; Derived supplies the\n"
               "// five root operations and forwardTarget(). Nothing is caught.\n"
               % (forward_name(iface), iface.cpp, iface.short))
    out.append("#pragma once\n\n")
    out.append('#include "%s"\n' % iface.header_path())
    for inc in complete_type_headers(cat, ops_text(ops), exclude=[iface.cpp]):
        out.append("#include %s\n" % inc)
    out.append("\n" + open_namespace(ns) + "\n")
    out.append("template <class Face, class Derived>\n")
    out.append("class %s : public Face {\npublic:\n" % forward_name(iface))
    for op in ops:
        call = "static_cast<Derived*>(this)->forwardTarget()->%s(%s)" % (
            op.name, call_arguments(cat, op))
        body = ("{ %s; }" % call) if op.ret == "void" else ("{ return %s; }" % call)
        out.append("    %s override %s  // %d\n" % (op.signature(), body, op.number))
    out.append("\nprotected:\n    ~%s() = default;\n};\n\n" % forward_name(iface))
    out.append(close_namespace(ns))
    return "".join(out)


def recorded_ops(cat: Catalogue, entry: "ClassEntry") -> List[Op]:
    """The operations a tie of `entry` forwards by name to its implementation."""
    if entry.kind == "base" or not entry.interfaces:
        return []
    face = entry.interfaces[0]
    if entry.kind == "object":
        chain = {op.number: op for op in cat.all_ops(face)}
        own = [chain[n] for n in sorted(OWN_CAPABLE) if n in chain]
        return own + [op for op in cat.all_ops(face)
                      if op.number > OBJECT_CHAIN_LAST and op.number not in entry.answers]
    if entry.kind == "manager":
        return [op for op in cat.all_ops(face) if op.number > cat.interfaces[MANAGER_TOP].last]
    if entry.kind == "query":
        return [op for op in cat.all_ops(face) if op.number >= 5]
    return []


def emit_recording(cat: Catalogue, entry: "ClassEntry", source: str) -> str:
    name = entry.name + "Recording"
    ops = recorded_ops(cat, entry)
    out = [banner(source)]
    out.append("//\n// For tests: %s<Base>, an implementation of every operation that the tie of\n"
               "// %s forwards by name, each calling this->recordOperation(number, name,\n"
               "// own) and returning a default value. Base (the test's) supplies the constructor,\n"
               "// recordOperation and, for object classes, the object-model base. For object\n"
               "// classes it also defines 81, 83, 84 and 89: own is true for those the catalogue\n"
               "// gives the class, false for those the tie must serve from the object model.\n"
               % (name, entry.tie))
    out.append("#pragma once\n\n#include <cstdint>\n\n")
    face = cat.interfaces[entry.interfaces[0]]
    out.append('#include "%s"\n' % face.header_path())
    for inc in complete_type_headers(cat, ops_text(ops), exclude=[face.cpp]):
        out.append("#include %s\n" % inc)
    out.append("\nnamespace ZOV::QOB::testing {\n\n")
    out.append("template <class Base>\nclass %s : public Base {\npublic:\n    using Base::Base;\n\n"
               % name)
    for op in ops:
        own = "true" if (entry.kind != "object" or op.number not in OWN_CAPABLE
                         or op.number in entry.own) else "false"
        record = 'this->recordOperation(%d, "%s", %s);' % (op.number, op.name, own)
        body = ("{ %s }" % record) if op.ret == "void" else ("{\n        %s\n        return {};\n    }"
                                                            % record)
        out.append("    %s %s  // %d\n" % (op.signature(names=False, comment_names=True), body,
                                          op.number))
    out.append("};\n\n}  // namespace ZOV::QOB::testing\n")
    return "".join(out)


# ---------------------------------------------------------------------------------------
# Driver


def generate(cat: Catalogue, source: str, include_dir: Optional[str], stub_dir: Optional[str],
             binding_dir: Optional[str]) -> Writer:
    w = Writer()
    if include_dir:
        for iface in cat.own_interfaces():
            w.add(os.path.join(include_dir, iface.header_path()), emit_interface(cat, iface,
                                                                                  source))
            if stub_supported(cat, iface):
                w.add(os.path.join(include_dir, forward_path(iface)),
                      emit_forward(cat, iface, source))
        w.add(os.path.join(include_dir, "ZOV/QOB/OrvaneInterfaceTable.h"),
              emit_tables(cat, source))
    if stub_dir:
        for iface in cat.own_interfaces():
            if stub_supported(cat, iface):
                path = iface.header_path()[:-2].rsplit("/", 1)
                w.add(os.path.join(stub_dir, path[0], "testing", stub_name(iface) + ".h"),
                      emit_stub(cat, iface, source))
        umbrella = [banner(source), "//\n// Every stub of the catalogue's interfaces.\n#pragma once\n\n"]
        for iface in cat.own_interfaces():
            if stub_supported(cat, iface):
                path = iface.header_path()[:-2].rsplit("/", 1)
                umbrella.append('#include "%s/testing/%s.h"\n' % (path[0], stub_name(iface)))
        w.add(os.path.join(stub_dir, "ZOV/QOB/testing/AllStubs.h"), "".join(umbrella))
        for entry in cat.classes.values():
            if recorded_ops(cat, entry):
                w.add(os.path.join(stub_dir, "ZOV/QOB/testing", entry.name + "Recording.h"),
                      emit_recording(cat, entry, source))
    if binding_dir:
        for path, content in bindings.emit(cat, source).items():
            w.add(os.path.join(binding_dir, path), content)
    return w


def main(argv: Optional[Sequence[str]] = None) -> int:
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("catalogue")
    ap.add_argument("--source-name", help="how generated files name the catalogue")
    ap.add_argument("--include")
    ap.add_argument("--stubs")
    ap.add_argument("--bindings")
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--stamp")
    args = ap.parse_args(argv)
    try:
        cat = load(args.catalogue)
    except CatalogueError as e:
        for line in e.errors:
            print("%s: %s" % (args.catalogue, line), file=sys.stderr)
        return 1
    except OSError as e:
        print("%s: %s" % (args.catalogue, e), file=sys.stderr)
        return 1
    if args.check:
        print("%s: %d interfaces, %d classes: consistent"
              % (args.catalogue, len(cat.own_interfaces()), len(cat.classes)))
        return 0
    source = args.source_name or args.catalogue
    writer = generate(cat, source, args.include, args.stubs, args.bindings)
    if args.list:
        for path in sorted(writer.files):
            print(path.replace("\\", "/"))
        return 0
    writer.write()
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("%d files\n" % len(writer.files))
    return 0


if __name__ == "__main__":
    sys.exit(main())
