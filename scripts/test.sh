#!/usr/bin/env bash
# Installs what is missing, builds Tavro twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both builds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

scripts/build.sh release
ctest --test-dir build --output-on-failure -j "$jobs"

scripts/build.sh sanitize
export ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp"
# Tests that open a real window load the system's GL driver, which leaks as it is unloaded and
# leaves no symbols to suppress it by: they run with every check but the leak check.
window_tests='^(SdlBackendTest|WindowedCanvasTest|TavroBinaryTest)\.'
ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j "$jobs" -E "$window_tests"
ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 ctest --test-dir build-asan --output-on-failure -j "$jobs" -R "$window_tests"
echo "all tests passed"
