#!/usr/bin/env bash
# `cmake --install` into a fresh prefix, then the installed game as a player
# and a packager meet it: every file in its place, --help and --version as
# usual, the manual naming every option, the game playing from the prefix
# (moved elsewhere too) with all its art, sounds and fonts, and its save
# folder where XDG puts it.
set -euo pipefail
build=$1
version=$2
app_id=game.trelvane.Trelvane
work=$(mktemp -d)
trap 'kill ${game_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"${CMAKE:-cmake}" --install "$build" --prefix "$work/usr" > "$work/install.log" || { cat "$work/install.log"; fail "install"; }
prefix=$work/usr
game=$prefix/bin/trelvane

# --- the files ---
[[ -x $game ]] || fail "no program at bin/trelvane"
for part in art sound fonts; do
  diff -rq "$build/assets/$part" "$prefix/share/trelvane/$part" || fail "share/trelvane/$part differs from the build's"
done
for f in share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$app_id.svg share/man/man6/trelvane.6.gz; do
  [[ -s $prefix/$f ]] || fail "missing $f"
done
for size in 16 22 24 32 48 64 128 256 512; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [[ -s $png ]] || fail "missing the ${size}px icon"
  dims=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$png")
  [[ $dims == "${size}x${size}" ]] || fail "the ${size}px icon is $dims"
done

# --- the usual command line ---
(cd "$work" && "$game" --help > help.out 2> help.err) || fail "--help exits with $?"
[[ ! -s $work/help.err ]] || fail "--help wrote to stderr: $(cat "$work/help.err")"
head -1 "$work/help.out" | grep -q '^Usage: trelvane' || fail "--help does not start with the usage line"
"$game" -h | cmp -s - "$work/help.out" || fail "-h and --help differ"
[[ $("$game" --version 2>&1) == "trelvane $version" ]] || fail "--version says '$("$game" --version 2>&1)'"
set +e
"$game" --no-such-flag > "$work/bad.out" 2> "$work/bad.err"
code=$?
set -e
[[ $code == 2 && ! -s $work/bad.out && -s $work/bad.err ]] || fail "a flag it does not know: status $code"

# The manual names every option the help does, and no other.
man_text=$(MANWIDTH=100 man -l "$prefix/share/man/man6/trelvane.6.gz" 2> "$work/man.err")
[[ ! -s $work/man.err ]] || fail "the manual page has troubles: $(cat "$work/man.err")"
help_opts=$(grep -o -- '--[a-z][a-z-]*' "$work/help.out" | sort -u)
man_opts=$(grep -o -- '--[a-z][a-z-]*' <<< "$man_text" | sort -u)
[[ $help_opts == "$man_opts" ]] || fail "options in --help and in the manual differ: $(diff <(echo "$help_opts") <(echo "$man_opts") | tr '\n' ' ')"
grep -q "$prefix/share/trelvane" <<< "$man_text" || fail "the manual does not name the data folder"

# --- the installed game plays, from anywhere ---
cat > "$work/first_room.scn" <<'SCN'
wait 13500
tap play_btn
wait 6600
tap story.next_btn
wait 5650
expect label main
shot room.png
SCN
play_headless() {  # play_headless PROGRAM: the first room, nothing missing
  rm -f "$work/room.png"
  (cd "$work" && "$1" --headless --verbose --scenario first_room.scn > play.out 2> play.err) ||
    { cat "$work/play.out" "$work/play.err"; fail "$1 did not reach the first room"; }
  [[ ! -s $work/play.err ]] || fail "$1 reported: $(head -5 "$work/play.err")"
  [[ -s $work/room.png ]] || fail "$1 drew no screen"
}
play_headless "$game"
mv "$prefix" "$work/moved"
play_headless "$work/moved/bin/trelvane"
mv "$work/moved" "$prefix"

# Without its data folder it says so, and reads nothing of the build's.
mkdir -p "$work/lonely/bin"
cp "$game" "$work/lonely/bin/"
(cd "$work" && lonely/bin/trelvane --headless --verbose --scenario first_room.scn > /dev/null 2> lonely.err) || true
grep -q "assets: no art, sounds or fonts found in $work/lonely/bin/assets or $work/lonely/share/trelvane" \
  "$work/lonely.err" || fail "a program without its data did not say so: $(head -3 "$work/lonely.err")"

# --- the window (SDL's dummy drivers), its sounds, its save folder ---
run_window() {  # run_window ENV...: starts, shows the loader, quits on SIGTERM
  (cd "$work" && exec env -u XDG_DATA_HOME HOME="$work/home" "$@" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$game" --trace-screens > window.out 2> window.err) &
  game_pid=$!
  for _ in $(seq 100); do
    grep -q "screen loader" "$work/window.out" 2> /dev/null && break
    kill -0 $game_pid 2> /dev/null || break
    sleep 0.1
  done
  grep -q "screen loader" "$work/window.out" || { cat "$work/window.out" "$work/window.err"; fail "no loader"; }
  kill -TERM $game_pid
  wait $game_pid || fail "the window quit with status $? on SIGTERM"
  grep -v "^first frame presented after" "$work/window.err" > "$work/window.other" || true
  [[ ! -s $work/window.other ]] || fail "the window reported: $(head -5 "$work/window.other")"
}
mkdir -p "$work/home"
run_window XDG_DATA_HOME="$work/data"
[[ -d $work/data/Trelvane/trelvane ]] || fail "no save folder under XDG_DATA_HOME"
[[ -z $(ls -A "$work/home") ]] || fail "with XDG_DATA_HOME set the game wrote to HOME: $(ls -A "$work/home")"
run_window
[[ -d $work/home/.local/share/Trelvane/trelvane ]] || fail "no save folder under ~/.local/share"
echo "installed, played from $prefix and moved, help, version and manual agree"
