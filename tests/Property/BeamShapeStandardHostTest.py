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
code, out, err = run("--json", "--units", "inch", "BAR", "3", "7")
inch = json.loads(out)
check(near(inch["area"], d["area"] / 25.4 ** 2, 1e-14)
      and near(inch["areaMoment1"], d["areaMoment1"] / 25.4 ** 4, 1e-14)
      and inch["unitSystem"] == "inch", "--units inch scales by 25.4")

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
