#!/usr/bin/env bash
# The browser build's tests: builds it from the given desktop build's assets
# and plays it in Debian's headless Chromium (tools/web/web_test.mjs): a
# scenario against the headless program's dump and pictures, and a player's
# touches through the browser's own input. Usage: tools/web/check.sh DESKTOP_BUILD
set -euo pipefail
cd "$(dirname "$0")/../.."
native=${1:-build-test}
tools/web/build.sh "$native" build-web >/dev/null
if [[ ! -d tools/web/node_modules/playwright-core ]]; then
  (cd tools/web && npm ci --no-audit --no-fund >/dev/null)
fi
node tools/web/web_test.mjs --site build-web/site --native "$native/trelvane" \
  --scenario tests/web/web_check.scn --out "$native/web-check"
