#!/usr/bin/env bash
# The real program against files it must not trust: a device or a junk line
# as the input script, content with counts and numbers out of range, a damaged
# save, and a data folder where the save cannot be written. Each refusal is
# one line and exit 2; each save problem is said on the default log.
set -euo pipefail
game="$1"
content="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0

fail() { echo "FAILED: $1"; [ -f "$work/err" ] && cat "$work/err"; exit 1; }
# refused <what> <expected stderr text> <args...>: exit 2 and exactly one line saying so
refused() {
  local what="$1" says="$2"; shift 2
  set +e; "$@" >"$work/out" 2>"$work/err"; local code=$?; set -e
  [ "$code" -eq 2 ] || fail "$what: exit $code, not 2"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$what: not one line"
  grep -qF -- "$says" "$work/err" || fail "$what: no '$says'"
  passed=$((passed + 1))
}

refused "a device as the input script" "not a regular file" \
  "$game" --headless --max-seconds 1 --data-dir "$work/d" --input-script /dev/zero
printf '0 stick 1 0\n1 stick 0 0 junk\n' >"$work/junk.txt"
refused "trailing junk in the input script" "line 2: unexpected 'junk'" \
  "$game" --headless --max-seconds 1 --data-dir "$work/d" --input-script "$work/junk.txt"

cp -r "$content" "$work/content"
sed -i '0,/"max": [0-9]*/s//"max": 2000000000/' "$work/content/levels/level_1.json"
refused "two billion enemies" "level_1.json: spawn.enemies[0].max: expected a whole number from 0 to 5000" \
  "$game" --headless --max-seconds 1 --data-dir "$work/d" --content "$work/content"
cp -r "$content/." "$work/content/"
sed -i 's/"gemPool": [0-9]*/"gemPool": 4294967297/' "$work/content/encounters/pools.json"
refused "a count past 32 bits" "pools.json: gemPool: expected a whole number from 0 to 20000" \
  "$game" --headless --max-seconds 5 --data-dir "$work/d" --content "$work/content"

# The operator configuration and the content are read like the save: regular
# files of bounded size, every number in its range.
refused "a device as the operator configuration" "is not a regular file" \
  "$game" --headless --max-seconds 1 --data-dir "$work/d" --operator-config /dev/zero
python3 -c 'import json, sys; j = json.load(open(sys.argv[1])); j.setdefault("localAdNetwork", {})["interstitialSeconds"] = 1e30
json.dump(j, open(sys.argv[2], "w"))' "$content/../config/operator.json" "$work/op.json"
refused "an advert that never ends" "interstitialSeconds\" must be a number from 0.001 to 600" \
  "$game" --headless --max-seconds 1 --data-dir "$work/d" --operator-config "$work/op.json"
rm -rf "$work/fifo" && cp -r "$content" "$work/fifo" && rm "$work/fifo/session/player.json"
mkfifo "$work/fifo/session/player.json"
refused "a pipe as a content file" "player.json" \
  timeout 20 "$game" --headless --max-seconds 5 --data-dir "$work/d" --content "$work/fifo"
refused "a report name no system can hold" "--report: cannot write the file" \
  "$game" --headless --max-seconds 1 --data-dir "$work/d" --report "$work/$(printf 'r%.0s' $(seq 5000))"

# Two copies on one data folder: the second says so and does not start, and
# leaves the first copy's files alone.
mkdir -p "$work/shared"
flock -o "$work/shared/.lock" sleep 30 >/dev/null 2>&1 &
holder=$!
for _ in $(seq 50); do flock -n "$work/shared/.lock" true 2>/dev/null || break; sleep 0.1; done
refused "a second copy on one data folder" "is in use by another running copy" \
  "$game" --headless --max-seconds 1 --data-dir "$work/shared"
kill $(pgrep -P "$holder") "$holder" 2>/dev/null || true
wait "$holder" 2>/dev/null || true
[ ! -e "$work/shared/save.data" ] || fail "the second copy wrote a save"

# A damaged save: the game starts fresh, keeps the file beside and says so.
mkdir -p "$work/bad"
printf 'not a save' >"$work/bad/save.data"
"$game" --headless --max-seconds 5 --data-dir "$work/bad" --report "$work/bad.json" 2>"$work/err"
grep -qF "kept as $work/bad/save.data.bad" "$work/err" || fail "the damaged save is not said on the default log"
[ "$(cat "$work/bad/save.data.bad")" = "not a save" ] || fail "the damaged save is not kept"
passed=$((passed + 1))

# A save that cannot be written (a full disk: no file may grow past 0 bytes):
# the run goes on, stderr says so, the report (on a pipe) counts it.
mkdir -p "$work/full"
(trap '' XFSZ; ulimit -f 0; exec "$game" --headless --autopilot --max-seconds 20 --data-dir "$work/full") 2>&1 |
  cat >"$work/err"
grep -qF "SA: Progress could not be saved" "$work/err" || fail "no line for the failed save"
grep -qE '"saveErrors": [1-9]' "$work/err" || fail "the report counts no failed save"
passed=$((passed + 1))

# A report or a screenshot that cannot be written: exit 1 and one line.
failed_write() {
  local what="$1" says="$2"; shift 2
  set +e; "$@" >/dev/null 2>"$work/err"; local code=$?; set -e
  [ "$code" -eq 1 ] || fail "$what: exit $code, not 1"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$what: not one line"
  grep -qF -- "$says" "$work/err" || fail "$what: no '$says'"
  passed=$((passed + 1))
}
failed_write "a report on a full device" "cannot write the report" \
  "$game" --headless --max-seconds 1 --data-dir "$work/r" --report /dev/full

# A 64 KiB data folder (a small tmpfs, where this machine lets us mount one):
# four wins all saved, the analytics logs stop short of the save's room and
# end on whole lines; then a report onto that disk, filled up, leaves no file.
small="$work/small"
mkdir -p "$small"
if mount -t tmpfs -o size=64k tmpfs "$small" 2>/dev/null; then
  trap 'umount "$small" 2>/dev/null; rm -rf "$work"' EXIT
  # Seed 5 wins the first four levels (seeds 1 to 4 lose one of them).
  "$game" --headless --autopilot --seed 5 --levels 4 --data-dir "$small/d" --report "$work/small.json" 2>"$work/err"
  python3 - "$work/small.json" <<'PY' || fail "a full data folder lost progress"
import json, sys
r = json.load(open(sys.argv[1]))
assert [l["outcome"] for l in r["levels"]] == ["win"] * 4, r["levels"]
assert r["saveErrors"] == 0, r["saveErrors"]
assert r["saveFile"]["level"] == 4, r["saveFile"]
assert r["analyticsDropped"] > 0, "the disk never filled: make the folder smaller"
PY
  for log in "$small"/d/analytics/*.jsonl; do
    [ "$(tail -c 1 "$log" | od -An -c | tr -d ' ')" = '\n' ] || fail "$log ends in a torn line"
  done
  dd if=/dev/zero of="$small/filler" bs=4k 2>/dev/null || true
  failed_write "a report on a full disk" "No space left on device" \
    "$game" --headless --max-seconds 1 --data-dir "$work/r2" --report "$small/report.json"
  [ -z "$(ls "$small" | grep -v -e '^d$' -e '^filler$')" ] || fail "a failed report left a file: $(ls "$small")"
  passed=$((passed + 1))
else
  echo "e2e: no tmpfs can be mounted here; the 64 KiB data folder case is left to the analytics file tests"
fi
echo "e2e: $passed passed, 0 failed"
