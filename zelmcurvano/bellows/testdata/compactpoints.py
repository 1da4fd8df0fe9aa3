#!/usr/bin/python3
# Recomputes the compact pattern of the dialog used by the compact tests
# (front 90, rear 120 x 100, spacing 3, centre lengths 110 side / 100 top,
# extras 8 side / 6 top), straight from the figures of the calculator, and
# prints each line's end points and the length it must have.
# Usage: compactpoints.py > compactpoints.txt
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


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def mul(k, a):
    return (k * a[0], k * a[1])


ux, uy = (-math.sin(ax), math.cos(ax)), (-math.sin(ay), math.cos(ay))

# total length
P1, Q1 = (0.0, 0.0), (cornlentop, 0.0)
P2 = mul(wffxex, ux)
Q2 = (cenlentop / math.cos(ax) - wrf * math.sin(ax), wrf * math.cos(ax))
P3, Q3 = add(Q2, mul(wffxex, ux)), add(P2, mul(wrf, ux))
P4, Q4 = add(Q3, mul(wffyex, uy)), add(P3, mul(hrf, uy))
P5, Q5 = add(Q4, mul(wffyex, uy)), add(P4, mul(hrf, uy))
total = [(P1, Q1), (P2, Q2), (P3, Q3), (P4, Q4), (P5, Q5), (P1, P2), (Q1, Q2), (Q2, P3),
         (P2, Q3), (Q3, P4), (P3, Q4), (Q4, P5), (P4, Q5)]
w = hrf - wffyex
fold4 = math.sqrt(cornlentop ** 2 - 2 * cornlentop * w * math.sin(ay) + w * w)
totalref = [cornlentop, cornlentop, cornlentop, fold4, cornlentop, wffxex, wrf, wffxex, wrf,
            wffyex, hrf, wffyex, hrf]

# lens level
Et = (sng(extop * math.cos(2 * ax)), sng(extop * math.sin(2 * ax)))
Es = (sng(exsid * math.cos(2 * ay)), sng(exsid * math.sin(2 * ay)))
A1, B1 = (cornextop, 0.0), (cornextop + cornlentopfrm, 0.0)
A2, B2 = add(A1, mul(wff, ux)), add(B1, mul(wrf, ux))
A3, B3 = add(sub(B2, Et), mul(wff, ux)), add(sub(A2, Et), mul(wrf, ux))
Bq, Bp = (B3[0] + cornexsid, B3[1]), (B3[0] + cornexsid + cornlensidfrm, A3[1])
A4, B4 = add(Bq, mul(wff, uy)), add(Bp, mul(hrf, uy))
A5, B5 = add(sub(B4, Es), mul(wff, uy)), add(sub(A4, Es), mul(hrf, uy))
frames = [(A1, B1), (A2, B2), (A3, B3), (A4, B4), (A5, B5), (A1, A2), (B1, B2), (sub(B2, Et), A3),
          (sub(A2, Et), B3), (Bq, A4), (Bp, B4), (sub(B4, Es), A5), (sub(A4, Es), B5)]
framesref = [cornlentopfrm] * 3 + [cornlensidfrm] * 2 + [wff, wrf, wff, wrf, wff, hrf, wff, hrf]

for block, lines, refs in ((1, total, totalref), (2, frames, framesref)):
    for k, ((p, q), r) in enumerate(zip(lines, refs), 1):
        length = math.hypot(q[0] - p[0], q[1] - p[1])
        assert abs(length - r) < 1e-4, (block, k, length, r)
        print("%d %d %.6f %.6f %.6f %.6f %.6f" % (block, k, p[0], p[1], q[0], q[1], r))
