#!/usr/bin/env python3
"""Lists the mutable statics of the main program's code, and of the libraries
it is made of (dorvik6, runtime, forms, draw), that stand outside a folder's
state.cpp, and fails on any not in tests/statics/allowed.txt.

The program's state lives in each folder's State (its state.cpp), where the
one reset and the one test guard (model::reset, model::Guard) reach it; a
library's in the library's State (dorvik6/state.cpp, forms/state.cpp), which
the test guard reaches through rt::LibraryStatesGuard. A
variable that outlives a call anywhere else, a function's static or one at
namespace scope that is neither const nor constexpr, is state that neither
reaches. The allowed ones are the hooks and seams tests replace, and the
resources made once (windows, loaded tables, caches of what does not change);
each stands in allowed.txt as a path and a name with its reason. A listed
one that is gone is a fault too, so that the list only shrinks.

Test code (tests, fuzz targets, testsupport, the test copies' testlib) is passed over.
Usage: check_statics.py [repository root]
"""
import os
import re
import sys

NOISE = re.compile(r'R"([^(\s]*)\(.*?\)\1"|//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|(?<!\w)(?:u8|[uUL])?\'(?:\\.|[^\'\\\n])+\'',
                   re.S)
TEST_NAME = re.compile(r'(_test|_fuzz)\.(cpp|h)$|(^|/)fuzz_[^/]*\.h$')
IDENT = re.compile(r'[A-Za-z_]\w*')
# Words that make the declared object itself unchangeable, or that show the
# statement declares no variable.
CONSTANT = {'const', 'constexpr', 'constinit_const'}
NOT_A_VARIABLE = {'using', 'typedef', 'namespace', 'template', 'friend', 'extern', 'class', 'struct',
                  'union', 'enum', 'static_assert', 'return', 'operator', 'Q_OBJECT', 'Q_GLOBAL_STATIC'}


def blank(m):
    return re.sub(r'[^\n]', ' ', m.group(0))


def strip_nested(text, open_, close):
    """text with every (possibly nested) open_...close group taken out."""
    out, depth = [], 0
    for ch in text:
        if ch == open_:
            depth += 1
        elif ch == close and depth:
            depth -= 1
        elif not depth:
            out.append(ch)
    return ''.join(out)


def declared(head):
    """The variable a declaration's head (what stands before its initialiser)
    declares, or None when the head declares a function, a type or a constant."""
    head = re.sub(r'\[\[.*?\]\]', ' ', head)
    head = strip_nested(head, '<', '>')
    head = strip_nested(head, '[', ']')
    words = IDENT.findall(head)
    if len(words) < 2 or '(' in head or ')' in head:
        return None  # a function, a call or a macro
    if any(w in NOT_A_VARIABLE for w in words):
        return None
    if any(w in CONSTANT for w in words):
        return None
    return words[-1]


def statement_of(code, start):
    """The statement from start to its ; outside brackets."""
    depth = 0
    for i in range(start, len(code)):
        ch = code[i]
        if ch in '({[':
            depth += 1
        elif ch in ')}]' and depth:
            depth -= 1
        elif ch == ';' and not depth:
            return code[start:i]
    return code[start:]


def more_names(stmt, first):
    """The names a declaration of several variables declares after its first
    one ("int a = 0, b = 0;" declares b too)."""
    at = re.search(r'\b' + re.escape(first) + r'\b', stmt)
    if not at:
        return []
    rest = stmt[at.end():]
    for open_, close in ('()', '{}', '[]'):
        rest = strip_nested(rest, open_, close)
    return re.findall(r',\s*[*&]*\s*([A-Za-z_]\w*)\s*(?==|,|$)', rest)


def owner(code, brace):
    """The function or class a brace opens, None for a namespace's; a lambda's
    or a statement's brace gets an empty name (its function names it)."""
    before = code[max(0, brace - 400):brace]
    before = before[max(before.rfind(';'), before.rfind('{'), before.rfind('}')) + 1:]
    if re.search(r'\b(namespace(\s+[\w:]+)?|extern)\s*$', before):
        return None
    before = strip_nested(before, '<', '>')
    m = re.search(r'\b(class|struct|union)\s+(\w+)[^()]*$', before)
    if m:
        return m.group(2)
    m = re.search(r'([\w:~]+)\s*\([^;]*\)[^()]*$', before)
    if m and m.group(1) not in ('if', 'for', 'while', 'switch', 'catch'):
        return m.group(1).split('::')[-1]
    return ''


def head_of(code, start):
    """The declaration head from start to its first ; = { or ( outside
    template brackets, and that character."""
    depth = 0
    for i in range(start, len(code)):
        ch = code[i]
        if ch == '<':
            depth += 1
        elif ch == '>' and depth:
            depth -= 1
        elif not depth and ch in ';={(':
            return code[start:i], ch
    return code[start:], None


def scan(text):
    """(line, name) of each mutable static: a function's or a class's static
    variable, or a variable at namespace scope."""
    code = NOISE.sub(blank, text)
    found = []
    kinds = []  # per open brace: 'ns' for a namespace or extern block, else 'block'
    stmt_start = 0  # where the running statement at namespace scope began
    i, n = 0, len(code)
    while i < n:
        ch = code[i]
        at_ns = all(k == 'ns' for k in kinds)
        if ch == '{':
            head = code[stmt_start:i]
            if at_ns and re.search(r'\b(namespace(\s+[\w:]+)?|extern)\s*$', head):
                kinds.append('ns')
                stmt_start = i + 1
            else:
                if at_ns:
                    kinds.append(('block', head))
                else:
                    kinds.append('block')
            i += 1
            continue
        if ch == '}':
            kind = kinds.pop() if kinds else 'ns'
            i += 1
            if kind == 'ns':
                stmt_start = i
            elif isinstance(kind, tuple) and all(k == 'ns' for k in kinds):
                # Back at namespace scope: a function's body ends its
                # statement, a class's body or a braced initialiser does not.
                head = kind[1]
                if re.search(r'\)\s*(const|noexcept|override|final|->[^{]*|\s)*$', head) and '=' not in head:
                    stmt_start = i
            continue
        if ch == ';' and at_ns:
            stmt = code[stmt_start:i]
            stmt_line = code.count('\n', 0, stmt_start + len(stmt) - len(stmt.lstrip())) + 1
            body = strip_nested(stmt, '{', '}')
            head = re.split(r'=', body, 1)[0]
            head = re.sub(r'^\s*(static|inline|thread_local|\s)+', ' ', head)
            name = declared(head)
            if name and not re.match(r'^\s*#', stmt):
                found.append((stmt_line, name))
                found.extend((stmt_line, more) for more in more_names(body, name))
            stmt_start = i + 1
        i += 1
    # Statics inside functions and classes, named after the function or
    # class whose body holds them.
    opened = []  # per open brace: the name of the function or class it opens
    for m in re.finditer(r'[{}]|\bstatic\b', code):
        tok = m.group(0)
        if tok == '{':
            opened.append(owner(code, m.start()))
            continue
        if tok == '}':
            if opened:
                opened.pop()
            continue
        if not opened or all(o is None for o in opened):
            continue  # namespace scope: seen above
        rest, stop = head_of(code, m.end())
        if stop in ('(', None):
            # "static T f(...)" declares a function; a variable's direct
            # initialiser reads the same, and the program's code has none.
            continue
        name = declared(' '.join(w for w in rest.split() if w not in ('inline', 'thread_local')))
        if name:
            where = next(o for o in opened if o)
            line = code.count('\n', 0, m.start()) + 1
            found.append((line, f'{where}.{name}'))
            found.extend((line, f'{where}.{more}') for more in more_names(statement_of(code, m.end()), name))
    return found


# The main program and every library of it that keeps state.
LIBRARIES = ('zelmcurvano', 'dorvik6', 'runtime', 'forms', 'draw')


def sources(root):
    for top in LIBRARIES:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            rel = os.path.relpath(dirpath, root).replace(os.sep, '/')
            parts = rel.split('/')
            if 'testsupport' in parts or 'testdata' in parts or 'testlib' in parts:
                dirnames[:] = []
                continue
            for f in sorted(filenames):
                p = f'{rel}/{f}'
                if not f.endswith(('.cpp', '.h')) or TEST_NAME.search(p) or f == 'state.cpp':
                    continue
                yield p


def read_allowed(root):
    allowed = {}
    path = os.path.join(root, 'tests', 'statics', 'allowed.txt')
    if os.path.exists(path):
        with open(path, encoding='utf-8') as f:
            for n, line in enumerate(f, 1):
                fields = line.split('#', 1)[0].split()
                if len(fields) == 2:
                    allowed[(fields[0], fields[1])] = n
    return allowed


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), '..', '..'))
    listonly = '--list' in sys.argv
    allowed = read_allowed(root)
    seen = set()
    faults = []
    for p in sorted(sources(root)):
        with open(os.path.join(root, p), encoding='utf-8') as f:
            text = f.read()
        for line, name in scan(text):
            seen.add((p, name))
            if listonly:
                print(f'{p} {name}')
            elif (p, name) not in allowed:
                faults.append(f'{p}:{line}: {name} is a mutable static outside a State')
    for (p, name) in sorted(set(allowed) - seen):
        faults.append(f'{p}: {name} is no longer a mutable static there; take it off allowed.txt')
    if listonly:
        return 0
    for fault in faults:
        print(fault)
    print(f'{len(seen)} mutable statics outside a State, {len(faults)} not allowed')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
