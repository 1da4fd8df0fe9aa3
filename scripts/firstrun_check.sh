#!/usr/bin/env bash
# Starts ./run.sh as a new user would: a clean home folder, no display and a
# build folder of its own. Passes when the program reaches its main window on
# the demonstration set with no message box but the main window's first-use
# notice, without the libraries loaded on first use, ends with status 0 on
# SIGTERM, and leaves the set byte-identical to the installed copy.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${FIRSTRUN_BUILD_DIR:-$top/build-firstrun}"
limit="${FIRSTRUN_TIMEOUT:-3600}" # seconds, the build included

work=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "firstrun_check: $*" >&2
  [ -f "$work/run.log" ] && tail -n 40 "$work/run.log" >&2
  exit 1
}

# The compiler cache stays the one of the caller, whose home it lives in.
if command -v ccache >/dev/null; then
  CCACHE_DIR=$(ccache -k cache_dir)
  export CCACHE_DIR
  conf="$HOME/.config/ccache/ccache.conf"
  [ -f "$conf" ] && export CCACHE_CONFIGPATH="$conf"
fi

home="$work/home"
mkdir -p "$home" "$work/xdg-runtime"
chmod 700 "$work/xdg-runtime"
status="$work/status"

(
  cd "$top"
  unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_DOCUMENTS_DIR DISPLAY WAYLAND_DISPLAY
  export HOME="$home" XDG_RUNTIME_DIR="$work/xdg-runtime" QT_QPA_PLATFORM=offscreen
  export ZELM_BUILD_DIR="$build" ZELM_STATUS_FILE="$status"
  # The start's choice window: the other functions, which open the set.
  export ZELM_START_CHOICE=2
  exec ./run.sh </dev/null >"$work/run.log" 2>&1
) &
pid=$!

waited=0
while [ ! -s "$status" ]; do
  kill -0 "$pid" 2>/dev/null || fail "the program ended before its main window was shown"
  [ "$waited" -lt "$limit" ] || fail "no main window after $limit s"
  sleep 1
  waited=$((waited + 1))
done

# The set the program opened is the user's copy that its first run made.
set_path=$(HOME="$home" XDG_RUNTIME_DIR="$work/xdg-runtime" "$build/bin/zelm-demo" --user-set ventes.xy)
# The only box a first start shows is the main window's first-use notice.
notice="avertissement/warning"
line=$(cat "$status")
[ "$line" = "main window shown; data set: $set_path; boxes: $notice" ] || fail "unexpected start: $line"

# The database sources and the web client are loaded when first used: the
# start maps neither them nor the Qt modules they bring.
loaded=$(grep -oE 'lib(Qt6Sql|Qt6Network|sqlite3|zelm_ondemand)[^ ]*' "/proc/$pid/maps" | sort -u | tr '\n' ' ' || true)
[ -z "$loaded" ] || fail "the start loaded $loaded"

kill -TERM "$pid"
rc=0
wait "$pid" || rc=$?
pid=""
[ "$rc" -eq 0 ] || fail "the program ended with status $rc after SIGTERM"
# Unattended boxes are written to the error output: none but the notice,
# also on the way out.
asked=$(grep -c '^zelmcurvano: ' "$work/run.log" || true)
[ "$asked" -eq 1 ] && grep -q "^zelmcurvano: $notice: " "$work/run.log" ||
  fail "the program showed other boxes"

installed="$build/share/zelmcurvano/Zelm-Curvano_6/demo_files/ventes.xy"
cmp -s "$installed" "$set_path" || fail "the demonstration set differs from $installed"
echo "firstrun_check: main window reached on $set_path, ended cleanly, set unchanged"
