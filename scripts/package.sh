#!/usr/bin/env bash
# Builds the Debian package build/package/vorlix_<version>_<arch>.deb: the desktop program,
# vorlix-cli, the desktop file and the icon, with dependencies worked out from the binaries.
# Install it with `apt-get install ./build/package/vorlix_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --package
cmake --preset package
cmake --build --preset package
rm -f build/package/vorlix_*.deb
cpack --preset package
ls build/package/vorlix_*.deb
