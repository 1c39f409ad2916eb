#!/usr/bin/env bash
# Installs what is missing, builds Tavro and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh release tavro
exec build/tavro "$@"
