#!/usr/bin/env bash
# A scenario played in the real window at real time: its taps go in as mouse
# presses at the window's pixels and reach the title's play button and the
# story page; a failed expectation ends the run with exit 1 naming its line;
# the game hears it is exiting and the process ends by itself.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'kill ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

cat > "$work/play.scn" <<'SCN'
wait 13500
expect label playpage
tap play_btn
wait 200
expect label instrcutionpage
expect label main
dump
SCN
code=0
SDL_AUDIODRIVER=dummy timeout 60 "$game" --scenario "$work/play.scn" --size 1000x600 --save-dir "$work/save" \
  --trace-screens > "$work/out.log" 2> "$work/err.log" || code=$?
cat "$work/out.log" "$work/err.log"
[[ $code == 1 ]] || { echo "exit $code, not 1"; exit 1; }
grep -q '^screen instrcutionpage$' "$work/out.log" || { echo "the tap did not reach the play button"; exit 1; }
grep -q 'scenario line 6: expected label = "main", got "instrcutionpage"' "$work/err.log" ||
  { echo "no message for the failed line"; exit 1; }
grep -q '^app exiting$' "$work/out.log" || { echo "the game did not hear it was exiting"; exit 1; }
! grep -q '^{' "$work/out.log" || { echo "lines after the failure ran"; exit 1; }
echo "the scenario played in the window and stopped at its failed line"
