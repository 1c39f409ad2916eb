#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Tavro needs, and any further
# packages named as arguments (the content tools name theirs). Only what is missing is installed.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libcurl4-openssl-dev libsqlite3-dev nlohmann-json3-dev libstb-dev
  libfribidi-dev libfontconfig-dev fontconfig fonts-noto-core
  libgtest-dev libgmock-dev libbenchmark-dev clang-format clang-tidy
  clang libclang-rt-14-dev
  xvfb xauth xdotool
  libnotify4 dbus-daemon libdbus-1-dev
  libvorbis-dev
  dpkg-dev file lintian desktop-file-utils appstream
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
