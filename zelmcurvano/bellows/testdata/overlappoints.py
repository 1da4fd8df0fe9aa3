#!/usr/bin/python3
# Recomputes the overlap pattern's eight fold lines (section 1) of the
# dialog used by the compact tests (front 90, rear 120 x 100, spacing 3,
# centre lengths 110 side / 100 top, extras 8 side / 6 top): the side face
# about the x axis, the top and bottom faces, the half side faces and the
# 10 mm overlap strips, the running face angle kept in single precision.
# Prints each line's end points.
# Usage: overlappoints.py > overlappoints.txt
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


L = cenlensid + 5
wfftop, wffside = wffxex, wffyex
wrfplus = wrf + 10 * math.tan(ax)
hrfplus = hrf + 10 * math.tan(ay)
overlap = 10.0


def step(p, k, phi, sign):
    return (p[0] - k * math.sin(phi), p[1] + sign * k * math.cos(phi))


phi = sng(ay)
l1 = ((0.0, wffside / 2), (L, wffside / 2 + L * math.tan(phi)))
l2 = ((0.0, -wffside / 2), (L, -wffside / 2 - L * math.tan(phi)))
phi = sng(phi + ax)
l3 = (step(l1[0], wfftop, phi, 1), step(l1[1], wrfplus, phi, 1))
l4 = (step(l2[0], wfftop, phi, -1), step(l2[1], wrfplus, phi, -1))
phi = sng(phi + ax + ay)
l5 = (step(l3[0], wffside / 2, phi, 1), step(l3[1], hrfplus / 2, phi, 1))
l6 = (step(l4[0], wffside / 2, phi, -1), step(l4[1], hrfplus / 2, phi, -1))
phi = sng(phi + sng(3.1415927) / 2)
c, s = overlap * math.cos(phi), overlap * math.sin(phi)
l7 = ((l5[0][0] + c, l5[0][1] + s), (l5[1][0] + c, l5[1][1] + s))
l8 = ((l6[0][0] + c, l6[0][1] - s), (l6[1][0] + c, l6[1][1] - s))
for i, (p, q) in enumerate((l1, l2, l3, l4, l5, l6, l7, l8), 1):
    print("1 %d %.6f %.6f %.6f %.6f" % (i, p[0], p[1], q[0], q[1]))
