#!/usr/bin/env bash
# The game's own CPU on one screen in a 540 x 960 window, on a private Xvfb (software renderer):
#   bench/window_cpu.sh [-r ROUNDS] [-s SECONDS] SCREEN PROGRAM [PROGRAM...]
# SCREEN: menu (bubbles, sparkles, the pointing hand), seasons (the map, its path and bubbles),
# level (level 1 under its first message, still), tutorial (level 1, the hand moving) or result
# (level 1 solved, the result card with its bubbles). Each round starts every PROGRAM once, in
# turn, with fresh data, taps its way to the screen, waits 2 s and reads the process's ticks
# (/proc/PID/stat) over SECONDS; it prints the share of one core, and, where perf can count them,
# the instructions the process ran meanwhile (frames are paced at 60 a second, so SECONDS give a
# fixed number of frames). The taps are where this window shows the buttons.
set -euo pipefail

rounds=3 seconds=10
while getopts "r:s:" option; do
  case $option in
    r) rounds=$OPTARG ;;
    s) seconds=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] || { sed -n '2,10p' "$0"; exit 2; }
screen=$1
shift
case $screen in
  menu | seasons | level | tutorial | result) ;;
  *) echo "unknown screen: $screen" >&2; exit 2 ;;
esac

run() {
  local program=$1 data display xvfb game window
  data=$(mktemp -d)
  exec 8< <(Xvfb -displayfd 9 -screen 0 1600x2048x24 -nolisten tcp -noreset 9>&1 2>/dev/null)
  xvfb=$!
  read -r display <&8
  export DISPLAY=:$display
  "$program" --data-dir "$data" --seed 1 >/dev/null 2>&1 &
  game=$!
  sleep 4
  window=$(xdotool search --sync --pid "$game" | tail -1)
  tap() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep "${3:-1.5}"; }
  drag() {
    xdotool mousemove --window "$window" "$1" "$2" mousedown 1
    sleep 0.2
    shift 2
    while [ $# -ge 2 ]; do
      xdotool mousemove --window "$window" "$1" "$2"
      sleep 0.25
      shift 2
    done
    xdotool mouseup 1
    sleep 1.5
  }
  tap 175 560 2  # no to the notifications question of a first start
  [ "$screen" = menu ] || tap 270 520 3  # play: the seasons
  if [ "$screen" = level ] || [ "$screen" = tutorial ] || [ "$screen" = result ]; then
    tap 453 715 3  # the first season
    tap 437 335 4  # its first level
  fi
  if [ "$screen" = tutorial ] || [ "$screen" = result ]; then tap 270 605 2; fi  # the first message's OK
  if [ "$screen" = result ]; then
    # The answers of the first level, with the letters where its wheel shows them.
    drag 176 733 270 572
    drag 270 572 176 733
    drag 176 733 363 733 270 572
    sleep 3
  fi
  xdotool mousemove --window "$window" 530 950  # the pointer out of the way
  sleep 2
  local before after start end count=""
  before=$(awk '{print $14 + $15}' "/proc/$game/stat")
  start=$(date +%s.%N)
  if command -v perf >/dev/null; then
    count=$(perf stat -x, -e instructions -p "$game" -- sleep "$seconds" 2>&1 >/dev/null | awk -F, '/instructions/ && $1 ~ /^[0-9]/ {printf " %.1f M instructions", $1 / 1e6}')
  else
    sleep "$seconds"
  fi
  after=$(awk '{print $14 + $15}' "/proc/$game/stat")
  end=$(date +%s.%N)
  kill "$game"
  wait "$game" 2>/dev/null || true
  kill "$xvfb"
  rm -rf "$data"
  awk -v a="$before" -v b="$after" -v s="$start" -v e="$end" -v hz="$(getconf CLK_TCK)" -v c="$count" \
    'BEGIN { printf "%.1f %% of a core%s\n", 100 * (b - a) / hz / (e - s), c }'
}

for round in $(seq "$rounds"); do
  for program in "$@"; do echo "round $round $screen $program: $(run "$program")"; done
done
