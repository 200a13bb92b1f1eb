#!/usr/bin/env bash
# Renders the screenshots in docs/screens from the scenarios beside this
# script, with the headless game of the given build (default: build).
# The lock screenshots also need ImageMagick, and the colour-vision tool
# beside the repository (../shared/tools/colour-vision.sh) for the two
# locks read by colour.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" --target trelvane -j"$(nproc)" >/dev/null
for scn in docs/screens/scenarios/*.scn; do
  echo "rendering $scn"
  "$build/trelvane" --headless --scenario "$scn" >/dev/null
done

# The colour lock and the order lock, their clues and dials as seen with
# colour-vision deficiencies: every colour must still be told by its mark.
vision=../shared/tools/colour-vision.sh
for shot in lock_num_5342_colors_clue lock_colors_dials lock_colors_open \
  lock_order_clue_card lock_order_clue_page lock_order_open; do
  if [[ -f $vision ]]; then
    bash "$vision" "docs/screens/$shot.png" "docs/screens/$shot-vision.png" >/dev/null
    convert "docs/screens/$shot-vision.png" +dither -colors 192 "PNG8:docs/screens/$shot-vision.png"
  else
    echo "no $vision: the colour-vision renderings are not made again" >&2
  fi
done
# The lock screenshots are kept at stage size in a palette, to stay small.
for shot in docs/screens/lock_*.png; do
  [[ $shot == *-vision.png ]] && continue
  convert "$shot" -resize 50% +dither -colors 192 "PNG8:$shot"
done
