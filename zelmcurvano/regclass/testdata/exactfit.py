#!/usr/bin/env python3
"""The straight line y = a x + b of each reference set, fitted in exact
rational arithmetic on the values as a double holds them (the same parse
the tests make), rounded to 17 significant digits. Writes exactfit.txt."""
import os
from fractions import Fraction

here = os.path.dirname(os.path.abspath(__file__))
sets = os.path.join(here, "..", "..", "regression", "testdata")
names = ["r_norris.txt", "r_pontius.txt", "r_filip.txt"] + \
    ["r_wampler%d.txt" % k for k in range(1, 6)] + \
    ["r_longley_x%d.txt" % k for k in range(1, 7)]

with open(os.path.join(here, "exactfit.txt"), "w") as out:
    for name in names:
        xs, ys = [], []
        for line in open(os.path.join(sets, name)):
            w = line.split()
            if len(w) != 2:
                continue
            try:
                x = float(w[0])
            except ValueError:
                continue
            xs.append(Fraction(x))
            ys.append(Fraction(float(w[1])))
        n = len(xs)
        xb, yb = sum(xs) / n, sum(ys) / n
        a = sum((x - xb) * (y - yb) for x, y in zip(xs, ys)) / sum((x - xb) ** 2 for x in xs)
        b = yb - a * xb
        out.write("%s %.17g %.17g\n" % (name, float(a), float(b)))
