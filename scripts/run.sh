#!/usr/bin/env bash
# Builds Vorlix and starts it on the bundled demo server and demo game folder.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "The desktop program and its demo are not built yet; scripts/test.sh builds and tests the libraries." >&2
exit 1
