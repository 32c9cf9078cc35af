"""The host's main job and its other forms, run as a user runs them (zovhost PATH given).

Each check runs the program with arguments and looks at its exit status, standard output
and standard error. Reference values are closed forms (a 3 x 7 bar: area 21, I1 = 3 7^3/12,
I2 = 7 3^3/12; an I section from its plates), not output of the program.
"""
import json
import math
import subprocess
import sys

HOST = sys.argv[1]
OUTPUTS = ["area", "areaMoment1", "areaMoment2", "areaProduct", "torsionConstant",
           "geometricCenterLoc", "shearCenterLoc", "anglePrincipalAxis",
           "shearStiffnessFactorInPlane1", "shearStiffnessFactorInPlane2",
           "torsionalStressCoefficient"]
UNKNOWN_LINE = " ===    BeamShapeStandard::getShapeName ShapeType Case not found === "
failures = []


def run(*args):
    p = subprocess.run([HOST, *args], capture_output=True, text=True, timeout=120)
    return p.returncode, p.stdout, p.stderr


def check(condition, what):
    if not condition:
        failures.append(what)


def json_of(out):
    """The JSON object a run printed, {} when it printed none."""
    try:
        return json.loads(out)
    except ValueError:
        return {}


def error_of(*args):
    """The error object of a JSON request, {} when there is none."""
    return json_of(run("--json", *args)[1]).get("error", {})


def near(a, b, tol):
    return abs(a - b) <= tol * max(1.0, abs(b))


# The default: an I section 10 deep, flanges 6 x 0.8, web 0.5, every output by name in order.
code, out, err = run()
check(code == 0, f"default exits 0 (got {code}, {err})")
lines = out.splitlines()
named = [line.split()[0] for line in lines if line.strip() and line.split()[0] in OUTPUTS]
check(named == OUTPUTS, f"default prints the eleven outputs in order: {named}")
check(any(line.split()[:3] == ["ShapeType", "4", "(I)"] for line in lines), "default is an I")
area = next((line for line in lines if line.split()[:1] == ["area"]), "")
i_area = 2 * 6 * 0.8 + 0.5 * (10 - 1.6)
check(area and near(float(area.split()[1]), i_area, 1e-6) and "mm^2" in area
      and "0x18000ab" in area, f"default area line: {area!r}")

# JSON: one object, pairs as two-element arrays, unit words, by name or by number.
code, out, err = run("--json", "BAR", "3", "7")
check(code == 0, f"--json BAR 3 7 exits 0 ({err})")
d = json.loads(out)
check(all(k in d for k in OUTPUTS), "JSON has every output")
check(near(d["area"], 21, 1e-9) and near(d["areaMoment1"], 85.75, 1e-7)
      and near(d["areaMoment2"], 15.75, 1e-7), "JSON BAR 3 x 7 moments")
check(all(isinstance(d[k], list) and len(d[k]) == 2
          for k in ("geometricCenterLoc", "shearCenterLoc")), "JSON pairs")
check(near(d["anglePrincipalAxis"], math.pi, 1e-12), "JSON angle in radians")
check(d["unitWords"]["area"] == "0x18000ab" and d["unitWords"]["geometricCenterLoc"] ==
      ["0x1800001", "0x1800001"], "JSON unit words")
check(d["shape"] == {"type": 8, "name": "BAR", "dimensions": [3, 7]}, "JSON shape")
check(d["unitSystem"] == "SI-millimetre", "JSON unit system")
for args in (["--json", "bar", "3", "7"], ["--json", "8", "3", "7"], ["--json", "BAR"]):
    check(json.loads(run(*args)[1]) == d, f"{args} gives the same as BAR 3 7")
# Dimensions in the model's units: a 3 x 7 bar is 21 and 85.75 in any of them (the module
# computes in single precision, hence the tolerance on the moments).
for system, unit in (("inch", "in"), ("m", "m"), ("mm", "mm")):
    code, out, err = run("--json", "--units", system, "BAR", "3", "7")
    bar = json.loads(out)
    check(code == 0 and near(bar["area"], 21, 1e-12) and near(bar["areaMoment1"], 85.75, 1e-6)
          and near(bar["areaMoment2"], 15.75, 1e-6) and bar["shape"]["dimensions"] == [3, 7],
          f"--units {system} BAR 3 7: {out!r}")
    code, out, err = run("--units", system, "BAR", "3", "7")
    area = next((line.split() for line in out.splitlines() if line.split()[:1] == ["area"]), [])
    check(code == 0 and len(area) > 2 and near(float(area[1]), 21, 1e-7)
          and area[2] == unit + "^2", f"--units {system} BAR 3 7 area line: {area}")
code, out, err = run("--json", "--units", "m", "L", "6", "4", "0.5", "0.5")
check(code == 0 and near(json.loads(out)["area"], 6 * 0.5 + 0.5 * 3.5, 1e-12),
      f"--units m L 6 4 0.5 0.5: {out!r}")
code, out, err = run("--json", "--units", "inch", "--table")
check(code == 0 and near(json.loads(out)["shapes"][8]["area"], 21, 1e-12),
      "--units inch --table: the examples in inches")

# A refused request: the exception's type, code and text; exit status 1.
code, out, err = run("22", "3", "7")
check(code == 1, f"shape 22 exits 1 (got {code})")
check("code -1" in out and "22 is not a valid ShapeType number for "
      "BeamShapeStandard::getAreaGeomProperties" in out, f"shape 22 text: {out!r}")
check(out.count(UNKNOWN_LINE) == 1, "the component's one line")
code, out, err = run("--json", "22", "3", "7")
e = json.loads(out)  # the component's own line went to standard error
check(code == 1 and e["error"]["code"] == -1 and e["error"]["type"] == "ZOV.QOB.QOBException"
      and e["shape"]["name"] is None, f"JSON failure: {out!r}")
check(UNKNOWN_LINE in err, "JSON form: the component's line on standard error")
code, out, err = run("BAR", "0", "7")
check(code == 1 and "code 5103" in out and "got internal error 5103" in out, "BAR 0 x 7")

# With a refusal, the engine's own report: the module's detail, and for a code of the
# shape's checks the check of its catalogue row that failed.
check("engine check: BAR 5103 failed, DIM1 <= 0" in out, f"BAR 0 x 7 names its check: {out!r}")
e = error_of("BAR", "0", "7")
check(e.get("code") == 5103 and e.get("check") == "DIM1 <= 0" and e.get("engine") == [],
      f"JSON check: {e}")
e = error_of("I", "10", "6", "2", "2", "1", "1")
check(e.get("check") == "DIM4 >= DIM2 or DIM4 >= DIM3", f"I check 5105: {e}")
code, out, err = run("TUBE", "1", "0.9995")  # a wall of 1/2000 of the radius
check(code == 1 and "code 4" in out and "engine report: vis_BeamSectProps: ierr= 7 "
      "SYS_ERROR_COMPUTE: Negative Jacobian, element= " in out, f"TUBE 1 0.9995: {out!r}")
check("\nvis_BeamSectProps: ierr= 7\n" not in out, "the report is shown once, with the refusal")
e = error_of("BAR", "3e7", "3e7")
engine = e.get("engine", [""])
check(e.get("code") == 4 and len(engine) == 1 and "Warping constant= " in engine[0]
      and engine[0].endswith(" beyond single precision"), f"BAR 3e7 3e7: {e}")

# Tiny sections are refused, not given zero moments; tiny numbers are numbers.
e = error_of("ROD", "1e-20")
engine = e.get("engine", [""])
check(e.get("code") == 4 and engine[0].startswith("vis_BeamSectProps: ierr= 7 SYS_ERROR_COMPUTE: "
                                                  "Area= ")
      and engine[0].endswith(" below single precision"), f"ROD 1e-20: {e}")
for tiny in ("1e-308", "4.9e-324"):
    code, out, err = run("--json", "ROD", tiny)
    d = json_of(out)
    check(code == 1 and d.get("shape", {}).get("dimensions") == [float(tiny)]
          and d.get("error", {}).get("code", 0) != 0, f"ROD {tiny} reaches the component: {out!r}")
check(run("ROD", "1e400")[0] == 2, "a dimension beyond the doubles is a usage error")

# Negative dimensions: every shape's example with one dimension negated at a time. A check
# of the shape that catches it keeps its code and is named; every other gives -3.
code, out, err = run("--help")
examples = [(line.split(":")[0].split()[1], line.split(":")[1].split())
            for line in out.splitlines() if line[:4].strip().isdigit() and ":" in line]
check(len(examples) == 22, f"--help lists 22 examples: {examples}")
for name, dims in examples:
    for k in range(len(dims)):
        negated = [("-" + v if i == k else v) for i, v in enumerate(dims)]
        code, out, err = run("--json", name, *negated)
        e = json_of(out).get("error", {})
        caught = 5100 < e.get("code", 0) < 5600 or e.get("code") == 6103
        check(code == 1 and (e.get("code") == -3 or (caught and e.get("check"))),
              f"{name} {' '.join(negated)}: {e}")
for args in (["HEXA", "-1", "4", "3"], ["CHAN1", "-2", "-1", "6", "8"], ["Z", "-2", "-1", "6", "8"],
             ["I1", "-2", "-1", "6", "8"]):
    check(error_of(*args).get("code") == -3, f"{args} gives -3")

# The table of all 22 shapes; the component information form.
code, out, err = run("--table")
rows = [line.split() for line in out.splitlines() if line[:2].strip().isdigit()]
check(code == 0 and [int(r[0]) for r in rows] == list(range(22)), f"--table rows: {out!r}")
check(not any("failed" in " ".join(r) for r in rows), "--table: every example computes")
code, out, err = run("--table", "--json")
t = json.loads(out)
check(code == 0 and len(t["shapes"]) == 22 and near(t["shapes"][8]["area"], 21, 1e-9),
      "--table --json")
code, out, err = run("--info")
check(code == 0 and "managers       10" in out and "  Property::BeamShapeStandard" in out
      and "bar behaviour  Bar1" in out and "Name                 ZOV.QOB.Orvane" in out,
      f"--info: {out!r}")

# Help documents every form; bad command lines exit 2.
code, out, err = run("--help")
check(code == 0 and all(w in out for w in ("--table", "--info", "--json", "--units",
                                           "--component", "SHAPE", "DBOX")), "--help")
for args in (["--bogus"], ["NOSUCH"], ["BAR", "3", "x"], ["--units", "furlong"],
             ["--table", "BAR"], ["99999999999"]):
    check(run(*args)[0] == 2, f"{args} exits 2")

for f in failures:
    print("FAILED:", f)
print(f"{len(failures)} failure(s)")
sys.exit(1 if failures else 0)
