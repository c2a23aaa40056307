#!/usr/bin/env bash
# The same seed plays the same game: two headless autopilot runs with one seed
# log the very same events (the report's eventHash); another seed plays a
# different game. The hash covers the log lines and, after every frame of a
# level, its kills, spawns and the player's health and position. Each run gets
# its own fresh data folder.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

hash_of() {  # hash_of <seed> <name>
  mkdir -p "$work/$2"
  "$game" --headless --autopilot --seed "$1" --level 2 --max-seconds 90 --data-dir "$work/$2" --report "$work/$2.json"
  tr -d ' \n' < "$work/$2.json" | grep -o '"eventHash":"[0-9a-f]*"' | cut -d'"' -f4
}
counts_of() {  # counts_of <name>: the levels' spawns and kills
  tr -d ' \n' < "$work/$1.json" | grep -o '"\(spawned\|kills\)":[0-9]*' | tr '\n' ' '
}

first="$(hash_of 11 a)"
again="$(hash_of 11 b)"
other="$(hash_of 12 c)"
if [ -z "$first" ]; then echo "FAILED: no eventHash in the report"; cat "$work/a.json"; exit 1; fi
if [ "$first" != "$again" ] || [ "$(counts_of a)" != "$(counts_of b)" ]; then
  echo "FAILED: seed 11 gave $first $(counts_of a), then $again $(counts_of b)"
  exit 1
fi
if [ "$first" = "$other" ]; then
  echo "FAILED: seeds 11 and 12 both gave $first and $(counts_of a)"
  exit 1
fi
echo "e2e: seed 11 twice -> $first; seed 12 -> $other"
