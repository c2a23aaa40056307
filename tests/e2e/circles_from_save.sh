#!/usr/bin/env bash
# A run restored from a save file that owns the five orbiting-circle weapons,
# bought in the order Circle4, Circle1, Circle5, Circle2, Circle3: each comes
# back on its own ring, the k-th bought k rings out (k x the roster's circle
# gap), and each of them deals damage. The report names every weapon as its
# damage is named, so a weapon and its damage are found under one name.
set -euo pipefail
game="$1"
save="$2"
roster="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
cp "$save" "$work/data/save.data"
"$game" --headless --seed 1 --data-dir "$work/data" --max-seconds 90 --report "$work/report.json"
report="$(tr -d ' \n' < "$work/report.json")"
gap="$(tr -d ' \n' < "$roster" | grep -o '"circleGap":[0-9.]*' | cut -d: -f2)"
k=0
for weapon in Circle4 Circle1 Circle5 Circle2 Circle3; do
  k=$((k + 1))
  entry="$(grep -o "{\"name\":\"$weapon\",[^}]*}" <<<"$report" || true)"
  orbit="$(grep -o '"orbit":[0-9.]*' <<<"$entry" | cut -d: -f2)"
  if ! grep -q '"level":2,' <<<"$entry" ||
     ! awk -v o="${orbit:-0}" -v g="$gap" -v k="$k" 'BEGIN { d = o - g * k; exit !(d < 1e-3 && d > -1e-3) }'; then
    echo "FAILED: $weapon is not back at its level on ring $k: $entry"; echo "$report"; exit 1
  fi
  if ! grep -q "\"damageByWeapon\":{[^}]*\"$weapon\":[1-9]" <<<"$report"; then
    echo "FAILED: no damage by $weapon"; echo "$report"; exit 1
  fi
done
echo "e2e: the five circle weapons came back from the save on their rings, each dealt damage"
