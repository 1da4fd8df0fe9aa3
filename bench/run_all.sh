#!/usr/bin/env bash
# Runs every benchmark of the build once and prints each one's ratio lines
# ("ratio X (limit Y)") and other lines with a limit, the load average beside
# them, and which ones went over their limit. BENCH_ROUNDS, when set, gives
# every benchmark that many rounds. Build them first:
#   cmake --build build --target $(ninja -C build -t targets all | grep -o '^bench_[a-z]*' | sort -u)
# Usage: bench/run_all.sh [build folder] [name filter]; the full output of
# each benchmark goes to <build>/testout/bench/<name>.txt.
set -uo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${1:-${ZELM_BUILD_DIR:-$top/build}}"
# Each benchmark runs from its output folder: the build folder must be absolute.
build=$(cd "$build" && pwd) || exit 2
filter="${2:-}"
out="$build/testout/bench"
mkdir -p "$out"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
failed=()
for b in "$build"/bin/bench_*; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  [[ -n "$filter" && "$name" != *"$filter"* ]] && continue
  start=$(date +%s)
  (cd "$out" && nice -n 0 "$b" >"$out/$name.txt" 2>&1)
  rc=$?
  secs=$(($(date +%s) - start))
  load=$(cut -d' ' -f1 /proc/loadavg)
  grep -E 'ratio [0-9.]+ \(|\(limit [0-9.]+[;)]' "$out/$name.txt" | sed "s/^ */$name: /; s/\$/   [${secs} s, load $load]/"
  grep -qE 'ratio [0-9.]+ \(' "$out/$name.txt" || echo "$name: no ratio line (exit $rc)   [${secs} s]"
  [ "$rc" -eq 0 ] || failed+=("$name (exit $rc)")
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
if [ "${#failed[@]}" -gt 0 ]; then
  echo "over their limit or failed: ${failed[*]}"
  exit 1
fi
echo "every benchmark within its limit"
