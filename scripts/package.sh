#!/usr/bin/env bash
# Builds the Debian package of the game from the packager's Release build:
# build-packaged/packages/tavro_VERSION_ARCH.deb. Its library dependencies are read from the binary
# (dpkg-shlibdeps).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh packaged tavro
rm -rf build-packaged/packages
(cd build-packaged && cpack -G DEB >/dev/null)
ls build-packaged/packages/*.deb
