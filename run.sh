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
# As an installer would, the numeric component is registered for this user
# (in the configuration folder of HOME); registering again writes the same
# entry, so every start may do it.
if ! out=$("$build/bin/pivrelaa-register" 2>&1); then
  echo "$out" >&2
  echo "run.sh: the numeric component could not be registered" >&2
  exit 1
fi
# With no argument the program opens a demonstration set: the copy that its
# first run makes for this user, in the folder the program itself uses.
if [ $# -eq 0 ]; then
  set -- "$("$build/bin/zelm-demo" --user-set ventes.xy)"
fi
exec "$build/bin/zelmcurvano" "$@"
