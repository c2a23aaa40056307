#!/usr/bin/env bash
# The records and the daily run, played by the real program headless: a
# day's run is the same game each time and another day's another; a bad date
# is refused in one line; a daily run leaves the save's progress alone and
# keeps its best in the records with its replay; a broken records file is
# moved aside and said, and the game goes on.
set -euo pipefail
game="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
flat() { tr -d ' \n' < "$1"; }
hash_of() { grep -o '"eventHash": "[0-9a-f]*"' "$1"; }

for run in a b; do "$game" --headless --autopilot --daily 2027-01-02 --max-seconds 120 --report "$data/day-$run.json"; done
"$game" --headless --autopilot --daily 2027-01-03 --max-seconds 120 --report "$data/other.json"
[ "$(hash_of "$data/day-a.json")" = "$(hash_of "$data/day-b.json")" ] || fail "one day, two games"
[ "$(hash_of "$data/day-a.json")" != "$(hash_of "$data/other.json")" ] || fail "two days, one game"

for bad in 2027-02-29 2027-13-01 2027-1-2 1999-12-31 tomorrow ""; do
  set +e
  "$game" --headless --daily "$bad" > "$data/out" 2> "$data/err"
  code=$?
  set -e
  [ "$code" = 2 ] || fail "--daily '$bad' gave exit $code, not 2"
  [ "$(wc -l < "$data/err")" = 1 ] && grep -q '^swarmfall: ' "$data/err" || { cat "$data/err"; fail "--daily '$bad': not one swarmfall line"; }
done

# The player wins level 1; a daily run then neither raises nor lowers that.
save="$data/player"
"$game" --headless --autopilot --seed 7 --data-dir "$save" --report "$data/win.json"
grep -q '"mostKills"' "$save/records.json" || fail "a finished level keeps no records"
"$game" --headless --player still --daily 2027-01-02 --data-dir "$save" --record "$data/day.replay" \
  --report "$data/daily.json"
flat "$data/daily.json" | grep -qF '"saveFile":{"privacyPolicyAccepted":true,"level":1,"playerLevel":0' ||
  { cat "$data/daily.json"; fail "the daily run touched the save's progress"; }
flat "$save/records.json" | grep -qF '"daily":[{"date":"2027-01-02"' || { cat "$save/records.json"; fail "no daily best"; }
[ -s "$save/records/daily-2027-01-02.replay" ] || fail "the day's best keeps no replay"
"$game" --headless --replay "$save/records/daily-2027-01-02.replay" > "$data/replayed.json" || fail "the day's replay does not play back"

# The menu's DAILY control plays today's run the same way: the save's level stays, the day's best is kept.
"$game" --headless --input-script "$(dirname "$0")/../../tools/input/daily.txt" --data-dir "$save" \
  --report "$data/menu-daily.json"
flat "$data/menu-daily.json" | grep -qF '"saveFile":{"privacyPolicyAccepted":true,"level":1,"playerLevel":0' ||
  { cat "$data/menu-daily.json"; fail "the menu's daily run touched the save's progress"; }
flat "$save/records.json" | grep -qF "\"date\":\"$(date -u +%F)\"" || { cat "$save/records.json"; fail "no best for today"; }

# A broken records file: moved aside, said, and the next run keeps records again.
printf '{"version": 1, "levels": [' > "$save/records.json"
"$game" --headless --player still --seed 7 --data-dir "$save" --verbose --report "$data/after.json" \
  2> "$data/log" || fail "a broken records file stopped the game"
grep -q 'Records file unreadable' "$data/log" || fail "the broken records file was not said"
[ -f "$save/records.json.bad" ] || fail "the broken records file was not kept aside"
grep -q '"version": 1' "$save/records.json" || fail "no records written after a broken file"
echo "records and the daily run: ok"
