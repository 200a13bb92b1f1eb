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

"$game" --save-dir "$save" --save-soak 1 > /dev/null  # a saved game to start from
found=1
during_saves=0
for round in $(seq "$rounds"); do
  "$game" --save-dir "$save" --save-soak 0 > "$work/out" 2> "$work/err" &
  pid=$!
  sleep "$(printf '0.%03d' $((RANDOM % 56 + 5)))"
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
echo "$rounds kills ($during_saves of them while saving, the others while starting): no game lost or mixed, last save $found"
