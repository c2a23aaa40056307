#!/usr/bin/env bash
# The same seed plays the same game: two headless autopilot runs with one seed
# log the very same events (the report's eventHash); another seed plays a
# different game. Each run gets its own fresh data folder.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

hash_of() {  # hash_of <seed> <name>
  mkdir -p "$work/$2"
  "$game" --headless --autopilot --seed "$1" --level 2 --max-seconds 90 --data-dir "$work/$2" --report "$work/$2.json"
  tr -d ' \n' < "$work/$2.json" | grep -o '"eventHash":"[0-9a-f]*"' | cut -d'"' -f4
}

first="$(hash_of 11 a)"
again="$(hash_of 11 b)"
other="$(hash_of 12 c)"
if [ -z "$first" ]; then echo "FAILED: no eventHash in the report"; cat "$work/a.json"; exit 1; fi
if [ "$first" != "$again" ]; then echo "FAILED: seed 11 gave $first, then $again"; exit 1; fi
if [ "$first" = "$other" ]; then echo "FAILED: seeds 11 and 12 both gave $first"; exit 1; fi
echo "e2e: seed 11 twice -> $first; seed 12 -> $other"
