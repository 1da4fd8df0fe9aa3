#!/usr/bin/env bash
# Compiles every C++ file of the project with Clang 14, syntax only, so that
# what Clang refuses and GCC takes (the fuzz build's compiler) shows in CI.
# The tree is configured only: the commands come from its
# compile_commands.json, without the files Qt's moc writes, and read the
# system's headers (Qt, GoogleTest, the standard library) from one
# precompiled header made here, which makes the run about four times faster.
#   scripts/clang_syntax.sh [BUILD_DIR]     (default build-clang/)
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tree="${1:-$top/build-clang}"
cxx=$(command -v clang++-14)
cmake -S "$top" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DZELM_SANITIZE=OFF -DZELM_TESTS=ON -DZELM_NO_PCH=ON >/dev/null
# Writes the header to precompile and the command that makes it (one line),
# then one command per file, each ending in NUL, for xargs. Code generation
# options are left out (they change nothing that is checked here), so that
# every file takes the one header; warnings too: errors alone fail the run.
/usr/bin/python3 - "$tree" "$cxx" <<'PY'
import json, os, shlex, sys
tree, cxx = sys.argv[1], sys.argv[2]
# A file that several programs compile (the harnesses' stand-in for
# libFuzzer) is checked once.
entries, seen = [], set()
for e in json.load(open(os.path.join(tree, 'compile_commands.json'))):
    # The layering probes are made to fail: their own tests build them.
    if '_autogen/' not in e['file'] and '/tests/layering/probes/' not in e['file'] and e['file'] not in seen:
        seen.add(e['file'])
        entries.append(e)
dirs, qtlibs, commands = [], [], []
for e in entries:
    args = shlex.split(e['command'])
    out, skip = [args[0], '-fsyntax-only', '-w', '-include-pch', os.path.join(tree, 'syntax.pch')], False
    for i, a in enumerate(args[1:], 1):
        if skip:
            skip = False
        elif a == '-o':
            skip = True
        elif a == '-c' or a.startswith(('-O', '-g', '-fPIC', '-fvisibility')):
            pass
        else:
            out.append(a)
            if a == '-isystem' and args[i + 1] not in dirs:
                dirs.append(args[i + 1])
            # Qt's test header offers its widget functions only where the
            # program links Qt Widgets: the header is made with all of them.
            if a.startswith('-DQT_') and a.endswith('_LIB') and a not in qtlibs:
                qtlibs.append(a)
    # A file built for a processor's own instructions cannot take the header
    # made for the common target: it reads the system's headers itself.
    if any(a.startswith('-m') and a[2:] in ('avx', 'avx2', 'fma', 'sse4.2', 'avx512f') for a in out):
        out[2:4] = []
    commands.append('cd %s && %s' % (shlex.quote(e['directory']), shlex.join(out)))
qt = [os.path.basename(d) for d in dirs if os.path.basename(d).startswith('Qt')]
with open(os.path.join(tree, 'syntax_pch.h'), 'w') as f:
    for m in qt:
        f.write('#include <%s>\n' % m)
    for h in ('gtest/gtest.h', 'algorithm', 'array', 'cmath', 'cstdint', 'functional', 'map', 'memory',
              'optional', 'string', 'vector'):
        f.write('#include <%s>\n' % h)
pch = [cxx, '-x', 'c++-header', '-std=c++20', '-DNDEBUG', '-fpch-instantiate-templates'] + qtlibs
for d in dirs:
    pch += ['-isystem', d]
pch += [os.path.join(tree, 'syntax_pch.h'), '-o', os.path.join(tree, 'syntax.pch')]
with open(os.path.join(tree, 'syntax_pch.sh'), 'w') as f:
    f.write(shlex.join(pch) + '\n')
with open(os.path.join(tree, 'syntax_commands'), 'w') as f:
    for c in commands:
        f.write(c + '\0')
PY
bash "$tree/syntax_pch.sh"
jobs="${ZELM_CLANG_JOBS:-$(nproc)}"
count=$(tr -cd '\0' <"$tree/syntax_commands" | wc -c)
echo "clang_syntax.sh: $count files with $("$cxx" --version | head -1), $jobs at a time"
xargs -0 -P "$jobs" -n 1 bash -c <"$tree/syntax_commands"
