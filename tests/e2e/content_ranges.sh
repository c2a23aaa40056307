#!/usr/bin/env bash
# Every content number that sizes a grid, a pool, a list or a loop, set to a
# huge value: the game refuses it at start with one line naming the file and
# the field, exit 2, in well under the time and memory a build-up would take
# (never an abort for memory, never a hang).
set -euo pipefail
game="$1"
content="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0 failed=0

# file | field path (Python subscripts) | value | what the line must name
cases=$(cat <<'TABLE'
session/player.json|["baseCollectRange"]|1e5|player.json: baseCollectRange
session/game_manager.json|["xPCurve1"][0][1]|10000000|game_manager.json: xPCurve1
session/game_manager.json|["xPCurve2"][-1][0]|1e9|game_manager.json: xPCurve2
session/game_manager.json|["xPCurve3"][0][1]|1e30|game_manager.json: xPCurve3
encounters/pools.json|["gemPool"]|1e12|pools.json: gemPool
encounters/pools.json|["gemPickupRadius"]|1e6|pools.json: gemPickupRadius
encounters/pools.json|["throwableRadius"]|1e6|pools.json: throwableRadius
encounters/pools.json|["bombRange"][2]|1e9|pools.json: bombRange
levels/level_1.json|["spawn"]["enemies"][0]["max"]|2000000000|level_1.json: spawn.enemies[0].max
levels/level_1.json|["spawn"]["enemies"][0]["lifeTimes"][0]["spawnRadius"]|1e9|level_1.json: spawn.enemies[0].lifeTimes[0].spawnRadius
levels/level_1.json|["spawn"]["crateMax"]|1e9|level_1.json: spawn.crateMax
levels/level_1.json|["spawn"]["finishAt"]|1e9|level_1.json: spawn.finishAt
weapons/drill.json|["levelStats"][0]["lifeTime"]|1e20|drill.json: levelStats[0].lifeTime
weapons/meteor.json|["levelStats"][0]["lifeTime"]|1e20|meteor.json: levelStats[0].lifeTime
weapons/sumo2.json|["levelStats"][0]["lifeTime"]|1e20|sumo2.json: levelStats[0].lifeTime
weapons/drill.json|["levelStats"][0]["attackSpeed"]|1e-30|drill.json: levelStats[0].attackSpeed
weapons/kunai.json|["levelStats"][0]["kunaiCount"]|1000000000|kunai.json: levelStats[0].kunaiCount
weapons/kunai.json|["poolCount"]|1e12|kunai.json: poolCount
weapons/saw.json|["levelStats"][0]["range"]|1e5|saw.json: levelStats[0].range
weapons/cloaker.json|["levelStats"][0]["hitCount"]|1000000000|cloaker.json: levelStats[0].hitCount
weapons/cloaker.json|["levelStats"][0]["jumpRange"]|1e5|cloaker.json: levelStats[0].jumpRange
weapons/meteor.json|["levelStats"][0]["areaHitRange"]|1e5|meteor.json: levelStats[0].areaHitRange
weapons/sumo.json|["levelStats"][0]["radius"]|1e5|sumo.json: levelStats[0].radius
weapons/flamethrower.json|["levelStats"][0]["radius"]|1e5|flamethrower.json: levelStats[0].radius
weapons/sumo2.json|["levelStats"][0]["sumo2Count"]|1000000000|sumo2.json: levelStats[0].sumo2Count
weapons/circle1.json|["levelStats"][0]["count"]|1000000000|circle1.json: levelStats[0].count
weapons/roster.json|["maxWeaponCount"]|1000000000|roster.json: maxWeaponCount
weapons/roster.json|["maxModuleCount"]|1000000000|roster.json: maxModuleCount
weapons/roster.json|["circleGap"]|1e30|roster.json: circleGap
world/terrain.json|["chuncksCountX"]|1000000000|terrain.json: chuncksCountX
world/terrain.json|["chunckSize"]|1e30|terrain.json: chunckSize
world/damage_numbers.json|["count"]|1000000000|damage_numbers.json: count
world/damage_numbers.json|["fontSize"]|1e30|damage_numbers.json: fontSize
prefabs/enemy1.json|["radius"]|1e6|enemy1.json: radius
prefabs/enemy1.json|["attackRange"]|1e6|enemy1.json: attackRange
progression/modules.json|["modules"][3]["levelStats"][4]|1e9|modules.json: modules[3].levelStats[4]
text_settings_data.json|["fonts"]["body"]["fontScaleSize"]|1e30|text_settings_data.json: fonts.body.fontScaleSize
TABLE
)

while IFS='|' read -r file field value says; do
  [ -n "$file" ] || continue
  rm -rf "$work/content"
  cp -r "$content" "$work/content"
  python3 - "$work/content/$file" "$field" "$value" <<'PY'
import json, sys
path, field, value = sys.argv[1:]
doc = json.load(open(path))
target = "doc" + field
exec(f"{target} = {value}")
json.dump(doc, open(path, "w"))
PY
  set +e
  timeout 30 "$game" --headless --max-seconds 5 --data-dir "$work/d" --content "$work/content" >/dev/null 2>"$work/err"
  code=$?
  set -e
  lines=$(wc -l <"$work/err")
  if [ "$code" -eq 2 ] && [ "$lines" -eq 1 ] && grep -qF -- "$says" "$work/err"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $file $field = $value: exit $code, $lines lines: $(head -c 300 "$work/err")"
  fi
done <<<"$cases"
echo "e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
