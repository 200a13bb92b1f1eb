#!/usr/bin/env bash
# A game played in the real window is recorded (--record) and the recording
# replayed headless ends in the same state: the same time, screen, lock,
# root and registry values and save store. The window's player is a
# scenario whose taps, keys, leaving and returning go into SDL's event
# queue, so the recorder hears them where it hears a real player.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'kill ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

# Into the hall, a coin, away and back, the study, and the exit panel that
# Escape brings into view and takes away again.
cat > "$work/player.scn" <<'SCN'
wait 13500
tap play_btn
wait 7000
tap story.next_btn
wait 6500
tap view_a.coin1.pt1
wait 1700
background
wait 600
foreground
wait 500
tap Left_btn
wait 800
key back
wait 400
key back
wait 300
SCN
SDL_AUDIODRIVER=dummy timeout 90 "$game" --scenario "$work/player.scn" --record "$work/recorded.scn" --seed 7 \
  --size 1000x600 --save-dir "$work/save" > "$work/window.out" 2> "$work/window.err" ||
  { echo "the window run failed"; cat "$work/window.out" "$work/window.err"; exit 1; }
cat "$work/recorded.scn"
for want in '^seed 7$' '^pressxy ' '^releasexy ' '^background$' '^foreground$' '^key back$' '^close$' '^dump$'; do
  grep -q "$want" "$work/recorded.scn" || { echo "the recording has no line $want"; exit 1; }
done
"$game" --headless --no-shots --scenario "$work/recorded.scn" > "$work/replay.out" ||
  { echo "the replay failed"; cat "$work/replay.out"; exit 1; }
python3 - "$work/window.out" "$work/replay.out" <<'PY'
import json, sys
def last(path):
    return json.loads([l for l in open(path) if l.startswith("{")][-1])
window, replay = last(sys.argv[1]), last(sys.argv[2])
differ = [k for k in ("t", "frame", "label", "locked", "root", "MyVar", "store") if window[k] != replay[k]]
for k in differ:
    print(k, "window:", json.dumps(window[k])[:400], "replay:", json.dumps(replay[k])[:400])
if window["MyVar"]["CoinCount"] != 1 or window["label"] != "f1":
    print("the window's player did not reach the study with its coin:", window["label"], window["MyVar"]["CoinCount"])
    sys.exit(1)
sys.exit(1 if differ else 0)
PY
echo "the recorded game replayed headless to the window's state"
