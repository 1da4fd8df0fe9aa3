#!/bin/sh
# Pictures of the plot options window (French in plotting mode, English in
# tuning mode) under a virtual X display, written to build/testout/shots/
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/testout/shots"
mkdir -p "$out"
ZELM_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" \
    "$root/build/bin/zelm_graphwin_test" \
    --gtest_filter='OptionsWin.ShowsThePlotOptions*:OptionsWin.TuningCommand*'
ls -l "$out"/*.png
