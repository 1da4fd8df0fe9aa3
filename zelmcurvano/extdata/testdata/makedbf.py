"""Writes dBase III, dBase IV, FoxPro 2 and Visual FoxPro tables with python3-dbf
into the folder given, and beside each a .json of what python3-dbfread reads
back from it (fields, live records, deleted count), for the reader's tests."""
import datetime
import decimal
import json
import os
import shutil
import sys

import dbf
import dbfread

out = sys.argv[1]
os.makedirs(out, exist_ok=True)
spec = 'nom C(12); qty N(8,2); born D; ok L; note M'
rows = [
    ("l'eau, \u00e9t\u00e9", 12.5, datetime.date(1990, 5, 7), True, "a memo\r\nline two"),
    ("  bois", None, None, None, None),
    ("gone", 3, datetime.date(2000, 1, 1), False, "deleted"),
    ("long", -0.25, datetime.date(1900, 3, 1), False, "x" * 700),
]


def write(name, kind, fields=spec, data=rows, delete=(2,)):
    t = dbf.Table(os.path.join(out, name), fields, dbf_type=kind, codepage='cp1252')
    t.open(dbf.READ_WRITE)
    for r in data:
        t.append(r)
    for i in delete:
        dbf.delete(t[i])
    t.close()


def plain(v):
    if isinstance(v, (datetime.date, datetime.datetime)):
        return v.isoformat()
    if isinstance(v, decimal.Decimal):
        return float(v)
    if isinstance(v, bytes):
        return v.decode('cp1252')
    return v


def reference(name):
    path = os.path.join(out, name + '.dbf')
    t = dbfread.DBF(path, encoding='cp1252', char_decode_errors='strict')
    live = [[plain(v) for v in rec.values()] for rec in t]
    deleted = len(list(t.deleted))
    fields = [[f.name, f.type, f.length, f.decimal_count] for f in t.fields]
    with open(os.path.join(out, name + '.json'), 'w') as f:
        json.dump({'fields': fields, 'records': live, 'deleted': deleted}, f)


write('db3', 'db3')
write('fox2', 'fp')
write('vfp', 'vfp', 'nom C(12); qty N(8,2); born D; ok L; note M; n I; price Y; w B; t T',
      [r + (7, 1.25, 2.5, datetime.datetime(1990, 5, 7, 12, 30)) for r in rows])
# dBase IV has no writer here: a memo-less dBase III table is laid out the same,
# so its version byte is set to dBase IV's.
write('db4', 'db3', 'nom C(12); qty N(8,2); born D; ok L', [r[:4] for r in rows])
with open(os.path.join(out, 'db4.dbf'), 'r+b') as f:
    f.write(b'\x04')
for name in ('db3', 'fox2', 'vfp', 'db4'):
    reference(name)
print('ok')
