#!/usr/bin/env python3
"""Fails when a file includes a folder that stands above its own.

The order is the table in zelmcurvano/layers.txt: one folder a line, bottom
to top. A file may include headers of its own folder and of the folders on
the lines before it. Test code is not checked: *_test.cpp, *_fuzz.cpp, the
testsupport and testdata folders, and headers that only test code includes.
Usage: check_layers.py [repository root]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
TEST_NAME = re.compile(r'(_test|_fuzz)\.(cpp|h)$')


def read_order(root):
    order = []
    with open(os.path.join(root, 'zelmcurvano', 'layers.txt'), encoding='utf-8') as f:
        for line in f:
            line = line.split('#', 1)[0].strip()
            if line:
                order.append(line)
    return order


def layer_of(path, order):
    """The table entry a repository path belongs to: its longest folder prefix."""
    best = None
    for entry in order:
        if path == entry or path.startswith(entry + '/'):
            if best is None or len(entry) > len(best):
                best = entry
    return best


def is_test_path(path):
    parts = path.split('/')
    return bool(TEST_NAME.search(path)) or 'testsupport' in parts or 'testdata' in parts \
        or parts[0] in ('tests', 'bench')


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), '..', '..'))
    order = read_order(root)
    rank = {entry: i for i, entry in enumerate(order)}

    sources = {}  # repository path -> list of (line number, included path)
    for top in ('zelmcurvano', 'runtime', 'draw', 'forms', 'tests', 'bench'):
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for name in sorted(filenames):
                if not name.endswith(('.cpp', '.h')):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, root).replace(os.sep, '/')
                incs = []
                with open(full, encoding='utf-8', errors='replace') as f:
                    for n, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m:
                            inc = m.group(1)
                            if '/' not in inc:  # a header beside the file
                                inc = os.path.dirname(rel) + '/' + inc
                            incs.append((n, inc))
                sources[rel] = incs

    # Headers that only test code includes are test code too.
    test = {p for p in sources if is_test_path(p)}
    includers = {}
    for p, incs in sources.items():
        for _, inc in incs:
            includers.setdefault(inc, set()).add(p)
    changed = True
    while changed:
        changed = False
        for p in sources:
            if p in test or not p.endswith('.h'):
                continue
            users = includers.get(p, set())
            if users and users <= test:
                test.add(p)
                changed = True

    faults = []
    for p in sorted(sources):
        own = layer_of(p, order)
        if p in test or not p.startswith(('zelmcurvano/', 'runtime/', 'draw/', 'forms/')):
            continue
        if own is None:
            faults.append(f'{p}: its folder is not in zelmcurvano/layers.txt')
            continue
        for n, inc in sources[p]:
            target = layer_of(inc, order)
            if target is None or target == own:
                continue
            if rank[target] > rank[own]:
                faults.append(f'{p}:{n}: includes "{inc}" ({target} stands above {own})')
    for f in faults:
        print(f)
    if faults:
        print(f'{len(faults)} includes against the order of zelmcurvano/layers.txt')
        return 1
    print(f'every include follows zelmcurvano/layers.txt ({len(order)} layers)')
    return 0


if __name__ == '__main__':
    sys.exit(main())
