#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang, libFuzzer and the sanitizers, then runs each one
# for SECONDS (default 60) from its seed corpus. New inputs that reach new code collect in
# build-fuzz/corpus/TARGET; an input that crashes a reader is kept as build-fuzz/crash-TARGET-*
# and fails the run. Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=(string_list date_time content dictionary templates settings game_state push_message png level_progress)
jobs=$(nproc 2>/dev/null || echo 2)

scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S tests/fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$jobs" >/dev/null

failed=()
for target in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$target"
  echo "fuzzing $target for ${seconds} s"
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
      "build-fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="build-fuzz/crash-$target-" \
      "build-fuzz/corpus/$target" "tests/fuzz/corpus/$target" > "build-fuzz/$target.log" 2>&1; then
    tail -n 40 "build-fuzz/$target.log" >&2
    failed+=("$target")
  else
    grep -E "^(#[0-9]+ +DONE|Done [0-9]+ runs)" "build-fuzz/$target.log" | tail -n 1 || true
  fi
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs kept as build-fuzz/crash-*)" >&2
  exit 1
fi
echo "fuzzing found nothing in ${#targets[@]} targets"
