#!/usr/bin/env bash
# The phone's start, run on the desktop (trelvane_phone, SDL's dummy
# drivers): the package's art, sounds and fonts (the working folder, here
# the build's assets) are unpacked into the app's storage and the game
# opens on them with nothing missing; the next start unpacks nothing.
set -euo pipefail
phone=$1
package=$2
work=$(mktemp -d)
trap 'kill ${pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
storage=$work/home/.local/share/Trelvane/trelvane

start() {  # one start, up to its first frame, then the system's SIGTERM
  (cd "$package" && exec env HOME="$work/home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$phone" \
    > "$work/out" 2> "$work/err") &
  pid=$!
  for _ in $(seq 150); do
    grep -q "first frame presented" "$work/err" 2> /dev/null && break
    kill -0 $pid 2> /dev/null || break
    sleep 0.1
  done
  grep -q "first frame presented" "$work/err" || { cat "$work/out" "$work/err"; fail "no first frame"; }
  kill -TERM $pid
  wait $pid || fail "the phone's game quit with status $? on SIGTERM"
  grep -v "^first frame presented after" "$work/err" > "$work/other" || true
  [[ ! -s $work/other ]] || fail "it reported: $(head -5 "$work/other")"
}

mkdir -p "$work/home"
start
for part in art sound fonts; do
  diff -rq "$package/$part" "$storage/assets/$part" || fail "the unpacked $part differs from the package's"
done
cmp -s "$package/index.txt" "$storage/assets/index.txt" || fail "no stamp of what was unpacked"
[[ $(ls "$storage") == assets ]] || fail "left in the app's storage: $(ls "$storage" | tr '\n' ' ')"

touch "$work/marker"
sleep 1
start
[[ -z $(find "$storage/assets" -newer "$work/marker" -print -quit) ]] || fail "the second start copied again"
echo "unpacked once, whole, and the game started on it twice"
