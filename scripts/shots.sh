#!/bin/sh
# Runs the offscreen picture tests matching FILTER under a virtual X display
# and lists the pictures matching PATTERN, written to build/testout/shots/.
# Usage: shots.sh FILTER PATTERN [TEST-BINARY]   (binary: zelm_e2e_test)
set -e
[ $# -ge 2 ] || { echo "usage: $0 FILTER PATTERN [TEST-BINARY]" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/testout/shots"
mkdir -p "$out"
ZELM_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" \
    "$root/build/bin/${3:-zelm_e2e_test}" --gtest_filter="$1"
ls -l "$out"/$2
