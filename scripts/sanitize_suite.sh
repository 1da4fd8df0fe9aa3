#!/usr/bin/env bash
# Builds the project with AddressSanitizer and UBSan (GCC) in a build folder
# of its own and runs the whole suite there. Any sanitizer report fails the
# run: the build stops at the first undefined behaviour and ASan halts on
# its first error.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${ZELM_ASAN_BUILD_DIR:-$top/build-asan}"
jobs="${ZELM_JOBS:-$(nproc)}"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$top}" CCACHE_NOHASHDIR=1
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZELM_SANITIZE=ON -DZELM_TESTS=ON "${launcher[@]}"
fi
cmake --build "$build" --parallel "$jobs"

# Leaks are left to the ordinary review: Qt's plugin loader and font cache
# keep memory to the end of the process on purpose.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=0:check_initialization_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cd "$build"
ctest --output-on-failure --parallel "$jobs" --timeout 900
