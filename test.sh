#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
source "$(dirname "${BASH_SOURCE[0]}")/scripts_common.sh"
install_missing
configure_and_build -DZELM_TESTS=ON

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

cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600

# A new user's first start through ./run.sh, in a build folder of its own.
"$top/scripts/firstrun_check.sh"

# The whole suite again under AddressSanitizer and UBSan, in CI (or when
# asked with ZELM_SANITIZE_SUITE=1): it needs a build folder of its own.
if [ "${CI:-}" = "true" ] || [ "${ZELM_SANITIZE_SUITE:-0}" = "1" ]; then
  "$top/scripts/sanitize_suite.sh"
fi
