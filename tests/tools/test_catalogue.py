"""Tests of the catalogue generator: catalogues it must reject, and what it writes."""

import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "catalogue"))

import catalogue  # noqa: E402

# A small sound catalogue; each rejected case below breaks it in one way.
BASE = """
external ZOV::ZOVIServiceInterface
  header "ZOV/ZOVIService.h"
  ops 0 4
end
implementation-id 1ddf3037-966e-36f3-a7ff-d8e54160cbd8
interface ZOV::Test::IAlphaInterface
  base ZOV::ZOVIServiceInterface
  id 0ed91838-164f-3111-a176-24d6083d3df8
  ops 5 6
  op 5 int32_t count(int64_t mask)
  op 6 void reset()
end
interface ZOV::Test::IBetaInterface
  base ZOV::Test::IAlphaInterface
  id ca55a4b1-e784-3dab-ae13-1a476d55067c
  name "ZOV.Test.Beta"
  ops 7 10
  four 7 Colour Int32
end
"""


def parse_and_check(text):
    cat = catalogue.parse(text)
    errors = catalogue.check(cat)
    if errors:
        raise catalogue.CatalogueError(errors)
    return cat


class RejectedCatalogues(unittest.TestCase):
    CASES = [
        # (what is broken, replacement of a line of BASE (old, new), expected text)
        ("duplicate identifier",
         ("id ca55a4b1-e784-3dab-ae13-1a476d55067c", "id 0ed91838-164f-3111-a176-24d6083d3df8"),
         "already belongs to ZOV::Test::IAlphaInterface"),
        ("identifier with a group too short",
         ("id ca55a4b1-e784-3dab-ae13-1a476d55067c", "id ca55a4b1-e784-3dab-ae13-1a476d55067"),
         "malformed identifier"),
        ("identifier in upper case",
         ("id ca55a4b1-e784-3dab-ae13-1a476d55067c", "id CA55A4B1-E784-3DAB-AE13-1A476D55067C"),
         "malformed identifier"),
        ("identifier of version 4",
         ("id ca55a4b1-e784-3dab-ae13-1a476d55067c", "id ca55a4b1-e784-4dab-ae13-1a476d55067c"),
         "not name-based version 3"),
        ("identifier with a bad variant digit",
         ("id ca55a4b1-e784-3dab-ae13-1a476d55067c", "id ca55a4b1-e784-3dab-7e13-1a476d55067c"),
         "variant digit"),
        ("duplicate operation number",
         ("op 6 void reset()", "op 5 void reset()"), "operation number 5 given twice"),
        ("missing operation",
         ("op 6 void reset()", ""), "operations 6 missing"),
        ("range not following the base",
         ("ops 7 10", "ops 8 11"), "operations start at 8, but the base"),
        ("operation outside the declared range",
         ("op 6 void reset()", "op 6 void reset()\n  op 7 void extra()"),
         "operation 7 (extra) outside the declared range 5-6"),
        ("unknown base",
         ("base ZOV::Test::IAlphaInterface", "base ZOV::Test::IGammaInterface"),
         "unknown base ZOV::Test::IGammaInterface"),
        ("interface declared twice",
         ("interface ZOV::Test::IBetaInterface", "interface ZOV::Test::IAlphaInterface"),
         "declared twice"),
        ("unknown stored type of a four",
         ("four 7 Colour Int32", "four 7 Colour Int16"), "unknown stored type 'Int16'"),
        ("parameter without a name",
         ("op 5 int32_t count(int64_t mask)", "op 5 int32_t count(int64_t)"),
         "needs a type and a name"),
        ("operation name repeated along the chain",
         ("four 7 Colour Int32", "op 7 void reset()\n  op 8 void a()\n  op 9 void b()\n"
          "  op 10 void c()"), "repeats the name of operation 6"),
        ("block without end",
         ("  four 7 Colour Int32\nend", "  four 7 Colour Int32"), "has no 'end'"),
        ("missing identifier",
         ("  id ca55a4b1-e784-3dab-ae13-1a476d55067c\n", ""), "no identifier"),
        ("inheritance cycle",
         ("base ZOV::ZOVIServiceInterface\n  id 0ed9",
          "base ZOV::Test::IBetaInterface\n  id 0ed9"), "inheritance cycle"),
    ]

    def test_each_fault_is_reported(self):
        self.assertIsNotNone(parse_and_check(BASE))
        for what, (old, new), expected in self.CASES:
            with self.subTest(what):
                self.assertIn(old, BASE)
                broken = BASE.replace(old, new, 1)
                with self.assertRaises(catalogue.CatalogueError) as ctx:
                    parse_and_check(broken)
                self.assertTrue(any(expected in e for e in ctx.exception.errors),
                                "%s not in %s" % (expected, ctx.exception.errors))

    def test_the_repository_catalogue_is_consistent(self):
        path = os.path.join(HERE, "..", "..", "include", "interfaces.catalogue")
        cat = catalogue.load(path)
        # The object ties' chain ends at 130 and the longest class interface at 210.
        self.assertEqual(cat.interfaces["ZOV::QOB::IQOBDynamicObjectInterface"].last, 130)
        self.assertEqual(cat.interfaces["ZOV::QOB::IQOBBeamSpanInterface"].last, 210)

    def test_check_mode_exit_status(self):
        with tempfile.TemporaryDirectory() as tmp:
            good = os.path.join(tmp, "good.catalogue")
            bad = os.path.join(tmp, "bad.catalogue")
            with open(good, "w") as f:
                f.write(BASE)
            with open(bad, "w") as f:
                f.write(BASE.replace("ops 7 10", "ops 7 11"))
            self.assertEqual(catalogue.main([good, "--check"]), 0)
            self.assertEqual(catalogue.main([bad, "--check"]), 1)


REPOSITORY_CATALOGUE = os.path.join(HERE, "..", "..", "include", "interfaces.catalogue")


class RejectedBindingData(unittest.TestCase):
    """Faults in the data of the classes, the forwarding routes and the type list, each made
    in a copy of the repository catalogue."""

    CASES = [
        ("type list shorter than declared", ("typecodes 255", "typecodes 256"),
         "255 entries listed, 256 declared"),
        ("type list with a gap", ("  54 id 638f1f49-da99-31c2-b943-06ddff8c325f\n", ""),
         "entry 55 follows entry 53"),
        ("type list naming an interface without identifier",
         ("24 interface ZOV::Framework::Scripting::ZOVITypeProviderInterface",
          "24 interface ZOV::QOB::ZOVIOrvaneServiceAccess"), "no interface with an identifier"),
        ("object operation without a route",
         ("  ZOV::QOB::QOBExtendedCoreObject 51 52\n", ""), "operations 51-52 have no route"),
        ("object operation routed twice",
         ("  virtual 5 7 103-109 112-117", "  virtual 5 6 7 103-109 112-117"),
         "forwarding of operation 6 given twice"),
        ("own operation that no class may have",
         ("  own 81 83 84 89", "  own 81 82 83 84 89"), "operation 82 cannot be the class's own"),
        ("attribute bit out of order",
         ("  attr 2 AreaOfCrossSection FloatValue", "  attr 3 AreaOfCrossSection FloatValue"),
         "attribute AreaOfCrossSection has bit 3, expected 2"),
        ("attribute type that disagrees with its four",
         ("  attr 1 AreaOfCrossSection FloatValue", "  attr 1 AreaOfCrossSection Real64"),
         "attribute AreaOfCrossSection is Real64 but its four takes"),
        ("class without its creator",
         ("  op 39 ZOV::ZOVIService createCompositeZone(",
          "  op 39 ZOV::ZOVIService createCompositeZoneX("),
         "CompositeZone has no creator createCompositeZone"),
        ("shape class on the extended-core chain",
         ("  interface ZOV::QOB::IQOBBeamShapeStandardInterface\n  chain beam-shape",
          "  interface ZOV::QOB::IQOBBeamShapeStandardInterface\n  chain extended-core"),
         "does not match the interface chain"),
        ("manager started twice",
         ("startup BarBehaviorManager BarSectionManager",
          "startup BarBehaviorManager BarBehaviorManager"), "a manager is listed twice"),
        ("answer for an operation the object model serves",
         ("  answer 136 false\n  attr 0 Description UString\n  attr 1 ShapeA",
          "  answer 52 {}\n  attr 0 Description UString\n  attr 1 ShapeA"),
         "operation 52 is served by the object model"),
    ]

    def test_each_fault_is_reported(self):
        with open(REPOSITORY_CATALOGUE, encoding="utf-8") as f:
            text = f.read()
        for what, (old, new), expected in self.CASES:
            with self.subTest(what):
                self.assertIn(old, text)
                with self.assertRaises(catalogue.CatalogueError) as ctx:
                    parse_and_check(text.replace(old, new, 1))
                self.assertTrue(any(expected in e for e in ctx.exception.errors),
                                "%s not in %s" % (expected, ctx.exception.errors))


class GeneratedHeaders(unittest.TestCase):
    def test_header_declares_operations_in_table_order(self):
        cat = parse_and_check(BASE)
        text = catalogue.emit_interface(cat, cat.interfaces["ZOV::Test::IBetaInterface"],
                                        "test.catalogue")
        self.assertTrue(text.startswith("// generated from test.catalogue"))
        self.assertIn("do not edit", text.splitlines()[0])
        self.assertIn('ZOV_INTERFACE("ca55a4b1-e784-3dab-ae13-1a476d55067c", "ZOV.Test.Beta", '
                      'ZOV::Test::IAlphaInterface)', text)
        order = [text.index(s) for s in ("void setColour(int32_t value) = 0;  // 7",
                                          "int32_t getColour() = 0;  // 8",
                                          "bool checksetColour() = 0;  // 9",
                                          "void clearsetColour() = 0;  // 10")]
        self.assertEqual(order, sorted(order))
        self.assertIn("protected:\n    ~IBetaInterface() = default;", text)

    def test_default_name_text_drops_interface_and_uses_dots(self):
        cat = parse_and_check(BASE)
        self.assertEqual(catalogue.name_text(cat.interfaces["ZOV::Test::IAlphaInterface"]),
                         "ZOV.Test.IAlpha")

    def test_unchanged_files_are_not_rewritten(self):
        cat = parse_and_check(BASE)
        with tempfile.TemporaryDirectory() as tmp:
            w = catalogue.generate(cat, "t", os.path.join(tmp, "inc"), None, None)
            self.assertEqual(w.write(), len(w.files))
            w2 = catalogue.generate(cat, "t", os.path.join(tmp, "inc"), None, None)
            self.assertEqual(w2.write(), 0)



class GeneratorModules(unittest.TestCase):
    def test_the_generators_import_the_model_and_not_each_other(self):
        import ast

        def imported(name):
            path = os.path.join(HERE, "..", "..", "tools", "catalogue", name + ".py")
            with open(path, encoding="utf-8") as f:
                tree = ast.parse(f.read())
            names = set()
            for node in ast.walk(tree):
                if isinstance(node, ast.Import):
                    names.update(a.name for a in node.names)
                elif isinstance(node, ast.ImportFrom) and node.module:
                    names.add(node.module)
            return names & {"catalogue", "bindings", "model"}

        self.assertEqual(imported("model"), set())
        self.assertEqual(imported("bindings"), {"model"})
        self.assertEqual(imported("catalogue"), {"model", "bindings"})


if __name__ == "__main__":
    unittest.main()
