#!/usr/bin/env bash
# Builds the browser version: the desktop build's assets first (the baked
# art, the sounds, the fonts and the pages are the same files), then the
# WebAssembly program with Debian's emscripten. The site lands in
# <web build>/site. Usage: tools/web/build.sh [DESKTOP_BUILD [WEB_BUILD]]
set -euo pipefail
cd "$(dirname "$0")/../.."
native=${1:-build}
out=${2:-build-web}
if [[ ! -f $native/CMakeCache.txt ]]; then
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELVANE_TESTS=OFF -DTRELVANE_BENCH=OFF >/dev/null
fi
cmake --build "$native" --target trelvane_art trelvane_sounds trelvane_page_files -j"${JOBS:-4}" >/dev/null
# Debian's emscripten runs its optimizer on the machine's Node.js, which
# finds emscripten's own modules only here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
if ! said=$(emcmake cmake -S src/platform/web -B "$out" -DCMAKE_BUILD_TYPE=Release \
  -DTRELVANE_ASSETS="$PWD/$native/assets" 2>&1); then
  echo "$said" >&2
  exit 1
fi
cmake --build "$out" -j"${JOBS:-4}"
