#!/usr/bin/env bash
# The developer keys through an input script: the first level played with
# tools/input/dev_weapons.txt ends with the kunai, rocket, missile, boomerang
# and drill all evolved, and each of them has dealt damage.
set -euo pipefail
game="$1"
script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$game" --headless --seed 1 --data-dir "$work/data" --input-script "$script" --report "$work/report.json"
report="$(tr -d ' \n' < "$work/report.json")"
for weapon in Kunai Rocket Missile Boomerang Drill; do
  if ! grep -q "{\"name\":\"$weapon\",\"level\":5,\"evolved\":true}" <<<"$report"; then
    echo "FAILED: $weapon is not evolved"; echo "$report"; exit 1
  fi
  if ! grep -q "\"damageByWeapon\":{[^}]*\"$weapon\":[1-9]" <<<"$report"; then
    echo "FAILED: no damage by $weapon"; echo "$report"; exit 1
  fi
done
echo "e2e: the five weapons evolved by the developer keys, each dealt damage"
