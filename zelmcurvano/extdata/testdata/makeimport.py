"""Writes the dBase III table mesures.dbf with python3-dbf into the folder
given and prints what python3-dbfread reads back from it, as JSON rows of
[t, level, day as a serial day number (30 December 1899 = 0)]."""
import datetime
import json
import os
import sys

import dbf
import dbfread

out = sys.argv[1]
os.makedirs(out, exist_ok=True)
path = os.path.join(out, 'mesures')
t = dbf.Table(path, 't N(6,0); level N(8,2); day D', dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
for i in range(1, 11):
    t.append((i * 3, 2.25 * i + (10 if i % 2 else 0), datetime.date(2001, 2, 26) + datetime.timedelta(days=i)))
t.close()
base = datetime.date(1899, 12, 30)
rows = [[float(r['T']), float(r['LEVEL']), (r['DAY'] - base).days] for r in dbfread.DBF(path + '.dbf')]
print(json.dumps(rows))
