#!/usr/bin/python3
"""Turns what cadcheck.js recorded (its JSON on stdin or in a file) into a
DXF drawing, a layer per script layer, audits it and checks that each layer
holds as many LINE entities as segments were recorded.
    /usr/bin/python3 todxf.py recorded.json out.dxf"""
import json
import sys

import ezdxf


def main():
    recorded = json.load(open(sys.argv[1]))
    doc = ezdxf.new(units=4)
    msp = doc.modelspace()
    for i, (name, segments) in enumerate(recorded["layers"].items()):
        doc.layers.add(name, color=1 + i % 7)
        for x1, y1, x2, y2 in segments:
            msp.add_line((x1, y1), (x2, y2), dxfattribs={"layer": name})
    doc.saveas(sys.argv[2])
    back = ezdxf.readfile(sys.argv[2])
    auditor = back.audit()
    if auditor.has_errors or auditor.has_fixes:
        sys.exit("audit: %d errors, %d fixes" % (len(auditor.errors), len(auditor.fixes)))
    for name, segments in recorded["layers"].items():
        count = len(back.modelspace().query('LINE[layer=="%s"]' % name.replace('"', '')))
        if count != len(segments):
            sys.exit("layer %s: %d LINE against %d segments" % (name, count, len(segments)))
    print("%s: %d layers, %d lines, audit clean" % (
        sys.argv[2], len(recorded["layers"]), sum(len(s) for s in recorded["layers"].values())))


main()
