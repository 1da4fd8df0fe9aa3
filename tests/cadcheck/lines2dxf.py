#!/usr/bin/python3
"""A bellows lines file to a DXF: a LINE per point pair, a layer per block
($$ heading), audited, with the LINE count of each layer printed. Run by
hand, not in CI; `librecad dxf2pdf -a out.dxf` and pdftoppm make a picture.
    /usr/bin/python3 lines2dxf.py lines.txt out.dxf"""
import re, sys
import ezdxf
doc = ezdxf.new(units=4)
msp = doc.modelspace()
layer, count = "0", {}
for raw in open(sys.argv[1], encoding="latin-1"):
    line = raw.strip()
    if line.startswith("$$"):
        layer = line[2:] or "block"
        if layer not in doc.layers:
            doc.layers.add(layer, color=1 + len(count) % 7)
        continue
    m = re.match(r"(-?[\d.]+):(-?[\d.]+)&(-?[\d.]+):(-?[\d.]+)", line)
    if m:
        x1, y1, x2, y2 = map(float, m.groups())
        msp.add_line((x1, y1), (x2, y2), dxfattribs={"layer": layer})
        count[layer] = count.get(layer, 0) + 1
doc.saveas(sys.argv[2])
a = ezdxf.readfile(sys.argv[2]).audit()
print(sys.argv[2], count, "errors", len(a.errors), "fixes", len(a.fixes))
