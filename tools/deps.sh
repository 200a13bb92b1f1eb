#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and run ("play"), to
# build and serve the browser version ("web"), or also to test ("test"). As root it runs apt-get; otherwise it prints the
# exact command and stops.
set -euo pipefail

kind=${1:-play}
packages=(g++ cmake make pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev
  librsvg2-bin nlohmann-json3-dev fonts-dejavu-core fonts-dejavu-extra)
if [[ $kind == test ]]; then
  packages+=(clang-format libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-utils python3
    desktop-file-utils appstream dpkg-dev man-db)
fi
# The browser build (./play --web, and its tests in Chromium).
if [[ $kind == web || $kind == test ]]; then
  packages+=(emscripten nodejs)
fi
if [[ $kind == test ]]; then
  packages+=(chromium)
  # npm fetches the Chromium driver (tools/web/package.json); a Node.js
  # that brings its own npm needs no package for it.
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
