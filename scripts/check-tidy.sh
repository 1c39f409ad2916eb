#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over the game's and the tools' sources; fails on any finding.
# It needs only a configured tree: the compile commands come from a folder of its own, without the
# precompiled headers that g++ makes and clang cannot read.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-tidy -DCMAKE_BUILD_TYPE=Debug -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON -DTAVRO_BENCHMARKS=OFF >/dev/null
run-clang-tidy -p build-tidy -j "$jobs" -quiet "$PWD/(src|tools)/" > build-tidy/tidy.log 2>&1 || {
  grep -E "(warning|error):" build-tidy/tidy.log | sort -u >&2
  echo "clang-tidy found faults (full output: build-tidy/tidy.log)" >&2
  exit 1
}
