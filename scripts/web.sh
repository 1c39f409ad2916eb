#!/usr/bin/env bash
# The browser build. Usage: scripts/web.sh [build | serve [PORT] | test | bench | libs]
#   build  (the default) installs what is missing, builds the C libraries for WebAssembly once
#          (kept in ${XDG_CACHE_HOME:-~/.cache}/tavro-web, keyed by their versions and recipe) and
#          the game with emscripten into build-web/site: index.html, tavro.js, tavro.wasm,
#          tavro.data, the manifest, the icons and the service worker, with compressed copies
#   serve  builds, then serves build-web/site on 127.0.0.1 (any free port unless PORT is given)
#   test   builds, then plays the first level in headless Chromium (tests/web/browser_test.mjs);
#          its screenshots go to build-web/test-output
#   bench  builds, then measures the load on an emulated 9 Mbit/s, 150 ms link (bench/web/load.mjs)
#   libs   only the C libraries; prints their folder
set -euo pipefail
cd "$(dirname "$0")/.."

cache=${XDG_CACHE_HOME:-$HOME/.cache}/tavro-web
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
site=build-web/site
# Debian's emscripten finds its JavaScript dependencies (acorn) only in Debian's node folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

install_deps() {
  # SQLite's generator runs plain `tclsh`, which only Debian's tcl package provides (tcl8.6 alone
  # gives tclsh8.6).
  local extra=(emscripten tcl "$@")
  # Node and npm come with emscripten from Debian, unless the machine has its own Node already.
  command -v npm >/dev/null || extra+=(npm)
  scripts/install-deps.sh "${extra[@]}"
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

build_game() {
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
    -DTAVRO_WARNINGS_AS_ERRORS=ON -DTAVRO_WEB_LIBS="$web_libs" >/dev/null
  cmake --build build-web -j "$jobs"
  node scripts/web/finish-site.mjs . "$site"
  local file
  for file in tavro.wasm tavro.data tavro.js; do
    echo "$site/$file: $(($(stat -c %s "$site/$file") / 1024)) KiB, $(($(stat -c %s "$site/$file.br") / 1024)) KiB as brotli"
  done
}

# Sets node_modules to a folder with the browser test's npm packages, as its lock file names them.
ensure_test_packages() {
  local key folder
  key=$(cat tests/web/package.json tests/web/package-lock.json | sha256sum | cut -c1-16)
  folder="$cache/node-$key"
  if [ ! -f "$folder/complete" ]; then
    rm -rf "$folder" && mkdir -p "$folder"
    cp tests/web/package.json tests/web/package-lock.json "$folder/"
    (cd "$folder" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error) >&2
    touch "$folder/complete"
  fi
  node_modules="$folder/node_modules"
}

case "${1:-build}" in
  libs)
    install_deps
    ensure_libraries
    echo "$web_libs"
    ;;
  build)
    install_deps
    ensure_libraries
    build_game
    ;;
  serve)
    install_deps
    ensure_libraries
    build_game
    exec node scripts/web/serve.mjs "$site" "${2:-0}"
    ;;
  test)
    install_deps chromium
    ensure_libraries
    build_game
    ensure_test_packages
    TAVRO_WEB_NODE_MODULES=$node_modules CHROMIUM=/usr/bin/chromium \
      node tests/web/browser_test.mjs "$site" build-web/test-output
    ;;
  bench)
    install_deps chromium
    ensure_libraries
    build_game
    ensure_test_packages
    TAVRO_WEB_NODE_MODULES=$node_modules CHROMIUM=/usr/bin/chromium node bench/web/load.mjs "$site"
    ;;
  *)
    echo "usage: $0 [build | serve [PORT] | test | bench | libs]" >&2
    exit 2
    ;;
esac
