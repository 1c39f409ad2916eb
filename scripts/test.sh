#!/usr/bin/env bash
# Installs what is missing, builds Tavro twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both builds; builds the game once more the way
# a packager does (Release), so that its warnings are caught too, and the Debian package from it,
# which is checked unpacked in a temporary root; then the browser build's test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

scripts/check-format.sh
scripts/check-tidy.sh

scripts/build.sh release
ctest --test-dir build --output-on-failure -j "$jobs"

scripts/build.sh sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

# Every reader of outside bytes, fuzzed for a few seconds from its seed corpus.
scripts/fuzz.sh 3

scripts/build.sh packaged tavro
rm -rf build-packaged/smoke-data
build-packaged/tavro --headless --frames 120 --data-dir build-packaged/smoke-data

scripts/package.sh
bash tests/package/check-package.sh build-packaged/packages/tavro_*.deb

# The browser build, played in headless Chromium (its libraries are built once and cached).
scripts/web.sh test
echo "all tests passed"
