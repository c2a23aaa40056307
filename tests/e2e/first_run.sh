#!/usr/bin/env bash
# A new user's first runs of the real program: a headless run without
# --data-dir leaves the player's own save alone (and leaves no folder behind),
# two such runs play the same game, a wrong option is refused in one line with
# exit code 2 before anything runs, and a copy of the checkout elsewhere still
# finds its content beside the program.
set -euo pipefail
game="$1"
content="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/home-data"  # where a window game would keep the player's save
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"

fail() { echo "FAILED: $*"; exit 1; }

for run in a b; do
  "$game" --headless --autopilot --seed 3 --max-seconds 30 --report "$work/$run.json"
done
[ ! -e "$XDG_DATA_HOME/swarmfall" ] || fail "a headless run wrote into the player's data folder: $(ls -R "$XDG_DATA_HOME")"
[ -z "$(ls -A "$TMPDIR")" ] || fail "the temporary data folder was left behind: $(ls "$TMPDIR")"
hash() { tr -d ' \n' < "$1" | grep -o '"eventHash":"[0-9a-f]*"'; }
[ -n "$(hash "$work/a.json")" ] && [ "$(hash "$work/a.json")" = "$(hash "$work/b.json")" ] ||
  fail "the same command played different games: $(hash "$work/a.json") $(hash "$work/b.json")"

refused() {  # refused <what it must say> <options...>
  local says="$1"
  shift
  set +e
  "$game" --headless "$@" --report "$work/refused.json" 2> "$work/err.txt" > /dev/null
  local code=$?
  set -e
  [ "$code" -eq 2 ] || fail "'$*' exited with $code, not 2"
  [ "$(wc -l < "$work/err.txt")" -eq 1 ] || fail "'$*' said more than one line: $(cat "$work/err.txt")"
  grep -qF -- "$says" "$work/err.txt" || fail "'$*' said: $(cat "$work/err.txt")"
  [ ! -e "$work/refused.json" ] || fail "'$*' ran before refusing"
}
refused "--seed: expected a whole number" --seed -1
refused "--max-seconds: expected a number" --max-seconds nan
refused "--autopilot and --input-script" --autopilot --input-script "$content/../tools/input/circle.txt"
refused "--frames counts the frames" --frames 10
refused "--data-dir: expected a path" --data-dir ""
refused "--content: no folder" --content "$work/nowhere"

# A moved checkout: the program two folders below its content, run from elsewhere.
mkdir -p "$work/moved/build/x"
cp "$game" "$work/moved/build/x/swarmfall"
ln -s "$(cd "$content" && pwd)" "$work/moved/content"
(cd / && "$work/moved/build/x/swarmfall" --headless --max-seconds 5 --report "$work/moved.json") ||
  fail "a moved copy did not find its content"
grep -qF '"outcome"' "$work/moved.json" || fail "the moved copy's report has no level"
echo "e2e: first run passed"
