#!/usr/bin/env bash
# Installs what is missing, builds, and starts the main program on its
# demonstration data.
source "$(dirname "${BASH_SOURCE[0]}")/scripts_common.sh"
install_missing
configure_and_build -DZELM_TESTS=OFF
if [ -x "$build/bin/zelmcurvano" ]; then
  exec "$build/bin/zelmcurvano" "$@"
fi
echo "The main window is not built yet: the program's foundation builds, and ./test.sh runs its tests."
