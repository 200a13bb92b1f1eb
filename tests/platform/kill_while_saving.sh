#!/usr/bin/env bash
# Kills a real trelvane process with SIGKILL at random moments while it saves
# game after game into one save folder, ROUNDS times (default 200). After
# every kill the next start must find a whole game, never an older one than
# the last the process reported durable, and never a mix of two saves.
set -euo pipefail
game=$1
rounds=${2:-200}
work=$(mktemp -d)
trap 'kill -KILL ${pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
save=$work/save

# A saved game to start from; how long a start with one save takes sets
# when to kill: mostly while saving, now and then while starting.
t0=$(date +%s%N)
"$game" --save-dir "$save" --save-soak 1 > /dev/null
start_ms=$((($(date +%s%N) - t0) / 1000000))
found=1
during_saves=0
for round in $(seq "$rounds"); do
  "$game" --save-dir "$save" --save-soak 0 > "$work/out" 2> "$work/err" &
  pid=$!
  ms=$((start_ms * 3 / 4 + RANDOM % (start_ms / 2 + 50)))
  sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
  kill -KILL $pid
  wait $pid 2>/dev/null || true
  if [[ -s $work/err ]]; then echo "round $round: the game said:"; cat "$work/err"; exit 1; fi
  # The last save the process reported durable, if it got that far.
  acked=$(awk '$1 == "saved" { n = $2 } END { print n }' "$work/out")
  [[ -n $acked ]] && during_saves=$((during_saves + 1))
  low=${acked:-$found}
  check=$("$game" --save-dir "$save" --save-check) || { echo "round $round: $check"; exit 1; }
  if [[ $check != "saved game "* ]]; then echo "round $round: $check, lost the game"; exit 1; fi
  found=${check#saved game }
  # The save in progress at the kill may or may not have landed; nothing else.
  if ((found < low || found > low + 1)); then
    echo "round $round: found save $found, the process last reported save $low"
    exit 1
  fi
done
if ((during_saves < rounds / 4)); then
  echo "only $during_saves of $rounds kills came while saving (a start takes $start_ms ms)"
  exit 1
fi
echo "$rounds kills ($during_saves of them while saving, the others while starting; a start takes $start_ms ms): no game lost or mixed, last save $found"
