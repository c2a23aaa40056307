#!/usr/bin/env bash
# Plays the real program headless: the autopilot wins the first level, an idle
# player (who only takes the first offer at each level-up) then loses the second; the save file read back after each run holds
# the raised level with a cleared run. A third run quits mid-level and the
# run in progress is on disk.
set -euo pipefail
game="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

expect() {  # expect <report> <text> <what>
  if ! grep -qF -- "$2" "$1"; then
    echo "FAILED: $3: no '$2' in the report:"; cat "$1"; exit 1
  fi
}

"$game" --headless --autopilot --seed 7 --data-dir "$data" --report "$data/win.json"
expect "$data/win.json" '"outcome": "win"' "the autopilot wins level 1"
expect "$data/win.json" '"level": 1,' "level 1 is reported"
tr -d ' \n' < "$data/win.json" > "$data/win.flat"
# The timeline: earned level-ups, the boss's arrival and death, and where a loss came.
expect "$data/win.flat" '"levelUpTimes":[' "the level-ups are timed"
expect "$data/win.flat" '"bossArrivals":[' "the boss's arrival is timed"
expect "$data/win.flat" '"diedIn":null' "a win names no place of death"
if grep -qF '"levelUpTimes":[]' "$data/win.flat" || grep -qF '"bossDeaths":[]' "$data/win.flat"; then
  echo "FAILED: the winner's level-ups or the boss's death are missing from the timeline"; cat "$data/win.json"; exit 1
fi
expect "$data/win.flat" '"saveFile":{"privacyPolicyAccepted":true,"level":1,"playerLevel":0,"levelStarts":0,"playerXP":0.0,"playerHealth":100,"gameTime":0.0,"weaponDatas":[],"moduleDatas":[]}' "a win raises the saved level and clears the run"

"$game" --headless --seed 7 --input-script "$(dirname "$0")/../../tools/input/take_offers.txt" --data-dir "$data" \
  --report "$data/lose.json"
expect "$data/lose.json" '"outcome": "lose"' "an idle player loses level 2"
tr -d ' \n' < "$data/lose.json" > "$data/lose.flat"
expect "$data/lose.flat" '"level":2,"layout":2' "the second run plays level 2"
grep -qE '"diedIn":"(arena|horde)"' "$data/lose.flat" || { echo "FAILED: a loss names where it came"; cat "$data/lose.json"; exit 1; }
expect "$data/lose.flat" '"saveFile":{"privacyPolicyAccepted":true,"level":1,"playerLevel":0' "a loss keeps the level"

"$game" --headless --autopilot --seed 7 --max-seconds 40 --data-dir "$data" --report "$data/quit.json"
tr -d ' \n' < "$data/quit.json" > "$data/quit.flat"
expect "$data/quit.flat" '"outcome":"unfinished"' "the run is cut short"
if grep -qF '"gameTime":0.0,"weaponDatas"' "$data/quit.flat"; then
  echo "FAILED: quitting mid-run did not write the run in progress"; cat "$data/quit.json"; exit 1
fi
# The analytics of two levels in a row: each level's start and end, the
# adverts asked for with their results, an interstitial between the levels;
# the idle player's loss above took the revive advert first.
expect "$data/analytics/game_analytics.jsonl" '"name":"video_ads_started","params":{"ad_type":"rewarded","placement":"ad_on_revive","result":"start"' "the dying player watches the revive advert"
two="$data/two"
"$game" --headless --autopilot --seed 1 --levels 2 --data-dir "$two" --report "$two.json"
for f in game_analytics mobile_analytics app_events; do
  [ -s "$two/analytics/$f.jsonl" ] || { echo "FAILED: no $f.jsonl in the data folder"; exit 1; }
done
grep -c '"name":"upgrade","params":{"level_number":1,"ability_name":"' "$two/analytics/game_analytics.jsonl" > /dev/null ||
  { echo "FAILED: no upgrade event for the level-up offers taken"; exit 1; }
grep -o '"name":"[a-zA-Z_0-9]*"\|"placement":"[a-z_]*"' "$two/analytics/game_analytics.jsonl" | grep -v '"name":"upgrade"' | tr '\n' ' ' > "$two/order"
expect "$two/order" '"name":"levelStart_0001" "name":"levelComplete_0001" "name":"video_ads_available" "placement":"ad_on_continue" "name":"video_ads_started" "placement":"ad_on_continue" "name":"video_ads_watch" "placement":"ad_on_continue" "name":"levelStart_0002"' "level 1, an interstitial, then level 2"
expect "$two/order" '"name":"levelComplete_0002"' "level 2 ends"
expect "$two/analytics/mobile_analytics.jsonl" '"name":"levelFinish","params":{"level_number":2,' "the level-end payload of level 2"
echo "e2e: 4 passed, 0 failed"
