#!/bin/sh
# Draws every case of the graph acceptance table through the real program,
# in French and in English, the cases kept off included, and lists the
# pictures it wrote to <build>/testout/gallery/: <language>-<case>.png for
# the screen and <language>-<case>-page.png for the printed page. Look at
# each. The build folder is the first argument, else $ZELM_BUILD_DIR, else
# build/. The program runs once a process: one run for each case and language.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-${ZELM_BUILD_DIR:-$root/build}}" && pwd)
test="$build/bin/zelm_acceptance_test"
out="$build/testout/gallery"
mkdir -p "$out"
cases=$(QT_QPA_PLATFORM=offscreen "$test" --gtest_list_tests --gtest_filter='*Cases/Graphs*' |
    awk '/^[^ ]/ {suite=$1} /^  / {print suite $1}')
status=0
for lang in fr_FR en_US; do
    for c in $cases; do
        QT_QPA_PLATFORM=offscreen LC_ALL=$lang.UTF-8 timeout -s KILL 300 "$test" \
            --gtest_also_run_disabled_tests --gtest_filter="$c" >/dev/null 2>&1 || {
            echo "failed: $lang $c"
            status=1
        }
    done
done
ls -l "$out"/*.png
exit $status
