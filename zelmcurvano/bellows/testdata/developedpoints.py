#!/usr/bin/python3
# Recomputes the developed pattern's total-length lines (section 1) of the
# dialog used by the compact tests (front 90, rear 120 x 100, spacing 3,
# centre lengths 110 side / 100 top, extras 8 side / 6 top): the four faces
# laid flat one after the other across u(theta) = (-sin, cos), with
# theta = a, 2a + b, 3a + 2b, 4a + 3b, from the calculator's figures.
# Prints each line's end points.
# Usage: developedpoints.py > developedpoints.txt
import math
import struct


def sng(v):
    return struct.unpack('f', struct.pack('f', v))[0]


v3, v4, v5, v7 = 90.0, 120.0, 100.0, 3.0
v9, v10, v11, v12 = 110.0, 100.0, 8.0, 6.0
wff = sng(v3 - v7 / math.sqrt(2))
wrf, hrf = v4, v5
empatx, empaty = sng((wrf - wff) / 2), sng((hrf - wff) / 2)
cenlentop, cenlensid, extop, exsid = v10, v9, v12, v11
cltf, clsf = cenlentop - extop, cenlensid - exsid
cornlentopfrm = sng(math.hypot(empatx, cltf))
cornlensidfrm = sng(math.hypot(empaty, clsf))
ax = sng(math.atan(empatx / cltf))
ay = sng(math.atan(empaty / clsf))
wffxex = sng(wff - 2 * math.tan(ax) * extop)
wffyex = sng(wff - 2 * math.tan(ay) * exsid)
empatxex = sng(math.tan(ax) * extop + empatx)
cornlentop = math.hypot(empatxex, cenlentop)
empatyex = sng(math.tan(ay) * exsid + empaty)
cornlensid = math.hypot(empatyex, cenlensid)
cornextop, cornexsid = cornlentop - cornlentopfrm, cornlensid - cornlensidfrm


def u(t, k):
    return (-k * math.sin(t), k * math.cos(t))


def add(p, q):
    return (p[0] + q[0], p[1] + q[1])


a, b = ax, ay
th = [a, 2 * a + b, 3 * a + 2 * b, 4 * a + 3 * b]
front = [wffxex, wffyex, wffxex, wffyex]
rear = [wrf, hrf, wrf, hrf]
fold = [((0.0, 0.0), (cornlentop, 0.0))]
fold.append((u(th[0], front[0]), add((cenlentop / math.cos(a), 0.0), u(th[0], rear[0]))))
for k in range(1, 4):
    p, q = fold[k]
    fold.append((add(p, u(th[k], front[k])), add(q, u(th[k], rear[k]))))
lines = list(fold)
for k in range(4):
    lines.append((fold[k][0], fold[k + 1][0]))
    lines.append((fold[k][1], fold[k + 1][1]))
for i, (p, q) in enumerate(lines, 1):
    print("1 %d %.6f %.6f %.6f %.6f" % (i, p[0], p[1], q[0], q[1]))
