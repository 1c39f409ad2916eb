#!/usr/bin/env bash
# Configures and builds one build folder, with warnings as errors.
# Usage: scripts/build.sh [release|sanitize|packaged] [TARGET...]
#   release   build/: optimised with debug information, everything (the tests run here)
#   sanitize  build-asan/: AddressSanitizer and UndefinedBehaviorSanitizer
#   packaged  build-packaged/: the Release type that a packager builds, whose -O3 brings warnings
#             of its own
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
jobs=$(nproc 2>/dev/null || echo 2)
case "$kind" in
  release)  dir=build;       flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  sanitize) dir=build-asan;  flags=(-DCMAKE_BUILD_TYPE=Debug -DTAVRO_SANITIZE=ON -DTAVRO_BENCHMARKS=OFF) ;;
  packaged) dir=build-packaged; flags=(-DCMAKE_BUILD_TYPE=Release -DTAVRO_BENCHMARKS=OFF) ;;
  *) echo "usage: $0 [release|sanitize|packaged]" >&2; exit 2 ;;
esac
cmake -S . -B "$dir" "${flags[@]}" -DTAVRO_WARNINGS_AS_ERRORS=ON >/dev/null
shift || true
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$dir" -j "$jobs" "${targets[@]}"
