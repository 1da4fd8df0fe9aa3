#!/bin/sh
# Draws every case of the graph acceptance table through the real program,
# in French and in English, and lists the pictures it wrote to
# build/testout/gallery/ (<language>-<case>.png): look at each of them.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/testout/gallery"
mkdir -p "$out"
status=0
for lang in fr_FR en_US; do
    QT_QPA_PLATFORM=offscreen LANG=$lang.UTF-8 LC_ALL=$lang.UTF-8 LANGUAGE= \
        timeout -s KILL 600 "$root/build/bin/zelm_acceptance_test" --gtest_also_run_disabled_tests --gtest_filter='Cases/Graphs*' || status=1
done
ls -l "$out"/*.png
exit $status
