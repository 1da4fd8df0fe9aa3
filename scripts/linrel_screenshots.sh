#!/bin/sh
# Pictures of the linear relation's table, results and detail pages
# (French and English) under a virtual X display, in build/testout/shots/.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/testout/shots"
mkdir -p "$out"
ZELM_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" \
    "$root/build/bin/zelm_e2e_test" --gtest_filter='LinrelScreens.*'
ls -l "$out"/linrel_*.png
