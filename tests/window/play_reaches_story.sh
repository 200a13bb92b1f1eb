#!/usr/bin/env bash
# Starts the real game in a 1280 x 720 window on a virtual X server, waits for
# the title, clicks the play button through the X server and checks that the
# story page is reached: the stretched stage and the pointer mapping, proven
# on a real window. Then closes the game and checks it quits cleanly.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'kill ${game_pid:-} ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT

# Where the play button is on the stage, from the game itself.
printf 'wait 13500\nprobe play_btn\n' > "$work/probe.scn"
bounds=$("$game" --headless --scenario "$work/probe.scn" --save-dir "$work/probe-save" |
  python3 -c 'import json,sys; b=json.loads(sys.stdin.readline())["bounds"]; print(b[0]+b[2]/2, b[1]+b[3]/2)')
read -r sx sy <<< "$bounds"

Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

SDL_AUDIODRIVER=dummy "$game" --size 1280x720 --save-dir "$work/save" --trace-screens > "$work/game.log" 2>&1 &
game_pid=$!

wait_for() {  # wait_for PATTERN SECONDS
  for _ in $(seq $(($2 * 10))); do
    grep -q "$1" "$work/game.log" && return 0
    kill -0 $game_pid 2>/dev/null || { echo "the game exited early"; cat "$work/game.log"; return 1; }
    sleep 0.1
  done
  echo "timed out waiting for '$1'"; cat "$work/game.log"; return 1
}

wait_for "screen playpage" 40
wid=$(xdotool search --sync --name Trelvane | head -1)
read -r ww wh < <(xwininfo -id "$wid" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
[[ $ww == 1280 && $wh == 720 ]] || { echo "window is ${ww}x${wh}, not 1280x720"; exit 1; }
# The stage is stretched on each axis: stage point (sx, sy) is at this window pixel.
wx=$(python3 -c "print(round($sx * $ww / 800))")
wy=$(python3 -c "print(round($sy * $wh / 480))")
xdotool mousemove --window "$wid" "$wx" "$wy" click 1
wait_for "screen instrcutionpage" 5
echo "play button at stage ($sx, $sy) = window ($wx, $wy): story page reached"

kill -TERM $game_pid
for _ in $(seq 50); do kill -0 $game_pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $game_pid 2>/dev/null; then echo "the game did not quit"; exit 1; fi
wait $game_pid && echo "quit cleanly"
