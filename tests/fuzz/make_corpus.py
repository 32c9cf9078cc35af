#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (corpus/<target>/), in the input formats
described in their sources:
- fuzz_standard_shapes (StandardShapeFuzz.cpp): one valid section per shape, a three-station
  beam and a few refusals;
- fuzz_beam_sect (BeamSectFuzz.cpp): polygons with and without holes, a circle, a tube and
  a few faulty boundaries.
Run from anywhere; the files are committed. The corpora also hold inputs that fuzzing
found (named by their hash, or min-... once minimised): crashes, hangs and slow inputs,
committed as they were found and replayed by the test run; this script leaves them be."""
import os
import struct

NAMES = ["ROD", "TUBE", "TUBE2", "L", "I", "CHAN", "T", "BOX", "BAR", "CROSS", "H", "T1",
         "I1", "CHAN1", "Z", "CHAN2", "T2", "BOX1", "HEXA", "HAT", "HAT1", "DBOX"]

SECTIONS = {
    "ROD": [2.5], "TUBE": [3, 2], "TUBE2": [3, 1], "L": [6, 8, 1.125, 0.875],
    "I": [10, 6, 5, 1, 1.5, 0.75], "CHAN": [4, 8, 0.875, 1.125], "T": [6, 8, 1.25, 0.875],
    "BOX": [4, 6, 1, 0.5], "BAR": [3, 7], "CROSS": [4, 1, 6, 1.5], "H": [4, 2, 6, 1],
    "T1": [6, 4, 1, 1.25], "I1": [2, 1, 6, 8], "CHAN1": [2, 1, 6, 8], "Z": [2, 1, 6, 8],
    "CHAN2": [1, 1.5, 6, 8], "T2": [6, 8, 1.25, 0.875], "BOX1": [6, 5, 1, 0.75, 0.75, 0.625],
    "HEXA": [1, 4, 3], "HAT": [4, 0.75, 6, 2], "HAT1": [8, 5, 4, 1, 0.75],
    "DBOX": [10, 4, 4, 1, 0.75, 1.25, 0.75, 0.875, 0.625, 0.5],
}


def length(v):
    """Kind 0: (b + 1) / 8."""
    b = int(v * 8) - 1
    assert 0 <= b <= 255 and (b + 1) / 8 == v, v
    return bytes([0, b])


ZERO = bytes([6, 0])  # special value 0.0
NAN = bytes([6, 14])


def bar(shape, dims, nsm=ZERO):
    form = 3 if shape == "DBOX" else 0
    return bytes([form, NAMES.index(shape), len(dims), 0]) + b"".join(map(length, dims)) + nsm


def beam(shape, stations):
    n = len(stations[0][2])
    out = bytes([2, NAMES.index(shape), n, 0, len(stations)])
    for flag, pos, dims in stations:
        out += length(flag) + (ZERO if pos == 0 else length(pos))
        out += b"".join(map(length, dims)) + ZERO
    return out


def grid(c):
    """Kind 0: (b % 32) / 4 - 4."""
    b = int((c + 4) * 4)
    assert 0 <= b < 32 and b / 4 - 4 == c, c
    return bytes([0, b])


def raw(v):
    """Kind 7: the bits of a double."""
    return bytes([7]) + struct.pack("<d", v)


def section(type_form, points, loops, dims=(), again=None):
    """A beam-section input: E = 1, nu = 0, double precision, points numbered 1..n, loops
    numbered 1..m, each loop a run of consecutive point numbers (first, count); the first
    loop is the outline (flag 1), the others holes (flag 0)."""
    out = bytes([type_form, 0, 1]) + b"".join(map(grid, dims))
    out += bytes([len(points), 0]) + b"".join(grid(u) + grid(v) for u, v in points)
    out += bytes([len(loops), 0])
    for index, (first, count) in enumerate(loops):
        out += bytes([1 if index == 0 else 0, count, 0, first - 1])
    out += bytes([0])  # no poly-lines
    if again is None:
        return out + bytes([0])
    return out + bytes([1]) + grid(again[0]) + grid(again[1])


def write(name, seeds):
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", name)
    os.makedirs(folder, exist_ok=True)
    for seed, data in seeds.items():
        with open(os.path.join(folder, seed), "wb") as f:
            f.write(data)


def beam_sect_seeds():
    rect = [(0, 0), (1, 0), (1, 2), (0, 2)]
    hole = [(-2, -2), (2, -2), (2, 2), (-2, 2), (-1, -1), (-1, 1), (1, 1), (1, -1)]
    i_shape = [(-2, -3), (2, -3), (2, -2.5), (0.25, -2.5), (0.25, 2.5), (2, 2.5), (2, 3),
               (-2, 3), (-2, 2.5), (-0.25, 2.5), (-0.25, -2.5), (-2, -2.5)]
    return {
        "rectangle": section(0, rect, [(1, 4)]),
        "rectangle-moved": section(0, rect, [(1, 4)], again=(-1, -1)),
        "square-hole": section(0, hole, [(1, 4), (5, 4)]),
        "i-shape": section(0, i_shape, [(1, 12)]),
        "circle": section(1, [], [], dims=(1, 0)),
        "tube": section(2, [], [], dims=(1, 0.5)),
        "bowtie": section(0, [(0, 0), (1, 1), (1, 0), (0, 1)], [(1, 4)]),
        "repeated-point": section(0, [(0, 0), (1, 0), (1, 0), (1, 1), (0, 1)], [(1, 5)]),
        "point-on-no-loop": section(0, [(0, 0), (2, 0), (0, 2), (3, 3)], [(1, 3)]),
        "collinear": section(0, [(0, 0), (1, 0), (2, 0)], [(1, 3)]),
        "unknown-type": bytes([3, 26]) + section(0, rect, [(1, 4)])[1:],
        # A circle of radius 1.1e74 with points 21 to 18 moved next to the origin, where
        # the boundary then passes within about 1e-15 of itself.
        "far-magnitudes": bytes([1, 0, 1]) + raw(1.1063499420336611e+74) + grid(0)
        + bytes([4, 2])
        + bytes([20]) + grid(0.75) + grid(0.75)
        + bytes([19]) + grid(0.75) + raw(3.535379126283386e+72)
        + bytes([18]) + raw(2261634.509803928) + grid(2)
        + bytes([17]) + grid(-4) + grid(-4)
        + bytes([0, 0, 0, 0]),
        # Two points of a circle moved out to 6.7e153, where a circumcentre overflows.
        "huge-coordinates": bytes([1, 0, 1]) + raw(578978434.50980556) + grid(0)
        + bytes([2, 0])
        + grid(3.75) + raw(-6.6776141455008222e+153)
        + raw(-6.6776141455008222e+153) + raw(-6.6776141455008222e+153)
        + bytes([0, 0, 0, 0]),
        # A circle of radius 2.2e-308 with points 1 and 2 moved out to v = -4 and v = 1: a
        # sliver a few units in the last place wide, whose split points land on its edges.
        "vanishing-lengths": bytes([1, 0, 1]) + raw(2.2251162990706414e-308) + grid(0)
        + bytes([2, 0])
        + grid(0) + grid(-4)
        + raw(2.718276643135e-311) + grid(1)
        + bytes([0, 0, 0, 0]),
    }


def standard_shape_seeds():
    seeds = {}
    for shape, dims in SECTIONS.items():
        seeds["bar-" + shape] = beam(shape, [(1, 0, dims), (1, 1, dims)]) if shape == "L" \
            else bar(shape, dims)
    seeds["beam-BAR-3"] = beam("BAR", [(1, 0, [3, 7]), (1, 0.5, [2, 6]), (1, 1, [1, 5])])
    seeds["beam-I-2"] = beam("I", [(1, 0, SECTIONS["I"]), (1, 1, SECTIONS["I"])])
    seeds["bar-BAR-nan"] = bar("BAR", [3, 7], NAN)
    seeds["bar-I-short"] = bar("I", [10, 6, 5])
    seeds["bar-L"] = bar("L", SECTIONS["L"])
    return seeds


def main():
    write("fuzz_standard_shapes", standard_shape_seeds())
    write("fuzz_beam_sect", beam_sect_seeds())


if __name__ == "__main__":
    main()
