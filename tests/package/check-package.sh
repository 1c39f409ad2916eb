#!/usr/bin/env bash
# Checks a built Debian package without installing it: lintian finds no error; the menu entry and the
# AppStream metadata validate; the manual page lists the options that --help lists; and the game,
# unpacked into a temporary root, starts from a folder outside the source tree, headless and in a
# window under Xvfb, with its assets found beside itself and the player's files in the XDG folders.
# Usage: tests/package/check-package.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
source_tree=$(realpath "$(dirname "$0")/../..")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "package check failed: $*" >&2
  exit 1
}

lintian_ok=true
lintian --fail-on error "$deb" >"$work/lintian" 2>&1 || lintian_ok=false
grep -v "running with root privileges" "$work/lintian" || true
$lintian_ok || fail "lintian reports errors"

version=$(dpkg-deb -f "$deb" Version)
recommends=$(dpkg-deb -f "$deb" Recommends)
[[ $recommends == *libnotify4* && $recommends == *fonts-noto-core* && $recommends == *xdg-utils* ]] ||
  fail "the fallback font, libnotify4 (loaded at run time) or xdg-utils (the links' opener) is not recommended: $recommends"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libcurl4; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
share=$root/usr/share
game=$root/usr/games/tavro
[ -x "$game" ] || fail "no program at usr/games/tavro"
[[ $(zcat "$share/doc/tavro/changelog.gz" | head -1) == "tavro ($version) "* ]] ||
  fail "the newest changelog entry is not version $version"

desktop-file-validate "$share/applications/ir.tavro.wordgame.desktop" || fail "the menu entry does not validate"
appstreamcli validate --no-net "$share/metainfo/ir.tavro.wordgame.metainfo.xml" ||
  fail "the AppStream metadata does not validate"
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$share/icons/hicolor/${size}x${size}/apps/ir.tavro.wordgame.png
  file "$icon" | grep -q "PNG image data, $size x $size," || fail "no ${size}x${size} icon"
done

# The extra words ship compiled for the game to map, with the text lists they come from (which it
# reads instead, with an error in the log, should the compiled file not match them).
for file in compiled.dict 03-05.txt; do
  [ -s "$share/tavro/content/extra_words/$file" ] || fail "no content/extra_words/$file in the assets"
done

# Every option of --help, with its argument, and every option of the manual page's OPTIONS section.
"$game" --help | awk '/^  --/ { o = $1; if ($2 ~ /^[A-Z][A-Za-z]*$/) o = o " " $2; print o }' | sort >"$work/help"
zcat "$share/man/man6/tavro.6.gz" |
  awk '/^\.SH/ { inside = ($2 == "OPTIONS") } inside && after_tp { print } { after_tp = inside && /^\.TP/ }' |
  sed -e 's/^\.BI\? //' -e 's/\\-/-/g' -e 's/"//g' -e 's/  */ /g' -e 's/ $//' | sort >"$work/manual"
[ -s "$work/help" ] || fail "--help lists no options"
diff -u "$work/help" "$work/manual" || fail "the manual page and --help list different options"

# Nothing of the source tree is compiled into the program: it must find everything in the package.
! grep -qF "$source_tree" "$game" || fail "the program names the source tree $source_tree"

run=$work/elsewhere
mkdir -p "$run"
cd "$run"
export HOME=$work/home XDG_DATA_HOME=$work/xdg-data XDG_CACHE_HOME=$work/xdg-cache SDL_AUDIODRIVER=dummy
unset TAVRO_ASSETS_DIR DISPLAY WAYLAND_DISPLAY

"$game" --headless --autoplay 1 --seed 1 >"$work/autoplay.out" 2>"$work/autoplay.err" ||
  fail "headless autoplay failed: $(cat "$work/autoplay.err")"
grep -q "^season 0, level 0: " "$work/autoplay.out" || fail "autoplay played no level: $(cat "$work/autoplay.out")"
! grep -q "^tavro: error" "$work/autoplay.err" || fail "headless run logged errors: $(cat "$work/autoplay.err")"
[ -n "$(ls -A "$XDG_DATA_HOME/tavro" 2>/dev/null)" ] || fail "no player data in \$XDG_DATA_HOME/tavro"

# --assets still decides: with the data folder moved away, the game starts only when told where it is.
mv "$share/tavro" "$work/moved-assets"
if "$game" --headless --frames 10 --data-dir "$work/data" 2>"$work/missing.err"; then
  fail "the game started without its assets"
fi
"$game" --headless --autoplay 1 --seed 1 --assets "$work/moved-assets" --data-dir "$work/data" >/dev/null \
  2>"$work/override.err" || fail "--assets was not followed: $(cat "$work/override.err")"
mv "$work/moved-assets" "$share/tavro"

SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  "$game" --frames 90 --screenshot "$work/window.png" 2>"$work/window.err" ||
  fail "the windowed run failed: $(cat "$work/window.err")"
! grep -q "^tavro: error" "$work/window.err" || fail "the windowed run logged errors: $(cat "$work/window.err")"
! grep -q "the game's font is missing" "$work/window.err" || fail "the window did not use the shipped font"
grep -q "window backend loaded from $root/" "$work/window.err" ||
  fail "the window backend did not come from the package: $(cat "$work/window.err")"
file "$work/window.png" | grep -q "PNG image data, 540 x 960," || fail "the window drew no 540x960 frame"
# A frame of one colour compresses to a few kilobytes; the level list takes far more.
[ "$(stat -c %s "$work/window.png")" -gt 20000 ] || fail "the window's frame is nearly empty"

echo "package $(basename "$deb") passed its checks"
