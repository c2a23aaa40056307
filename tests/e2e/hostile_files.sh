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
echo "e2e: $passed passed, 0 failed"
