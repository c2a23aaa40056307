#!/usr/bin/env bash
# The game installed as a Linux game: cmake --install puts the program in
# bin/, its content and operator configuration in share/swarmfall/, a desktop
# entry and the icon beside them, and the installed copy plays from any
# working folder on its own content (not the checkout's).
set -euo pipefail
build="$1"
cmake="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

prefix="$work/prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
for f in bin/swarmfall share/swarmfall/content/session/levels.json share/swarmfall/config/operator.json \
         share/applications/swarmfall.desktop share/icons/hicolor/512x512/apps/swarmfall.png \
         share/icons/hicolor/scalable/apps/swarmfall.svg; do
  [ -f "$prefix/$f" ] || fail "the install has no $f"
done
grep -qx 'Exec=swarmfall' "$prefix/share/applications/swarmfall.desktop" || fail "the desktop entry does not start swarmfall"
grep -qx 'Icon=swarmfall' "$prefix/share/applications/swarmfall.desktop" || fail "the desktop entry has no icon"

# It reads the installed content: a misspelt field there stops it, naming that file.
( cd / && "$prefix/bin/swarmfall" --headless --autopilot --max-seconds 5 --report "$work/report.json" ) ||
  fail "the installed copy did not play from /"
grep -q '"eventHash"' "$work/report.json" || fail "no report from the installed copy"
sed -i 's/"finishAt"/"finishAtt"/' "$prefix/share/swarmfall/content/levels/level_3.json"
set +e
( cd / && "$prefix/bin/swarmfall" --headless --max-seconds 1 >/dev/null 2>"$work/err.txt" )
code=$?
set -e
[ "$code" = 2 ] || fail "a broken installed content file did not stop the program (exit $code)"
grep -q "^swarmfall: .*share/swarmfall/content/levels/level_3.json: spawn.finishAtt: " "$work/err.txt" ||
  fail "the error did not name the installed file and field: $(cat "$work/err.txt")"
echo "installed under $prefix: plays from /, reads its own content"
