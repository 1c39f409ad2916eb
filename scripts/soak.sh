#!/usr/bin/env bash
# The crash soak: autoplays the whole game headless, kills it with SIGKILL at random moments many
# times, and checks the player's store after each kill (SQLite's integrity check, progress never
# backwards, coins that match the levels played). Before each kill a second game on the same folder
# must refuse to start; after every tenth kill the store file is emptied and the next start must
# recover it from its last good copy. Not part of the test command: it takes minutes.
# Usage: scripts/soak.sh [KILLS] [MAX_SECONDS_BETWEEN_KILLS]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh python3
scripts/build.sh release tavro >/dev/null
exec python3 scripts/soak.py --game build/tavro --content assets/content/seasons.json \
  --kills "${1:-300}" --max-seconds "${2:-1.5}"
