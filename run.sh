#!/usr/bin/env bash
# Installs what is missing, builds, and starts the main program on its
# demonstration data.
source "$(dirname "${BASH_SOURCE[0]}")/scripts_common.sh"
install_missing
# A build folder that test.sh configured keeps its tests; a new one is made
# without them, which is quicker.
if [ -f "$build/CMakeCache.txt" ]; then
  configure_and_build
else
  configure_and_build -DZELM_TESTS=OFF
fi
# With no argument the program opens a demonstration set: the copy that its
# first run makes for this user, in the folder the program itself uses.
if [ $# -eq 0 ]; then
  set -- "$("$build/bin/zelm-demo" --user-set ventes.xy)"
fi
exec "$build/bin/zelmcurvano" "$@"
