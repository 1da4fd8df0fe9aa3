#!/usr/bin/env bash
# The whole suite under AddressSanitizer and UBSan (GCC), in a build folder of
# its own: ./test.sh with ZELM_SANITIZE_SUITE=1, as CI runs it.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ZELM_SANITIZE_SUITE=1 exec "$top/test.sh"
