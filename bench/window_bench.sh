#!/usr/bin/env bash
# The window benchmarks in one command, on a virtual X server and two cores:
# a still room's and the map intro's CPU, the memory and frame times of a
# whole playthrough at 1600 x 960, and start-up, each beside a bare SDL
# window from the same run. Builds what it needs first.
#
#   bench/window_bench.sh [idle|memory|startup|all] [--seconds N] [--software]
#
# --seconds N   how long the still room is watched (default 60)
# --software    SDL's software renderer instead of its OpenGL one (memory
#               runs both by default: llvmpipe's own pages are a big part of
#               the bare window, which a phone's GPU driver does not cost)
# BUILD=dir     the build folder (default build-bench)
# CORES=list    the cores it runs on (default 0,1)
# SCENARIO=file the playthrough (default tests/scenarios/whole_game.scn, or
#               every_hotspot.scn where there is no whole game yet)
set -euo pipefail
cd "$(dirname "$0")/.."
what=all seconds=60 software=
while (($#)); do
  case $1 in
    idle | memory | startup | all) what=$1 ;;
    --seconds) seconds=$2; shift ;;
    --software) export SDL_RENDER_DRIVER=software software=1 ;;
    *) echo "usage: $0 [idle|memory|startup|all] [--seconds N] [--software]" >&2; exit 2 ;;
  esac
  shift
done
build=${BUILD:-build-bench}
scenario=${SCENARIO:-tests/scenarios/whole_game.scn}
[[ -f $scenario ]] || scenario=tests/scenarios/every_hotspot.scn

# A build folder made already keeps its own settings (its tests too).
if [[ -f $build/CMakeCache.txt ]]; then
  cmake -S . -B "$build" -DTRELVANE_BENCH=ON >/dev/null
else
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELVANE_TESTS=OFF -DTRELVANE_BENCH=ON >/dev/null
fi
cmake --build "$build" -j3 --target window_bench >/dev/null

work=$(mktemp -d)
trap 'kill ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1600x960x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display") SDL_AUDIODRIVER=dummy

cores=${CORES:-0,1}
echo "renderer: ${SDL_RENDER_DRIVER:-opengl, the SDL default}, cores: $cores"
bench() { taskset -c "$cores" "$build/bench/window_bench" "$@"; }
[[ $what == all || $what == startup ]] && bench startup 5
[[ $what == all || $what == idle ]] && bench idle "$seconds"
if [[ $what == all || $what == memory ]]; then
  [[ $software ]] || SDL_RENDER_DRIVER=opengl bench memory "$scenario"
  SDL_RENDER_DRIVER=software bench memory "$scenario"
fi
exit 0
