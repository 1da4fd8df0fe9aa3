#!/bin/sh
# A picture of a shown two-curve graph with a read-out under a virtual X
# display, written to build/testout/shots/graph-readout.png.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/testout/shots"
mkdir -p "$out"
ZELM_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" \
    "$root/build/bin/zelm_graphwin_test" --gtest_filter='ShownRasterGraph.*'
ls -l "$out"/graph-readout.png
