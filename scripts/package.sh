#!/usr/bin/env bash
# Builds the Debian package of the game from the release build: build/packages/tavro_VERSION_ARCH.deb.
# Its library dependencies are read from the binary (dpkg-shlibdeps).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh release tavro
rm -rf build/packages
(cd build && cpack -G DEB >/dev/null)
ls build/packages/*.deb
