#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_standard_shapes (corpus/fuzz_standard_shapes/): one valid
section per shape in the input format described in StandardShapeFuzz.cpp, a three-station
beam and a few refusals. Run from anywhere; the files are committed."""
import os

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


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus",
                          "fuzz_standard_shapes")
    os.makedirs(folder, exist_ok=True)
    seeds = {}
    for shape, dims in SECTIONS.items():
        seeds["bar-" + shape] = beam(shape, [(1, 0, dims), (1, 1, dims)]) if shape == "L" \
            else bar(shape, dims)
    seeds["beam-BAR-3"] = beam("BAR", [(1, 0, [3, 7]), (1, 0.5, [2, 6]), (1, 1, [1, 5])])
    seeds["beam-I-2"] = beam("I", [(1, 0, SECTIONS["I"]), (1, 1, SECTIONS["I"])])
    seeds["bar-BAR-nan"] = bar("BAR", [3, 7], NAN)
    seeds["bar-I-short"] = bar("I", [10, 6, 5])
    seeds["bar-L"] = bar("L", SECTIONS["L"])
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
