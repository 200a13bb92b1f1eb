#!/usr/bin/env bash
# Renders the walkthrough's pictures in docs/walkthrough from the whole-game
# scenario (tests/scenarios/whole_game.scn), which CTest also plays, so the
# pictures and the play can never disagree. The headless game of the given
# build (default: build) writes them at 1600 x 960 into a scratch folder;
# ImageMagick keeps each at stage size in a palette, to stay small.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" --target trelvane -j"$(nproc)" >/dev/null
raw=$(mktemp -d)
trap 'rm -rf "$raw"' EXIT
"$build/trelvane" --headless --shots "$raw" --scenario tests/scenarios/whole_game.scn >/dev/null
rm -f docs/walkthrough/*.png
for shot in "$raw"/*.png; do
  convert "$shot" -resize 50% +dither -colors 192 "PNG8:docs/walkthrough/$(basename "$shot")"
done
du -ch docs/walkthrough/*.png | tail -1
