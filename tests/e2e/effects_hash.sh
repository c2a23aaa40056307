#!/usr/bin/env bash
# Nothing seen, heard or felt feeds back into the game: one seed and one
# input script give the same event hash with every player setting on (sound,
# vibration, damage numbers, screen shake, timer and kills) and with every
# one off. The script buys the drill, the meteor and the cloaker,
# whose logic reads the camera and the screen, walks the view about and gets
# the player hurt (a shake), on a level with a thick enough crowd.
#   effects_hash.sh GAME SCRIPT [more game options]
set -euo pipefail
game="$1"
script="$2"
shift 2
extra=("$@")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

hash_with() {  # hash_with <name> true|false
  mkdir -p "$work/$1"
  printf '{"sound": %s, "vibration": %s, "damageNumbers": %s, "screenShake": %s, "runStats": %s}\n' \
    "$2" "$2" "$2" "$2" "$2" >"$work/$1/settings.json"
  "$game" --headless --seed 5 --data-dir "$work/$1" --input-script "$script" --report "$work/$1.json" "${extra[@]}"
  tr -d ' \n' <"$work/$1.json" | grep -o '"eventHash":"[0-9a-f]*"' | cut -d'"' -f4
}

on="$(hash_with on true)"
off="$(hash_with off false)"
report="$(tr -d ' \n' <"$work/on.json")"
for weapon in Drill Meteor Cloaker; do
  grep -q "{\"name\":\"$weapon\",\"title\":\"[^\"]*\",\"level\":5," <<<"$report" || { echo "FAILED: $weapon not at level 5"; exit 1; }
done
if [ -z "$on" ] || [ "$on" != "$off" ]; then
  echo "FAILED: every setting on gave '$on', every setting off '$off'"
  exit 1
fi
echo "e2e: every setting on and every setting off -> $on"
