#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#
# At a desk the suite runs in the plain tree (build/). In CI (CI=true), or
# when asked with ZELM_SANITIZE_SUITE=1, it is built once with AddressSanitizer
# and UBSan (build-asan/) and runs there: any sanitizer report fails it.
source "$(dirname "${BASH_SOURCE[0]}")/scripts_common.sh"

phases=()
phase_start=$SECONDS
phase() { # phase NAME: closes the running phase under NAME
  phases+=("$(printf '%-12s %5d s' "$1" $((SECONDS - phase_start)))")
  phase_start=$SECONDS
}
report() {
  echo "test.sh: time by phase"
  for p in "${phases[@]}"; do echo "  $p"; done
  echo "  total        $SECONDS s"
}
trap report EXIT

install_missing
phase install

sanitize=0
if [ "${CI:-}" = "true" ] || [ "${ZELM_SANITIZE_SUITE:-0}" = "1" ]; then
  sanitize=1
  build="${ZELM_ASAN_BUILD_DIR:-$top/build-asan}"
  export ZELM_SANITIZE=1
fi

# A compiler warning fails the build here, whatever the build folder kept.
configure_only -DZELM_TESTS=ON -DZELM_WERROR=ON
phase configure
build_all
phase build

# Formatting of every tracked C++ file.
cd "$top"
fmt=$(command -v clang-format-14 || command -v clang-format)
if git rev-parse --git-dir >/dev/null 2>&1; then
  files=$(git ls-files '*.cpp' '*.h')
  if [ -n "$files" ]; then
    # shellcheck disable=SC2086
    $fmt --dry-run --Werror $files
  fi
fi
phase format

# Every C++ file through Clang 14 too, syntax only, in a tree that is only
# configured (build-clang/): the fuzz build compiles with Clang, and what
# GCC takes and Clang refuses would otherwise break it unseen.
"$top/scripts/clang_syntax.sh" "$top/build-clang"
phase clang

if [ "$sanitize" = 1 ]; then
  sanitizer_env
fi
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 900
if [ "$sanitize" = 1 ]; then phase suite-asan; else phase suite; fi

# A new user's first start through ./run.sh, in a build folder of its own.
# It builds the programs only, with the suite's flags, so that the compiler
# cache serves every object.
"$top/scripts/firstrun_check.sh"
phase first-start
