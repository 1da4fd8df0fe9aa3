#!/usr/bin/env bash
# Installs what is missing, builds, and starts the main program on its
# demonstration data.
source "$(dirname "${BASH_SOURCE[0]}")/scripts_common.sh"
install_missing
configure_and_build -DZELM_TESTS=OFF
# With no argument the program opens a demonstration set, which its first run
# copies into the documents folder.
if [ $# -eq 0 ]; then
  docs=$(xdg-user-dir DOCUMENTS 2>/dev/null || echo "$HOME/Documents")
  set -- "$docs/Zelm-Curvano_6/demo_files/ventes.xy"
fi
exec "$build/bin/zelmcurvano" "$@"
