#!/usr/bin/env bash
# Renews the README's pictures in docs/images/ with headless runs of the game: the main menu, a
# jump, its landing, the result screen and the garage, each at 1280x720 at the High graphics
# quality, from a first start on a save of its own, with fixed seeds (seed 5 gives the meadow on
# level 2), so two runs give the same pictures. Run from the repository's top folder, after
# building; the game defaults to the release build.
set -euo pipefail
game=${1:-build/release/app/stuntdrive}
scripts=scripts/readme-pictures
out=docs/images
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
run() { "$game" --headless --size 1280x720 "$@" >/dev/null; }

run --data-dir "$save/play" --seed 1 --input "$scripts/menu.txt" --screenshot "370:$out/main-menu.png"
run --data-dir "$save/play" --seed 1 --scene Gameplay --input "$scripts/level1.txt" --frames 2600
cp -r "$save/play" "$save/garage"
run --data-dir "$save/play" --seed 5 --scene Gameplay --input "$scripts/level2.txt" \
  --screenshot "444:$out/jump.png" --screenshot "516:$out/landing.png" --screenshot "1200:$out/result.png" --frames 1210
run --data-dir "$save/garage" --seed 5 --scene Gameplay --input "$scripts/garage.txt" \
  --screenshot "170:$out/garage.png" --frames 180
echo "readme-pictures: $out/main-menu.png jump.png landing.png result.png garage.png"
