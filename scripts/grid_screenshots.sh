#!/bin/sh
# Pictures of the data grid (French and English, each in label mode and then
# in criteria mode) under a virtual X display, written to build/testout/shots/
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/testout/shots"
mkdir -p "$out"
ZELM_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" \
    "$root/build/bin/zelm_grid_test" \
    --gtest_filter='Window.LabelModeThenCriteriaModeInBothLanguages'
ls -l "$out"/grid_*.png
