#!/bin/sh
# Pictures of the linear regression's scatter, fitted line and tests pages
# (French and English) under a virtual X display, in build/testout/shots/.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/testout/shots"
mkdir -p "$out"
ZELM_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" \
    "$root/build/bin/zelm_e2e_test" --gtest_filter='RegressionScreens.*'
ls -l "$out"/regression_*.png
