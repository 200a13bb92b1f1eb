#!/usr/bin/env bash
# A game in a real window on a virtual X server keeps its progress: hidden,
# it stops its clock and saves; shown again, the clock goes on; closed in a
# room, it saves, and the next start continues it in that room with the same
# clock, score and flags. Escape asks whether to leave; yes saves and quits.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'kill ${game_pid:-} ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT

# Where the buttons are on the stage, from the game itself.
cat > "$work/probe.scn" <<'SCN'
wait 13500
probe play_btn
tap play_btn
wait 6600
probe story.next_btn
tap story.next_btn
wait 5800
probe Left_btn
key a
restart
wait 13500
probe loadbtn
probe backpop.yes
SCN
"$game" --headless --scenario "$work/probe.scn" --save-dir "$work/probe-save" |
  python3 -c 'import json,sys
for line in sys.stdin:
    b = json.loads(line)["bounds"]; print(round(b[0] + b[2] / 2), round(b[1] + b[3] / 2))' > "$work/points"
mapfile -t points < "$work/points"
read -r yx yy <<< "${points[4]}"
yes_shown="$yx $((yy + 480))"  # the exit panel comes down from y -410 to y 70

Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

log=
start() {  # start LOG
  log=$work/$1
  SDL_AUDIODRIVER=dummy "$game" --size 800x480 --save-dir "$work/save" --trace-screens > "$log" 2>&1 &
  game_pid=$!
}

wait_for() {  # wait_for PATTERN SECONDS [COUNT]
  for _ in $(seq $(($2 * 10))); do
    (($(grep -c "$1" "$log" || true) >= ${3:-1})) && return 0
    kill -0 $game_pid 2>/dev/null || { echo "the game exited early"; cat "$log"; return 1; }
    sleep 0.1
  done
  echo "timed out waiting for '$1'"; cat "$log"; return 1
}

wait_exit() {
  for _ in $(seq 50); do kill -0 $game_pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $game_pid 2>/dev/null; then echo "the game did not quit"; cat "$log"; exit 1; fi
  wait $game_pid || { echo "the game quit with status $?"; cat "$log"; exit 1; }
}

click() {  # click "X Y" on the 800 x 480 window, one stage pixel a window pixel
  read -r x y <<< "$1"
  xdotool mousemove --window "$wid" "$x" "$y" click 1
}

saved() {  # saved KEY: a value of the save file
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]]["v"])' "$work/save/trelvane.json" "$1"
}

close_request() {  # the close button's request, as a window manager sends it
  python3 "$(dirname "$0")/close_request.py" "$wid"
}

# A new game, into room 1 and on to the next room.
start first.log
wait_for "screen playpage" 40
wid=$(xdotool search --sync --name Trelvane | head -1)
click "${points[0]}"
wait_for "screen instrcutionpage" 5
sleep 7
click "${points[1]}"
wait_for "screen main" 5
sleep 6  # the map intro
click "${points[2]}"
wait_for "screen f[123]" 5
room=$(grep -o "screen f[123]" "$log" | tail -1)
sleep 2

# Hidden: the clock stops and the game is saved.
xdotool windowunmap "$wid"
wait_for "app left the front" 5
sleep 0.5
left=$(saved timerunss)
((left >= 6)) || { echo "hidden after ${left} s played: no save on leaving"; exit 1; }
sleep 4
xdotool windowmap "$wid"
wait_for "app back in front" 5
sleep 3
close_request
wait_for "app exiting" 5
wait_exit
closed=$(saved timerunss)
played=$((closed - left))
((played >= 2 && played <= 4)) || { echo "the clock ran ${played} s over 4 s hidden and 3 s shown"; exit 1; }
[[ $(saved score) == $((closed * 7)) ]] || { echo "score $(saved score) for ${closed} s"; exit 1; }
cp "$work/save/trelvane.json" "$work/closed.json"
echo "hidden: the clock stopped at ${left} s and the game was saved; shown: it went on; closed at ${closed} s: saved"

# The next start: Continue, the same room, clock, score and every flag; then
# Escape and the exit panel's yes save it and quit.
start second.log
wait_for "screen playpage" 40
wid=$(xdotool search --sync --name Trelvane | head -1)
click "${points[3]}"
wait_for "$room" 5
xdotool key --window "$wid" Escape
sleep 0.3
grep -q "app left the front" "$log" && { echo "Escape sent the window away"; exit 1; }
click "$yes_shown"
wait_for "app exiting" 5
wait_exit
python3 - "$work/closed.json" "$work/save/trelvane.json" <<'PY'
import json, sys
a, b = (json.load(open(p)) for p in sys.argv[1:3])
clock = {"timerunss", "score", "min", "sec"}
diff = sorted(k for k in set(a) | set(b) if k not in clock and a.get(k) != b.get(k))
if diff:
    sys.exit("continued game differs in " + ", ".join(diff))
t0, t1 = a["timerunss"]["v"], b["timerunss"]["v"]
if not 0 <= t1 - t0 <= 2:
    sys.exit(f"continued at {t1} s, closed at {t0} s")
if b["score"]["v"] != 7 * t1:
    sys.exit("the score did not go on from the saved one")
PY
echo "continued in ${room#screen } with the clock, the score and every flag of the closed game; Escape, yes: saved and quit"
