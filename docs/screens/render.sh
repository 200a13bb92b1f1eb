#!/usr/bin/env bash
# Renders the screenshots in docs/screens from the scenarios beside this
# script, with the headless game of the given build (default: build).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" --target trelvane -j"$(nproc)" >/dev/null
for scn in docs/screens/scenarios/*.scn; do
  echo "rendering $scn"
  "$build/trelvane" --headless --scenario "$scn" >/dev/null
done
