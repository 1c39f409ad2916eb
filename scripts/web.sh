#!/usr/bin/env bash
# The browser build. Usage: scripts/web.sh [libs]
#   libs   installs what is missing and builds the C libraries for WebAssembly (once: they are
#          kept in ${XDG_CACHE_HOME:-~/.cache}/tavro-web, keyed by their versions and recipe),
#          then prints where they are
set -euo pipefail
cd "$(dirname "$0")/.."

cache=${XDG_CACHE_HOME:-$HOME/.cache}/tavro-web
jobs=$(nproc 2>/dev/null || echo 2)
# Debian's emscripten finds its JavaScript dependencies (acorn) only in Debian's node folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

install_deps() {
  scripts/install-deps.sh emscripten tcl8.6 "$@"
}

# Sets web_libs to the folder of the libraries, building them if this recipe has not yet.
ensure_libraries() {
  local key
  key=$(scripts/web/libraries.sh key | sha256sum | cut -c1-16)
  web_libs="$cache/libs-$key"
  [ -f "$web_libs/complete" ] && return
  mkdir -p "$cache"
  exec 9>"$cache/libs.lock"
  flock 9  # another build of the same cache finishes first
  if [ ! -f "$web_libs/complete" ]; then
    echo "building the web libraries into $web_libs (once)" >&2
    rm -rf "$web_libs.partial"
    local start=$SECONDS
    JOBS=$jobs scripts/web/libraries.sh build "$web_libs.partial"
    scripts/web/libraries.sh key >"$web_libs.partial/complete"
    rm -rf "$web_libs"
    mv "$web_libs.partial" "$web_libs"
    echo "web libraries built in $((SECONDS - start)) s" >&2
  fi
  exec 9>&-
}

case "${1:-libs}" in
  libs)
    install_deps
    ensure_libraries
    echo "$web_libs"
    ;;
  *)
    echo "usage: $0 [libs]" >&2
    exit 2
    ;;
esac
