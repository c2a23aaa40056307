#!/usr/bin/env bash
# The developer keys through an input script: a level played with the script
# ends with each of the named weapons evolved, and each of them has dealt
# damage (the report names a weapon as its damage is named).
#   dev_weapons.sh GAME SCRIPT "Kunai Rocket ..." [more game options]
set -euo pipefail
game="$1"
script="$2"
weapons="$3"
shift 3
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$game" --headless --seed 1 --data-dir "$work/data" --input-script "$script" --report "$work/report.json" "$@"
report="$(tr -d ' \n' < "$work/report.json")"
for weapon in $weapons; do
  if ! grep -q "{\"name\":\"$weapon\",\"title\":\"[^\"]*\",\"level\":5,\"evolved\":true}" <<<"$report"; then
    echo "FAILED: $weapon is not evolved"; echo "$report"; exit 1
  fi
  if ! grep -q "\"damageByWeapon\":{[^}]*\"$weapon\":[1-9]" <<<"$report"; then
    echo "FAILED: no damage by $weapon"; echo "$report"; exit 1
  fi
done
echo "e2e: $(wc -w <<<"$weapons") weapons evolved by the developer keys, each dealt damage"
