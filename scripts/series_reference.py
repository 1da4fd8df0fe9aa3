#!/usr/bin/python3
"""Recomputes 20-term runs of the series and equation generators with numpy
in single precision, where the saved sets round to it, and writes the points
as "word curve point x y" lines for zelm_series_test to compare against.

Run: /usr/bin/python3 scripts/series_reference.py > zelmcurvano/series/testdata/reference20.txt
"""
import numpy as np

f32 = np.float32
N = 20
rows = []


def put(word, curve, xs, ys):
    for p, (x, y) in enumerate(zip(xs, ys), start=1):
        rows.append("%s %d %d %r %r" % (word, curve, p, float(x), float(y)))


# Logistic series by ratio interval 2.5-2.7 (step 0.1), first term 0.5.
for c, r in enumerate((2.5, 2.6), start=1):
    y = [np.float64(0.5)]
    for _ in range(N - 1):
        y.append(np.float64(f32(r * y[-1] * (1 - y[-1]))))
    put("logistic1", c, range(1, N + 1), y)

# Logistic series by first term: ratio 2, two curves from 0.001 by 0.001.
t = np.float64(f32(0.001))
for c in (1, 2):
    first = t * c
    y = [first]
    v = f32(first)
    for _ in range(N - 1):
        v = f32(2 * np.float64(y[-1]) * (1 - np.float64(y[-1])))
        y.append(np.float64(v))
    put("logistic1b", c, range(1, N + 1), y)

# Logistic map over r from 1 to 4.99 by number of cycles (3), first term 0.5.
top = np.float64(f32(4.99))
xs = [1.0] + [np.float64(f32(1 + (top - 1) * i / N)) for i in range(1, N + 1)]
for c in (1, 2, 3):
    ys = [0.5]
    for i in range(1, N + 1):
        r = 1 + (top - 1) * i / N
        v = 0.5
        for _ in range(c - 1):
            v = max(0.0, r * v * (1 - v))
        ys.append(v)
    put("logistic2", c, xs, ys)

# Series of two polynomials: y1 = 3x - 3x^2, y2 = 1, first term 0.5.
y = [np.float64(0.5)]
for _ in range(N - 1):
    x = y[-1]
    y.append(np.float64(f32((0 + 3 * x - 3 * x * x) / 1)))
put("chrono", 1, range(1, N + 1), y)

# Complex vectors: modulus 1, angle 30 degrees, k = 1, single-precision pi.
pi = np.float64(f32(np.pi))
xs, ys = [np.float64(1)], [np.float64(0)]
M, T = 1.0, 0.0
for _ in range(N - 1):
    T += 30
    xs.append(np.float64(f32(xs[-1] + M * np.cos(T * pi / 180))))
    ys.append(np.float64(f32(ys[-1] + M * np.sin(T * pi / 180))))
put("complex", 1, xs, ys)

# Doubling series modulo 1 from 0.3, kept to one decimal.
y = [0.3]
for _ in range(N - 1):
    y.append(round((2 * y[-1]) % 1, 1))
put("bernoulli", 1, range(1, N + 1), y)

# Equation (1 + 0.5x - 0.25x^2) / (2 + x) from 0 by 0.25.
for p in range(N):
    x = np.float64(f32(0 + p * 0.25))
    a = 1 + 0.5 * x - 0.25 * x * x
    b = 2 + x
    rows.append("equation 1 %d %r %r" % (p + 1, float(x), float(np.float64(f32(a / b)))))

print("\n".join(rows))
