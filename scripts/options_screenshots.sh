#!/bin/sh
# Pictures of the plot options window under a virtual X display: French in
# plotting mode and English in tuning mode, written to build/testout/.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/testout"
mkdir -p "$out"
ZELM_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" \
    "$root/build/bin/zelm_graphwin_test" --gtest_filter='OptionsWin.ShowsThePlotOptions*:OptionsWin.TuningCommand*'
ls -l "$out"/options-*.png
