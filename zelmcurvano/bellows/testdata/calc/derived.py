#!/usr/bin/python3
# The bellows calculator's derived values worked out on their own, single
# precision by struct rounding where a value is kept as a Single.
import math, struct, sys

def sng(x):
    return struct.unpack('f', struct.pack('f', x))[0]

def derive(v):
    v = [sng(x) for x in v]
    o = {}
    rw, rh, sg = v[4], v[5], v[7]
    cs, ct, es, et = v[9], v[10], v[11], v[12]
    wff = sng(v[3] - sg / 2 ** 0.5)
    ex = sng((rw - wff) / 2)
    ey = sng((rh - wff) / 2)
    ft, fs = ct - et, cs - es
    ctf = (ex ** 2 + ft ** 2) ** 0.5
    csf = (ey ** 2 + fs ** 2) ** 0.5
    ax, ay = math.atan(ex / ft), math.atan(ey / fs)
    sx, sy = sng(math.tan(ax) * et), sng(math.tan(ay) * es)
    exx, eyx = sng(sx + ex), sng(sy + ey)
    fx, fy = sng(math.tan(ax) * (et - es)), sng(math.tan(ay) * (et - es))
    ox = sng((csf - ctf) * math.cos(ax) * math.tan(ax))
    oy = sng((csf - ctf) * math.cos(ay) * math.tan(ay))
    clt = (exx ** 2 + ct ** 2) ** 0.5
    cls = (eyx ** 2 + cs ** 2) ** 0.5
    folds = round(v[6])  # halves to even, as Python rounds
    return [("foldcount", folds), ("wff", wff), ("empatx", ex), ("empaty", ey), ("framelentop", ft),
            ("framelensid", fs), ("cornlentopfrm", ctf), ("cornlensidfrm", csf), ("alphax", ax),
            ("alphay", ay), ("empatxex", exx), ("empatyex", eyx), ("wffxex", sng(wff - 2 * sx)),
            ("wffyex", sng(wff - 2 * sy)), ("wffxfrm", sng(wff - 2 * fx)), ("wffyfrm", sng(wff + 2 * fy)),
            ("alphaxdeg", sng(ax / 3.1415927410125732 * 180)), ("alphaydeg", sng(ay / 3.1415927410125732 * 180)),
            ("rearwidthfrm", sng(rw - 2 * ox)), ("rearheightfrm", sng(rh - 2 * oy)),
            ("rearwidthov", math.tan(ax) * 5 * 2 + rw), ("rearheightov", math.tan(ay) * 5 * 2 + rh),
            ("cornlentop", clt), ("cornlensid", cls), ("cornextop", clt - ctf), ("cornexsid", cls - csf)]

sets = [[0, 85, 1.424, 40, 58.5, 58.5, 18, 8, 1.5, 130, 128.75, 11.75, 7.75],
        [0, 105, 1.2, 52.5, 96, 84, 7.5, 6, 2, 150, 160, 10, 10]]
for n, s in enumerate(sets, 1):
    for name, value in derive(s):
        print("%d %s %s" % (n, name, repr(float(value))))
