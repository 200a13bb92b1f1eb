#!/usr/bin/env bash
# The real window on a virtual X server: hiding it sends the app away from
# the front and showing it brings it back, each once; closing it through the
# window manager's close request, or the system's SIGTERM, lets the game hear
# that it is exiting before the process ends cleanly.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'kill ${game_pid:-} ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

start() {
  SDL_AUDIODRIVER=dummy "$game" --size 800x480 --save-dir "$work/save" --trace-screens > "$work/game.log" 2>&1 &
  game_pid=$!
}

wait_for() {  # wait_for PATTERN SECONDS [COUNT]
  for _ in $(seq $(($2 * 10))); do
    (($(grep -c "$1" "$work/game.log" || true) >= ${3:-1})) && return 0
    kill -0 $game_pid 2>/dev/null || { echo "the game exited early"; cat "$work/game.log"; return 1; }
    sleep 0.1
  done
  echo "timed out waiting for '$1'"; cat "$work/game.log"; return 1
}

wait_exit() {  # the process ends by itself, with status 0
  for _ in $(seq 50); do kill -0 $game_pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $game_pid 2>/dev/null; then echo "the game did not quit"; cat "$work/game.log"; exit 1; fi
  wait $game_pid || { echo "the game quit with status $?"; cat "$work/game.log"; exit 1; }
}

# The close button's request, as a window manager sends it (WM_DELETE_WINDOW).
close_request() {
  python3 "$(dirname "$0")/close_request.py" "$1"
}

start
wait_for "first frame presented" 40
wid=$(xdotool search --sync --name Trelvane | head -1)
xdotool windowunmap "$wid"
wait_for "app left the front" 5
xdotool windowmap "$wid"
wait_for "app back in front" 5
xdotool windowunmap "$wid"
wait_for "app left the front" 5 2
xdotool windowmap "$wid"
wait_for "app back in front" 5 2
sleep 0.5  # a window shown again says so more than once; the game hears it once
[[ $(grep -c "app back in front" "$work/game.log") == 2 ]] || { echo "returns heard more than once"; cat "$work/game.log"; exit 1; }
echo "hidden and shown twice: left and came back twice"

close_request "$wid"
wait_for "app exiting" 5
wait_exit
echo "closed by its close button: exiting heard, quit cleanly"

start
wait_for "first frame presented" 40
kill -TERM $game_pid
wait_for "app exiting" 5 || true
grep -q "app exiting" "$work/game.log" || { echo "SIGTERM: no exiting heard"; cat "$work/game.log"; exit 1; }
wait_exit
echo "asked to quit by the system: exiting heard, quit cleanly"
