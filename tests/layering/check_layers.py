#!/usr/bin/env python3
"""Fails when a file includes a folder its own does not need, when the needs
in zelmcurvano/layers.txt make a cycle, when a test is away from the code it
tests, or when a file of the main program's folders is in a namespace that is
not its folder's.

zelmcurvano/layers.txt names one folder a line, bottom to top, each with the
folders it needs directly ("zelmcurvano/pdf: zelmcurvano/core runtime"; a
line that begins with a space goes on with the needs above it). A folder
stands below every folder that needs it and needs only what its files
include. The program's code includes headers of its own folder and of the
folders it needs. Each file of zelmcurvano/testsupport has its layer in the
table zelmcurvano/testsupport/layers.txt (a path and a layer a line), which
names tests/session.h too, and includes only what that layer reaches; the
program's own code includes no test code at all.

A test is a leaf: nothing includes it, so it can make no cycle, and it may
include any folder of the program and any test support. It sits beside what
it tests: <folder>/<x>_test.cpp beside <folder>/<x>.cpp, <x>.h or the folder
<x>/. One named after no file tests its own folder, so it includes a header of
it or its layer's test support; one named after a file of another folder
belongs beside that file. A test that runs the whole program and is named
after no file it tests (in the top folder, or in the folder whose commands
it runs through a session) has its reason in tests/layering/placement.txt
(a path and a reason a line); a listed file that is gone, that sits beside
its file or that has no reason is a fault, so that the list only shrinks.

Every file of zelmcurvano/<folder>/, test code included, puts what it defines
in the namespace <folder>: anonymous namespaces, namespaces nested inside the
folder's, and blocks that only declare classes of another namespace are fine.
The files listed in tests/layering/namespace_pending.txt are not yet moved and
are passed over; a listed file that has come into line or is gone is a fault,
so that the list only shrinks.
Usage: check_layers.py [repository root]
"""
import os
import posixpath
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
TEST_NAME = re.compile(r'(_test|_fuzz)\.(cpp|h)$')


def read_order(root):
    """The folders in their order, and what each declares: (order, needs, line numbers)."""
    order, needs, lines = [], {}, {}
    with open(os.path.join(root, 'zelmcurvano', 'layers.txt'), encoding='utf-8') as f:
        for n, line in enumerate(f, 1):
            line = line.split('#', 1)[0].rstrip()
            if not line.strip():
                continue
            if line[0].isspace() and order:  # more needs of the folder above
                needs[order[-1]] += line.split()
                continue
            entry, _, declared = line.partition(':')
            entry = entry.strip()
            order.append(entry)
            needs[entry] = declared.split()
            lines[entry] = n
    return order, needs, lines


def reach(needs):
    """Each folder's needs, direct and through other folders."""
    out = {}

    def walk(entry, seen):
        if entry in out:
            return out[entry]
        got = set()
        for dep in needs.get(entry, []):
            if dep in needs and dep not in seen:
                got |= {dep} | walk(dep, seen | {dep})
        out[entry] = got
        return got

    for entry in needs:
        walk(entry, {entry})
    return out


def declaration_faults(order, needs, lines):
    """(line, text) of each need that names no folder of the file, stands below
    its folder or makes a cycle."""
    rank = {entry: i for i, entry in enumerate(order)}
    faults, cycles = [], set()
    for entry in order:
        for dep in needs[entry]:
            if dep not in rank:
                faults.append((lines[entry], f'{entry} needs {dep}, which is not in the file'))
            elif dep == entry:
                faults.append((lines[entry], f'{entry} needs itself'))
            elif rank[dep] > rank[entry]:
                path = path_between(needs, dep, entry)
                if path is None:
                    faults.append((lines[entry], f'{entry} needs {dep}, which stands below it'))
                elif frozenset(path) not in cycles:
                    cycles.add(frozenset(path))
                    faults.append((lines[entry], f'the needs make a cycle: {" -> ".join([entry] + path)}'))
    return faults


def path_between(needs, start, goal):
    """The folders from start to goal by declared needs, or None."""
    came = {start: None}
    todo = [start]
    while todo:
        here = todo.pop(0)
        if here == goal:
            path = []
            while here is not None:
                path.append(here)
                here = came[here]
            return path[::-1]
        for dep in needs.get(here, []):
            if dep in needs and dep not in came:
                came[dep] = here
                todo.append(dep)
    return None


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


NAMESPACE = re.compile(r'\bnamespace\s+([A-Za-z_][\w:]*)\s*\{|\bnamespace\s*\{|[{}]')
FORWARD_ONLY = re.compile(r'^(\s*(class|struct)\s+\w+\s*;)*\s*$')
NOISE = re.compile(r'R"([^(\s]*)\(.*?\)\1"|//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|(?<!\w)(?:u8|[uUL])?\'(?:\\.|[^\'\\\n])+\'',
                   re.S)


def blank(m):
    """Comments and literals replaced by blanks, keeping the line count."""
    return re.sub(r'[^\n]', ' ', m.group(0))


def foreign_namespaces(text):
    """(line, name) of each outermost named namespace block that defines something."""
    code = NOISE.sub(blank, text)
    found = []
    stack = []  # per open brace: (outermost namespace's name or None, where its body starts, line)
    for m in NAMESPACE.finditer(code):
        tok = m.group(0)
        if tok == '}':
            if stack:
                name, start, line = stack.pop()
                if name and not FORWARD_ONLY.match(code[start:m.start()]):
                    found.append((line, name))
            continue
        if tok.startswith('namespace') and m.group(1) and not stack:
            stack.append((m.group(1).split('::')[0], m.end(), code.count('\n', 0, m.start()) + 1))
        else:
            stack.append((None, m.end(), 0))
    # A block left open at the end (unbalanced braces) still counts.
    found += [(line, name) for name, _, line in stack if name]
    return sorted(found)


def read_support(root):
    """Test support and its layer: repository path -> table entry."""
    support = {}
    path = os.path.join(root, 'zelmcurvano', 'testsupport', 'layers.txt')
    if os.path.exists(path):
        with open(path, encoding='utf-8') as f:
            for line in f:
                fields = line.split('#', 1)[0].split()
                if len(fields) == 2:
                    support[fields[0]] = fields[1]
    return support


def read_pending(root):
    pending = set()
    path = os.path.join(root, 'tests', 'layering', 'namespace_pending.txt')
    if os.path.exists(path):
        with open(path, encoding='utf-8') as f:
            for line in f:
                line = line.split('#', 1)[0].strip()
                if line:
                    pending.add(line)
    return pending


def read_placement(root):
    """The tests of the whole program: repository path -> reason."""
    listed = {}
    path = os.path.join(root, 'tests', 'layering', 'placement.txt')
    if os.path.exists(path):
        with open(path, encoding='utf-8') as f:
            for line in f:
                line = line.split('#', 1)[0].strip()
                if line:
                    name, _, reason = line.partition(' ')
                    listed[name] = reason.strip()
    return listed


def placement_faults(root, order, sources, support):
    """Tests of the main program's folders away from the code they test."""
    listed = read_placement(root)
    faults = []
    # Each name of the program's files, and the folders that hold one of that name.
    holders = {}
    for p in sources:
        parts = p.split('/')
        if parts[0] != 'zelmcurvano' or 'testdata' in parts or is_test_path(p):
            continue
        stem = posixpath.splitext(parts[-1])[0]
        holders.setdefault(stem, set()).add(posixpath.dirname(p))
        for i in range(2, len(parts) - 1):  # a folder inside a folder: extdata/readers
            holders.setdefault(parts[i], set()).add('/'.join(parts[:i]))
    for p in sorted(sources):
        parts = p.split('/')
        if parts[0] != 'zelmcurvano' or 'testdata' in parts or not p.endswith('_test.cpp'):
            continue
        folder = posixpath.dirname(p)
        stem = parts[-1][:-len('_test.cpp')]
        where = holders.get(stem, set())
        beside = folder in where
        if p in listed:
            if beside:
                faults.append(f'{p}: sits beside {stem}; take it off placement.txt')
            elif not listed[p]:
                faults.append(f'{p}: placement.txt gives no reason')
            continue
        if beside:
            continue
        if where:
            faults.append(f'{p}: named after {" and ".join(sorted(w + "/" + stem for w in where))}; '
                          f'it belongs beside it')
            continue
        own = layer_of(p, order)
        if own == 'zelmcurvano':
            faults.append(f'{p}: tests no file of the top folder; move it beside what it tests, or give '
                          f'placement.txt its reason as a test of the whole program')
            continue
        # It tests its own folder's code: a header of it besides its State,
        # or its layer's fixture when it takes no other folder's code; else
        # it drives another folder's files under its own folder's name.
        code = [inc for _, inc in sources[p] if not is_test_path(inc) and posixpath.basename(inc) != 'state.h']
        mine = [inc for inc in code if layer_of(inc, order) == own]
        others = [inc for inc in code if inc.startswith('zelmcurvano/') and layer_of(inc, order) != own]
        fixture = [inc for _, inc in sources[p] if support.get(inc) == own]
        if mine or (fixture and not others):
            continue
        if others:
            faults.append(f'{p}: named after no file of {folder}, it drives {others[0]}; '
                          f'it belongs beside what it tests')
        else:
            faults.append(f'{p}: named after no file of {folder} and includes none of its headers')
    # The tests of tests/ run the whole program or a peer of their folder,
    # through a harness of tests/, unless placement.txt gives their reason.
    for p in sorted(sources):
        parts = p.split('/')
        if parts[0] != 'tests' or 'testdata' in parts or 'probes' in parts or not p.endswith('_test.cpp'):
            continue
        harness = [inc for _, inc in sources[p] if inc.startswith('tests/')]
        if p in listed:
            if not listed[p]:
                faults.append(f'{p}: placement.txt gives no reason')
        elif not harness:
            faults.append(f'{p}: includes no harness of tests/; move it beside what it tests, or give '
                          f'placement.txt its reason')
    for p in sorted(set(listed) - set(sources)):
        faults.append(f'{p}: no such file; take it off placement.txt')
    return faults


def namespace_faults(root, order, texts):
    """Files of the main program's folders whose namespace is not their folder's."""
    pending = read_pending(root)
    faults = []
    for p in sorted(texts):
        own = layer_of(p, order)
        if own is None or not own.startswith('zelmcurvano/') or 'testdata' in p.split('/'):
            continue
        folder = own.split('/')[-1]
        wrong = [(n, name) for n, name in foreign_namespaces(texts[p]) if name != folder]
        if p in pending:
            if not wrong:
                faults.append(f'{p}: is in namespace {folder} now; take it off namespace_pending.txt')
            continue
        for n, name in wrong:
            faults.append(f'{p}:{n}: namespace {name} is not its folder\'s ({folder})')
    for p in sorted(pending - set(texts)):
        faults.append(f'{p}: no such file; take it off namespace_pending.txt')
    return faults


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), '..', '..'))
    order, needs, lines = read_order(root)
    rank = {entry: i for i, entry in enumerate(order)}
    reached = reach(needs)

    sources = {}  # repository path -> list of (line number, included path)
    texts = {}  # repository path -> text, for the files of the main program's folders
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
                    text = f.read()
                if rel.startswith('zelmcurvano/'):
                    texts[rel] = text
                for n, line in enumerate(text.splitlines(), 1):
                    m = INCLUDE.match(line)
                    if m:
                        inc = m.group(1)
                        if '/' not in inc:  # a header beside the file
                            inc = os.path.dirname(rel) + '/' + inc
                        inc = posixpath.normpath(inc)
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

    support = read_support(root)

    def is_support(path):
        return path.startswith('tests/') or '/testsupport/' in path

    faults = []
    used = set()  # (folder, folder it includes) in the program's code
    for p, entry in sorted(support.items()):
        if entry not in rank:
            faults.append(f'{p}: its layer {entry} is not in zelmcurvano/layers.txt')
        elif p not in sources:
            faults.append(f'{p}: no such file; take it off zelmcurvano/testsupport/layers.txt')
    for p in sorted(sources):
        if not p.startswith(('zelmcurvano/', 'runtime/', 'draw/', 'forms/')) or 'testdata' in p.split('/'):
            continue
        if is_support(p):
            own = support.get(p)
            if own not in rank:
                if own is None:
                    faults.append(f'{p}: its layer is not in zelmcurvano/testsupport/layers.txt')
                continue
        else:
            own = layer_of(p, order)
        if own is None:
            faults.append(f'{p}: its folder is not in zelmcurvano/layers.txt')
            continue
        for n, inc in sources[p]:
            if is_support(inc):
                if p not in test:
                    faults.append(f'{p}:{n}: includes "{inc}", which is test code')
                    continue
                target = support.get(inc)
                if target not in rank:
                    faults.append(f'{p}:{n}: includes "{inc}", which is no layer\'s test support')
                    continue
            else:
                target = layer_of(inc, order)
            if target is None or target == own:
                continue
            if p in test:
                # A test is a leaf and may include anything of the program;
                # the test support beneath the tests keeps to its layer.
                if is_support(p) and target not in reached[own]:
                    faults.append(f'{p}:{n}: includes "{inc}" ({own} does not reach {target})')
            else:
                used.add((own, target))
                if target not in needs[own]:
                    faults.append(f'{p}:{n}: includes "{inc}" ({own} does not need {target})')

    # A need no file includes widens what the folder may include for nothing.
    declared = declaration_faults(order, needs, lines)
    for entry in order:
        for dep in needs[entry]:
            if dep in rank and dep != entry and (entry, dep) not in used:
                declared.append((lines[entry], f'{entry} needs {dep}, which none of its files includes'))
    declared.sort(key=lambda fault: fault[0])
    for n, text in declared:
        print(f'zelmcurvano/layers.txt:{n}: {text}')
    if declared:
        print(f'{len(declared)} fault{"s" if len(declared) > 1 else ""} in the needs of zelmcurvano/layers.txt')
    for f in faults:
        print(f)
    if faults:
        print(f'{len(faults)} includes against the needs of zelmcurvano/layers.txt')
    places = placement_faults(root, order, sources, support)
    for f in places:
        print(f)
    if places:
        print(f'{len(places)} test{"s" if len(places) > 1 else ""} away from the code they test')
    spaces = namespace_faults(root, order, texts)
    for f in spaces:
        print(f)
    if spaces:
        print(f'{len(spaces)} namespaces that are not their folder\'s')
    if declared or faults or places or spaces:
        return 1
    pairs = sum(len(needs[entry]) for entry in order)
    print(f'every include follows zelmcurvano/layers.txt: {len(order)} folders, {pairs} pairs of folders '
          f'declared, each used by the program\'s code')
    tests = [p for p in sources if p.startswith(('zelmcurvano/', 'tests/')) and p.endswith('_test.cpp')
             and 'testdata' not in p.split('/') and 'probes' not in p.split('/')]
    print(f'every test sits beside what it tests: {len(tests)} tests, '
          f'{len(read_placement(root))} of them tests of the whole program')
    print('every file of the main program is in its folder\'s namespace')
    return 0


if __name__ == '__main__':
    sys.exit(main())
