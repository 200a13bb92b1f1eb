#!/usr/bin/env bash
# The menu entry and the software centre's description, checked by the
# desktop's own validators (offline), and held to the files they name: the
# icon that is baked, the screenshots in docs/screens, this version's release.
set -euo pipefail
src=$1
build=$2
version=$3
app_id=game.trelvane.Trelvane
desktop=$build/desktop/$app_id.desktop
metainfo=$build/desktop/$app_id.metainfo.xml
fail() { echo "FAIL: $*"; exit 1; }

for tool in desktop-file-validate appstreamcli; do
  if ! command -v $tool > /dev/null; then
    echo "skipped: $tool is missing (tools/deps.sh test installs it)"
    exit 77
  fi
done

# desktop-file-validate prints hints as well; any line at all is a finding.
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[[ -z $out ]] || fail "desktop-file-validate: $out"
# appstreamcli fails on errors and warnings; infos are findings too.
out=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1) || fail "appstreamcli: $out"
grep -q "^I:" <<< "$out" && fail "appstreamcli: $out"

field() { sed -n "s/^$1=//p" "$desktop"; }
[[ $(field Exec) == trelvane ]] || fail "Exec is '$(field Exec)'"
[[ $(field Icon) == "$app_id" ]] || fail "Icon is '$(field Icon)'"
for size in 16 22 24 32 48 64 128 256 512; do
  [[ -s $build/desktop/icons/${size}x${size}/$app_id.png ]] || fail "no ${size}px icon baked"
done

python3 - "$metainfo" "$app_id" "$version" "$src/docs/screens" <<'PY'
import os, sys, xml.etree.ElementTree as ET
path, app_id, version, screens = sys.argv[1:]
c = ET.parse(path).getroot()
def need(ok, what):
    if not ok:
        print("FAIL:", what); sys.exit(1)
need(c.findtext("id") == app_id, "the component id is " + str(c.findtext("id")))
need(c.findtext("launchable") == app_id + ".desktop", "the launchable is " + str(c.findtext("launchable")))
need(c.find("content_rating") is not None, "no content rating")
need(c.findtext("provides/binary") == "trelvane", "the binary it provides is not trelvane")
releases = [r.get("version") for r in c.iter("release")]
need(releases[:1] == [version], "the newest release is %s, the game is %s" % (releases[:1], version))
shots = [i.text.strip() for i in c.iter("image")]
need(shots, "no screenshots")
for url in shots:
    need(os.path.isfile(os.path.join(screens, url.rsplit("/", 1)[1])), url + " is not in docs/screens")
PY
echo "the desktop entry and the metainfo are valid, with their icon, screenshots and release"
