#!/usr/bin/env bash
# One seed, one game from every compiler: two builds of the game (GCC's
# release build and clang's) play the same seeds, an autopilot level and a
# scripted run with panels and the developer keys, and must log the same
# event hashes.
#   builds_hash.sh GAME_A GAME_B SCRIPT
set -euo pipefail
a="$1"
b="$2"
script="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

hash_of() {  # hash_of GAME NAME OPTIONS...
  local game="$1" name="$2"
  shift 2
  mkdir -p "$work/$name"
  "$game" --headless --data-dir "$work/$name" --report "$work/$name.json" "$@"
  tr -d ' \n' <"$work/$name.json" | grep -o '"eventHash":"[0-9a-f]*"' | cut -d'"' -f4
}

failed=0
check() {  # check WHAT OPTIONS...
  local what="$1"
  shift
  local ha hb
  ha="$(hash_of "$a" a "$@")"
  hb="$(hash_of "$b" b "$@")"
  if [ -z "$ha" ] || [ "$ha" != "$hb" ]; then
    echo "FAILED: $what: $a gave '$ha', $b gave '$hb'"
    failed=1
  else
    echo "builds: $what -> $ha from both"
  fi
}
check "autopilot, seed 11, level 3, 200 s" --autopilot --seed 11 --level 2 --max-seconds 200
check "autopilot, seed 5, level 7, 200 s" --autopilot --seed 5 --level 6 --max-seconds 200
check "script, seed 5, level 7" --seed 5 --level 6 --max-seconds 90 --input-script "$script"
exit "$failed"
