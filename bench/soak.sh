#!/usr/bin/env bash
# The long soak: a million random events over many seeds (default 100 seeds
# of 10000 events), in as many processes as there are cores, each game
# checked after every event. Prints each part's figure and the total; the
# scenario of every broken game is kept in build-soak-out/.
#   bench/soak.sh [BUILD_DIR] [SEEDS] [EVENTS_PER_SEED] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
seeds=${2:-100}
events=${3:-10000}
jobs=${4:-$(nproc)}
soak=$build/tools/soak/trelvane_soak
[[ -x $soak ]] || { echo "no $soak: build first (./test builds $build)"; exit 2; }
out=build-soak-out
mkdir -p "$out"
rm -f "$out"/part*.log "$out"/soak-seed*.scn
start=$(date +%s%N)
per=$(((seeds + jobs - 1) / jobs))
pids=()
for ((j = 0; j < jobs; j++)); do
  from=$((1 + j * per))
  n=$((seeds - j * per < per ? seeds - j * per : per))
  ((n > 0)) || break
  "$soak" --assets "$build/assets" --seed "$from" --seeds "$n" --events "$events" \
    --from tests/scenarios/whole_game.scn --out "$out" > "$out/part$j.log" 2>&1 &
  pids+=($!)
done
code=0
for pid in "${pids[@]}"; do wait "$pid" || code=1; done
ms=$((($(date +%s%N) - start) / 1000000))
cat "$out"/part*.log
awk -v ms="$ms" '
  /^soak: [0-9]+ events/ { ev += $2; seeds += $5; broken += $12 }
  END { printf "soak total: %d events over %d seeds in %.1f s: %d broken\n", ev, seeds, ms / 1000, broken }' "$out"/part*.log
exit $code
