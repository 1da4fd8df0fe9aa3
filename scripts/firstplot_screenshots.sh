#!/bin/sh
# Pictures of the first plot under a virtual X display: the introduction,
# the console's data-file question, the graph and the plot options window,
# written to build/testout/shots/.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/testout/shots"
mkdir -p "$out"
ZELM_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" \
    "$root/build/bin/zelm_e2e_test" --gtest_also_run_disabled_tests --gtest_filter='FirstPlot.*FromProgentry*'
ls -l "$out"/*.png
