#!/usr/bin/env bash
# A frame of play allocates nothing: the autopilot plays the fifteen-minute
# level to the cap (chests, level-ups, evolutions, bosses, the interstitial,
# a death and its revive), and the first two levels in a row (a win, its end
# card, the scene built again behind the interstitial); the report's count of
# frames of play that touched the heap is 0 in both. A scene's build-up and a level's end are measured
# apart (sceneLoadMax, levelEndMax), so they must show up there instead.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

check() {  # check <name> <args...>
  local name="$1"; shift
  mkdir -p "$work/$name"
  "$game" --headless --autopilot --data-dir "$work/$name" --report "$work/$name.json" "$@"
  local flat counted load
  flat="$(tr -d ' \n' < "$work/$name.json")"
  counted="$(grep -o '"framesAllocating":[0-9]*' <<<"$flat" | cut -d: -f2)"
  load="$(grep -o '"sceneLoadMax":[0-9]*' <<<"$flat" | cut -d: -f2)"
  if [ -z "$counted" ] || [ "$counted" != 0 ]; then
    echo "FAILED: $name ($*): ${counted:-no} frames of play allocated:"
    grep -o '"allocationsPerFrame":{[^}]*}' <<<"$flat"
    exit 1
  fi
  if [ -z "$load" ] || [ "$load" = 0 ]; then
    echo "FAILED: $name: the scene's build-up shows no allocations (is the meter running?)"; exit 1
  fi
  echo "e2e: $name: $(grep -o '"allocationsPerFrame":{[^}]*}' <<<"$flat")"
}

check level10 --seed 1 --level 9 --max-seconds 1000
check two-levels --seed 1 --level 0 --levels 2 --max-seconds 3000
