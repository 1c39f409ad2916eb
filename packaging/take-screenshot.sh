#!/usr/bin/env bash
# Takes the screenshot that the AppStream metainfo shows: a fresh player who has finished nine
# levels opens the tenth and traces a word. Run by hand after the board's look changes; its output,
# packaging/screenshots/level.png, is committed and published at the metainfo's address.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh xdotool
scripts/build.sh release tavro
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game=$PWD/build/tavro
shot=$PWD/packaging/screenshots/level.png
"$game" --headless --autoplay 9 --seed 1 --data-dir "$work/data" >/dev/null

# Inside the X server: start the game, then press level 10 in the level list and drag across two
# letters of the wheel, still holding when the last frame is captured.
cat >"$work/drive.sh" <<SCRIPT
#!/usr/bin/env bash
"$game" --frames 420 --seed 1 --data-dir "$work/data" --screenshot "$shot" &
sleep 2.5
window=\$(xdotool search --sync --name Tavro | head -1)
xdotool mousemove --window "\$window" 323 557 click 1
sleep 2
xdotool mousemove --window "\$window" 270 572 mousedown 1
for i in 1 2 3 4 5 6 7 8; do xdotool mousemove --window "\$window" \$((270 + i * 12)) \$((572 + i * 20)); sleep 0.05; done
for i in 1 2 3 4 5 6 7 8; do xdotool mousemove --window "\$window" \$((366 - i * 12)) \$((732 + i * 3)); sleep 0.05; done
wait
SCRIPT
SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/drive.sh"
echo "screenshot in $shot"
